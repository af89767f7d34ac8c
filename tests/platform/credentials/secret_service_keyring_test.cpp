// Against a real Secret Service (gnome-keyring in a private D-Bus session).
#include "platform/credentials/credentials.hpp"
#include "storage/storage.hpp"
#include "support/temp_folder.hpp"

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <libsecret/secret.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace plinthora::platform::credentials {
namespace {

// A service name of each test's own, so tests running side by side never share entries.
std::string test_service() {
    // current_test_info is null when no test is running, so this may only be called from inside a
    // test body.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string("PlinthoraTest.") + info->name();
}

struct Item {
    std::string label;
    std::string service;
    std::string user;
};

// What the Secret Service holds for one user name, read without the store under test.
std::vector<Item> items_for(const std::string& service, const std::string& user) {
    // The table borrows its keys and values without free functions, so service and user must
    // outlive it. It is unreffed right after the search.
    GHashTable* attributes = g_hash_table_new(g_str_hash, g_str_equal);
    g_hash_table_insert(attributes, const_cast<char*>("service"),
                        const_cast<char*>(service.c_str()));
    g_hash_table_insert(attributes, const_cast<char*>("user"), const_cast<char*>(user.c_str()));
    GError* error = nullptr;
    // A null service connects to the default Secret Service. SECRET_SEARCH_ALL returns every
    // match, so a duplicate entry would show up as a second item.
    GList* found = secret_service_search_sync(nullptr, nullptr, attributes, SECRET_SEARCH_ALL,
                                              nullptr, &error);
    g_hash_table_unref(attributes);
    // A failed search counts as finding nothing: found stays null and no items are added.
    if (error) g_error_free(error);
    std::vector<Item> items;
    for (GList* l = found; l != nullptr; l = l->next) {
        auto* item = SECRET_ITEM(l->data);
        gchar* label = secret_item_get_label(item);
        GHashTable* attrs = secret_item_get_attributes(item);
        // Both attributes are present on every hit, because the search matched on them.
        items.push_back({label, static_cast<const char*>(g_hash_table_lookup(attrs, "service")),
                         static_cast<const char*>(g_hash_table_lookup(attrs, "user"))});
        g_free(label);
        g_hash_table_unref(attrs);
    }
    // Each list node holds a reference to a SecretItem, and g_list_free_full drops those
    // references together with the list.
    g_list_free_full(found, g_object_unref);
    return items;
}

TEST(SecretServiceStore, StoreLoadReplaceRemove) {
    const std::string service = test_service();
    auto store = system_store(service);
    // The service name is unique to this test, so nothing is stored under it yet and the first
    // load is absent.
    EXPECT_EQ(store->load("twitch_refresh_token"), std::nullopt);

    store->store("twitch_refresh_token", "first");
    EXPECT_EQ(store->load("twitch_refresh_token"), "first");
    // Non-ASCII text checks that the secret comes back byte for byte as UTF-8.
    store->store("twitch_refresh_token", "sëcond ✓");
    EXPECT_EQ(store->load("twitch_refresh_token"), "sëcond ✓");
    EXPECT_EQ(store->load("ingest_secret"), std::nullopt);

    const auto items = items_for(service, "twitch_refresh_token");
    ASSERT_EQ(items.size(), 1U);  // replaced, not added
    // The label joins the user name and the service with a dot, e.g.
    // "twitch_refresh_token.PlinthoraTest.StoreLoadReplaceRemove".
    EXPECT_EQ(items[0].label, "twitch_refresh_token." + service);

    store->store("ingest_secret", "00ff");
    store->remove("twitch_refresh_token");
    EXPECT_EQ(store->load("twitch_refresh_token"), std::nullopt);
    EXPECT_EQ(store->load("ingest_secret"), "00ff");
    store->remove("twitch_refresh_token");  // nothing left: no complaint
    store->remove("ingest_secret");
    EXPECT_EQ(store->load("ingest_secret"), std::nullopt);
}

TEST(SecretServiceStore, EntriesAreKeptApartByService) {
    const std::string service = test_service();
    auto mine = system_store(service);
    // The same user name under another service is a separate item, so removing one must leave the
    // other untouched.
    auto other = system_store(service + ".other");
    mine->store("ingest_secret", "mine");
    other->store("ingest_secret", "other");
    EXPECT_EQ(mine->load("ingest_secret"), "mine");
    EXPECT_EQ(other->load("ingest_secret"), "other");
    other->remove("ingest_secret");
    EXPECT_EQ(mine->load("ingest_secret"), "mine");
    mine->remove("ingest_secret");
}

TEST(SecretServiceStore, EmptySecretIsStoredAsSuch) {
    auto store = system_store(test_service());
    store->store("ingest_secret", "");
    // An empty string must load as a value, which is distinct from std::nullopt meaning "nothing
    // stored".
    EXPECT_EQ(store->load("ingest_secret"), "");
    store->remove("ingest_secret");
}

TEST(SecretServiceStore, StorageKeepsSecretsOutOfItsFiles) {
    testing::TempFolder temp;
    // The files go under the temp folder and the secrets go to the credential store. Ownership of
    // the store passes into the shared_ptr.
    const storage::Storage storage(storage::Location{temp.path()},
                                   std::shared_ptr<CredentialStore>(system_store(test_service())));
    const std::string token = "refresh-token-that-must-stay-secret";
    storage.store_refresh_token(token);
    storage.store_ingest_secret("abcdef0123");
    storage.save_cached_profile(storage::CachedProfile{"1", "D", "d", "D", "", 0});
    EXPECT_EQ(storage.load_refresh_token(), token);
    EXPECT_EQ(storage.load_ingest_secret(), "abcdef0123");

    // Every regular file written under the folder is searched byte by byte. Only verbatim copies
    // of either secret are caught.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(temp.path())) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes.find(token), std::string::npos) << entry.path();
        EXPECT_EQ(bytes.find("abcdef0123"), std::string::npos) << entry.path();
    }

    // Clearing the account must remove both secrets and the cached profile.
    storage.clear_stored_account();
    EXPECT_EQ(storage.load_refresh_token(), std::nullopt);
    EXPECT_EQ(storage.load_ingest_secret(), std::nullopt);
    EXPECT_EQ(storage.read_cached_profile(), std::nullopt);
}

// The program's own entries: service "Plinthora", labelled "<user>.Plinthora". Only the refresh
// token is touched here; other suites use the signing secret at the same time.
TEST(SecretServiceStore, SystemStorageUsesThePlinthoraService) {
    // system() works against the real installation's service, so whatever is stored here is
    // removed before the test ends.
    const storage::Storage storage = storage::Storage::system();
    storage.store_refresh_token("rt-under-plinthora");
    EXPECT_EQ(storage.load_refresh_token(), "rt-under-plinthora");
    const auto items = items_for("Plinthora", "twitch_refresh_token");
    ASSERT_EQ(items.size(), 1U);
    EXPECT_EQ(items[0].label, "twitch_refresh_token.Plinthora");
    // The token is removed through the credential store directly, and the ingest secret is left
    // alone.
    system_store("Plinthora")->remove("twitch_refresh_token");
    EXPECT_EQ(storage.load_refresh_token(), std::nullopt);
}

}  // namespace
}  // namespace plinthora::platform::credentials

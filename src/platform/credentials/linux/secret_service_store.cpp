// The credential store over the Secret Service (gnome-keyring, KWallet and others) through
// libsecret. Entries carry the attributes `service` and `user` and the label "<user>.<service>";
// secrets are UTF-8 text.
//
// Every step is asynchronous on a private main context and bounded by a deadline, so a missing,
// slow or prompting service cannot hang the caller. Before anything else, the session bus must
// have (or be able to start) the org.freedesktop.secrets name: without one, nothing is tried.
// Only the D-Bus service API is used, never libsecret's local-file backend.
#include "platform/credentials/credentials.hpp"

#include <gio/gio.h>
#include <libsecret/secret.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

namespace plinthora::platform::credentials {
namespace {

constexpr int bus_timeout_ms = 1000;      // bus connection and name checks
constexpr int service_timeout_ms = 3000;  // one store, lookup or clear
constexpr const char* secrets_name = "org.freedesktop.secrets";

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct HashTableUnref {
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};
using HashTablePtr = std::unique_ptr<GHashTable, HashTableUnref>;

struct VariantUnref {
    void operator()(GVariant* variant) const { g_variant_unref(variant); }
};
using VariantPtr = std::unique_ptr<GVariant, VariantUnref>;

struct SecretValueUnref {
    void operator()(SecretValue* value) const { secret_value_unref(value); }
};
using SecretValuePtr = std::unique_ptr<SecretValue, SecretValueUnref>;

struct SchemaUnref {
    void operator()(SecretSchema* schema) const { secret_schema_unref(schema); }
};
using SchemaPtr = std::unique_ptr<SecretSchema, SchemaUnref>;

// A main context of our own, current on this thread while it lives, so that the caller's loop
// is never run from inside a call.
class PrivateContext {
public:
    PrivateContext() : context_(g_main_context_new()) {
        g_main_context_push_thread_default(context_);
    }
    ~PrivateContext() {
        g_main_context_pop_thread_default(context_);
        g_main_context_unref(context_);
    }
    PrivateContext(const PrivateContext&) = delete;
    PrivateContext& operator=(const PrivateContext&) = delete;

    GMainContext* get() const { return context_; }

private:
    GMainContext* context_;
};

constexpr int grace_ms = 250;  // how long a cancelled call may take to come back

// Lives on the GLib heap: a call abandoned after its deadline may still hold a pointer to it,
// and is then left to GLib like the call's own records.
struct Completion {
    GAsyncResult* result = nullptr;
};

void on_complete(GObject* /*source*/, GAsyncResult* result, gpointer data) {
    static_cast<Completion*>(data)->result = G_ASYNC_RESULT(g_object_ref(result));
}

gboolean on_deadline(gpointer data) {
    *static_cast<bool*>(data) = true;
    return G_SOURCE_REMOVE;
}

// Starts one asynchronous call with start(cancellable, callback, data) and runs the private
// context until it completes. At the deadline the call is cancelled; a call that still does not
// come back soon after (GIO cannot cancel every step, such as a bus connection's handshake) is
// abandoned, which leaks its small completion record. Null when there is no result.
template <class Start>
GObjectPtr<GAsyncResult> run_bounded(const PrivateContext& context, int timeout_ms, Start&& start) {
    GObjectPtr<GCancellable> cancellable(g_cancellable_new());
    auto* completion = g_new0(Completion, 1);
    bool expired = false;
    GSource* deadline = g_timeout_source_new(static_cast<guint>(timeout_ms));
    g_source_set_callback(deadline, on_deadline, &expired, nullptr);
    g_source_attach(deadline, context.get());
    start(cancellable.get(), on_complete, completion);
    while (completion->result == nullptr && !expired) g_main_context_iteration(context.get(), TRUE);
    g_source_destroy(deadline);
    g_source_unref(deadline);
    if (completion->result == nullptr) {
        g_cancellable_cancel(cancellable.get());
        expired = false;
        GSource* grace = g_timeout_source_new(grace_ms);
        g_source_set_callback(grace, on_deadline, &expired, nullptr);
        g_source_attach(grace, context.get());
        while (completion->result == nullptr && !expired) {
            g_main_context_iteration(context.get(), TRUE);
        }
        g_source_destroy(grace);
        g_source_unref(grace);
        if (completion->result == nullptr) return nullptr;  // abandoned: completion stays
    }
    GObjectPtr<GAsyncResult> result(completion->result);
    g_free(completion);
    return result;
}

// Whether a session bus can be reached without starting one (GIO would otherwise try to
// autolaunch a bus daemon).
bool session_bus_configured() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        address != nullptr && address[0] != '\0') {
        return true;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || runtime[0] == '\0') return false;
    struct stat info {};
    const std::string socket = std::string(runtime) + "/bus";
    return stat(socket.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

VariantPtr call_bus(const PrivateContext& context, GDBusConnection* bus, const char* method,
                    GVariant* parameters, const GVariantType* reply) {
    GObjectPtr<GAsyncResult> result =
        run_bounded(context, bus_timeout_ms + 100, [&](GCancellable* c, auto cb, gpointer data) {
            g_dbus_connection_call(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                   "org.freedesktop.DBus", method, parameters, reply,
                                   G_DBUS_CALL_FLAGS_NONE, bus_timeout_ms, c, cb, data);
        });
    if (!result) return nullptr;
    GError* error = nullptr;
    VariantPtr value(g_dbus_connection_call_finish(bus, result.get(), &error));
    if (error != nullptr) g_error_free(error);
    return value;
}

bool secrets_name_available(const PrivateContext& context, GDBusConnection* bus) {
    VariantPtr owned = call_bus(context, bus, "NameHasOwner", g_variant_new("(s)", secrets_name),
                                G_VARIANT_TYPE("(b)"));
    if (!owned) return false;
    gboolean has_owner = FALSE;
    g_variant_get(owned.get(), "(b)", &has_owner);
    if (has_owner) return true;
    VariantPtr names =
        call_bus(context, bus, "ListActivatableNames", nullptr, G_VARIANT_TYPE("(as)"));
    if (!names) return false;
    GVariantIter* iter = nullptr;
    g_variant_get(names.get(), "(as)", &iter);
    bool found = false;
    const gchar* name = nullptr;
    while (!found && g_variant_iter_next(iter, "&s", &name)) {
        found = g_strcmp0(name, secrets_name) == 0;
    }
    g_variant_iter_free(iter);
    return found;
}

// A proxy of the Secret Service for one call, or null when there is none to talk to. Not the
// shared instance: that one would stay bound to a private context that is gone after the call.
GObjectPtr<SecretService> reach_service(const PrivateContext& context) {
    if (!session_bus_configured()) return nullptr;
    GObjectPtr<GAsyncResult> bus_result =
        run_bounded(context, bus_timeout_ms, [](GCancellable* c, auto cb, gpointer data) {
            g_bus_get(G_BUS_TYPE_SESSION, c, cb, data);
        });
    if (!bus_result) return nullptr;
    GError* error = nullptr;
    GObjectPtr<GDBusConnection> bus(g_bus_get_finish(bus_result.get(), &error));
    if (error != nullptr) g_error_free(error);
    if (!bus || !secrets_name_available(context, bus.get())) return nullptr;

    GObjectPtr<GAsyncResult> result =
        run_bounded(context, service_timeout_ms, [](GCancellable* c, auto cb, gpointer data) {
            secret_service_open(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_NONE, c, cb, data);
        });
    if (!result) return nullptr;
    GObjectPtr<SecretService> service(secret_service_open_finish(result.get(), &error));
    if (error != nullptr) g_error_free(error);
    return service;
}

class SecretServiceStore final : public CredentialStore {
public:
    explicit SecretServiceStore(std::string service)
        : service_(std::move(service)),
          // Entries are matched by their attributes alone, like a target name.
          schema_(secret_schema_new("org.freedesktop.Secret.Generic", SECRET_SCHEMA_DONT_MATCH_NAME,
                                    "service", SECRET_SCHEMA_ATTRIBUTE_STRING, "user",
                                    SECRET_SCHEMA_ATTRIBUTE_STRING, nullptr)) {}

    std::optional<std::string> load(std::string_view user) override {
        PrivateContext context;
        GObjectPtr<SecretService> service = reach_service(context);
        if (!service) return std::nullopt;
        HashTablePtr attributes = attributes_for(user);
        GObjectPtr<GAsyncResult> result =
            run_bounded(context, service_timeout_ms, [&](GCancellable* c, auto cb, gpointer d) {
                secret_service_lookup(service.get(), schema_.get(), attributes.get(), c, cb, d);
            });
        if (!result) return std::nullopt;
        GError* error = nullptr;
        SecretValuePtr value(secret_service_lookup_finish(service.get(), result.get(), &error));
        if (error != nullptr) g_error_free(error);
        if (!value) return std::nullopt;
        gsize length = 0;
        const gchar* bytes = secret_value_get(value.get(), &length);
        if (bytes == nullptr || !g_utf8_validate_len(bytes, length, nullptr)) return std::nullopt;
        return std::string(bytes, length);
    }

    void store(std::string_view user, std::string_view secret) override {
        PrivateContext context;
        GObjectPtr<SecretService> service = reach_service(context);
        if (!service) return;
        HashTablePtr attributes = attributes_for(user);
        std::string label(user);
        label.append(1, '.').append(service_);
        SecretValuePtr value(
            secret_value_new(secret.data(), static_cast<gssize>(secret.size()), "text/plain"));
        GObjectPtr<GAsyncResult> result =
            run_bounded(context, service_timeout_ms, [&](GCancellable* c, auto cb, gpointer d) {
                secret_service_store(service.get(), schema_.get(), attributes.get(),
                                     SECRET_COLLECTION_DEFAULT, label.c_str(), value.get(), c, cb,
                                     d);
            });
        if (!result) return;
        GError* error = nullptr;
        secret_service_store_finish(service.get(), result.get(), &error);
        if (error != nullptr) g_error_free(error);
    }

    void remove(std::string_view user) override {
        PrivateContext context;
        GObjectPtr<SecretService> service = reach_service(context);
        if (!service) return;
        HashTablePtr attributes = attributes_for(user);
        GObjectPtr<GAsyncResult> result =
            run_bounded(context, service_timeout_ms, [&](GCancellable* c, auto cb, gpointer d) {
                secret_service_clear(service.get(), schema_.get(), attributes.get(), c, cb, d);
            });
        if (!result) return;
        GError* error = nullptr;
        secret_service_clear_finish(service.get(), result.get(), &error);
        if (error != nullptr) g_error_free(error);
    }

private:
    HashTablePtr attributes_for(std::string_view user) const {
        HashTablePtr table(g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free));
        g_hash_table_insert(table.get(), g_strdup("service"), g_strdup(service_.c_str()));
        g_hash_table_insert(table.get(), g_strdup("user"), g_strndup(user.data(), user.size()));
        return table;
    }

    std::string service_;
    SchemaPtr schema_;
};

}  // namespace

std::unique_ptr<CredentialStore> system_store(std::string service) {
    return std::make_unique<SecretServiceStore>(std::move(service));
}

}  // namespace plinthora::platform::credentials

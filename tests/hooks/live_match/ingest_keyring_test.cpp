// Round events against the real Secret Service: the paired secret lands in the credential store
// and the next event signs with what the store gives back.
#include "fakes/fake_backend.hpp"
#include "fakes/fake_league_client.hpp"
#include "hooks/live_match/ingest.hpp"
#include "platform/credentials/credentials.hpp"
#include "reactive/runtime.hpp"
#include "support/main_loop.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace plinthora::hooks::live_match {
namespace {

TEST(SendIngestWithTheCredentialStore, PairsOnceThenSignsWithTheStoredSecret) {
    reactive::Runtime runtime;
    fakes::FakeBackend backend;
    testing::TempFolder data;
    ::setenv("PL_WORKER_URL", backend.base_url().c_str(), 1);
    const storage::Storage store(
        storage::Location{data.path()},
        platform::credentials::system_store(std::string(storage::installation_name)));
    store.clear_stored_account();

    reactive::Signal<std::optional<Session>> session{
        std::optional<Session>(Session{.twitch_user_id = backend.pairing_channel(),
                                       .session_token = "session",
                                       .access_token = "access",
                                       .profile = {}})};

    ASSERT_TRUE(testing::run_task(send_ingest(session, IngestLock{}, store)).value().has_value());
    const auto stored = store.load_ingest_secret();
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(*stored == backend.pairing_secret());

    ASSERT_TRUE(testing::run_task(send_ingest(session, IngestGameEnd{.game_id = "g9"}, store))
                    .value()
                    .has_value());
    ASSERT_EQ(backend.requests().size(), 3u);
    EXPECT_EQ(backend.requests_to("/v1/pair").size(), 1u);
    for (const auto& check : backend.ingest_checks()) EXPECT_TRUE(check.valid) << check.problem;

    // An odd-length secret in the store drops the event before any request.
    store.store_ingest_secret("abc");
    EXPECT_EQ(testing::run_task(send_ingest(session, IngestLock{}, store)).value(), std::nullopt);
    EXPECT_EQ(backend.requests().size(), 3u);

    store.clear_stored_account();
    ::unsetenv("PL_WORKER_URL");
}

}  // namespace
}  // namespace plinthora::hooks::live_match

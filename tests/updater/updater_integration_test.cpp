/*
 * Runs fetch_latest_version against a fresh fake server for each case. The version comes from the
 * body whatever the status. An unreadable body, a dropped connection or a closed port gives no
 * version rather than a failed task. Each call sends exactly one GET for /version.json with only a
 * Host header.
 */
#include "fakes/wire_server.hpp"
#include "reactive/runtime.hpp"
#include "support/main_loop.hpp"
#include "updater/updater.hpp"

#include <gtest/gtest.h>

namespace plinthora::updater {
namespace {

using fakes::Reply;

TEST(FetchLatestVersion, ReadsTheManifestWhateverTheStatus) {
    reactive::Runtime runtime;
    struct Case {
        Reply reply;
        std::optional<std::string> version;
    };
    // 404 and 500 replies still yield the version in their body, so only the body's shape decides.
    const std::vector<Case> cases = {
        {Reply{.status = 200, .body = R"({"version":"0.2.0"})"}, "0.2.0"},
        {Reply{.status = 404, .body = R"({"version":"9.9.9"})"}, "9.9.9"},
        {Reply{.status = 500, .body = R"({"notes":[1,{}],"version":" 1.2 "})"}, " 1.2 "},
        {Reply{.status = 200, .body = R"(["3.0"])"}, "3.0"},
        {Reply{.status = 404, .body = "<html>Not Found</html>"}, std::nullopt},
        {Reply{.status = 200, .body = R"({"version":1.0})"}, std::nullopt},
        {Reply{.status = 200, .body = R"({"version":"1","version":"2"})"}, std::nullopt},
        {Reply{.status = 200, .body = R"({"version":"1"}{})"}, std::nullopt},
        {Reply{.status = 200, .body = ""}, std::nullopt},
        {Reply{.drop = true}, std::nullopt},
    };
    for (const auto& c : cases) {
        fakes::WireServer site([&](const fakes::RecordedRequest&) { return c.reply; });
        // The outer optional must be set in every case, while the inner one holds the version or
        // nothing.
        const auto result = testing::run_task(fetch_latest_version(site.origin()));
        ASSERT_TRUE(result.has_value()) << c.reply.body;
        EXPECT_EQ(*result, c.version) << c.reply.body;
        const auto requests = site.requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].method, "GET");
        EXPECT_EQ(requests[0].target, "/version.json");
        ASSERT_EQ(requests[0].headers.size(), 1u);
        EXPECT_EQ(requests[0].headers[0].first, "Host");
    }
    // Nothing should listen on loopback port 1, so this connect fails with no reply at all.
    const auto unreachable = testing::run_task(fetch_latest_version("http://127.0.0.1:1"));
    ASSERT_TRUE(unreachable.has_value());
    EXPECT_EQ(*unreachable, std::nullopt);
}

}  // namespace
}  // namespace plinthora::updater

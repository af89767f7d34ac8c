/*
 * Tests the readers for the auth, pair, resolve and error replies and the writers for request
 * bodies. The readers accept an object or a positional array at each level. They name the first
 * missing required key, prefixed by its enclosing key, and they reject duplicate keys, nulls in
 * place of strings, non-integers and out-of-range numbers. The writers emit fixed keys in a set
 * order, adding the client OS and a version string, and escape strings as JSON.
 */
#include "ebs_client/records.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plinthora::ebs_client {
namespace {

const std::string session_json = R"({"token":"tok","expires_at":1700000000})";
const std::string twitch_json = R"({"access_token":"at","refresh_token":"rt","expires_in":3600})";
const std::string user_json = R"({"id":"42","login":"streamer","display_name":"Streamer"})";

// Builds an auth reply from its three parts, so each case can change just one of them.
std::string auth(const std::string& session, const std::string& twitch, const std::string& user) {
    return R"({"session":)" + session + R"(,"twitch":)" + twitch + R"(,"user":)" + user + "}";
}

TEST(AuthResponseRead, DefaultsForOptionalParts) {
    const auto r = read_auth_response(auth(session_json, twitch_json, user_json));
    ASSERT_TRUE(r.ok()) << r.error().message;
    EXPECT_EQ(r->session, (SessionInfo{"tok", 1700000000}));
    // A left-out scope reads as an empty list, and the user's last two fields read as empty
    // strings.
    EXPECT_EQ(r->twitch, (TwitchTokens{"at", "rt", 3600, {}}));
    EXPECT_EQ(r->user, (UserProfile{"42", "streamer", "Streamer", "", ""}));

    const auto full = read_auth_response(
        auth(session_json,
             R"({"access_token":"at","refresh_token":"rt","expires_in":1,"scope":["a","b"],"x":1})",
             R"(["42","l","D","https://img","partner"])"));
    ASSERT_TRUE(full.ok()) << full.error().message;
    EXPECT_EQ(full->twitch.scope, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(full->user, (UserProfile{"42", "l", "D", "https://img", "partner"}));
}

TEST(AuthResponseRead, MissingRequiredKeysAreNamed) {
    struct Case {
        std::string body;
        std::string message;
    };
    const std::vector<Case> cases = {
        {auth(R"({"token":"tok"})", twitch_json, user_json),
         R"("session": missing required key "expires_at")"},
        {R"({"session":)" + session_json + R"(,"user":)" + user_json + "}",
         R"(missing required key "twitch")"},
        {auth(session_json, R"({"access_token":"a","expires_in":1})", user_json),
         R"("twitch": missing required key "refresh_token")"},
        {auth(session_json, twitch_json, R"(["42","l"])"),
         R"("user": missing required key "display_name")"},
        {"{}", R"(missing required key "session")"},
    };
    for (const Case& c : cases) {
        const auto r = read_auth_response(c.body);
        ASSERT_FALSE(r.ok()) << c.body;
        EXPECT_EQ(r.error().message, c.message) << c.body;
    }
}

TEST(AuthResponseRead, RulesOfTheReader) {
    // Each of these is rejected. The cases are: a null optional string, a duplicate key, a
    // fraction, 2^63 (one past the int64 maximum), a null scope, twitch arrays of two and five
    // positions, a top-level array without the user, an empty body and non-JSON.
    const std::vector<std::string> bad = {
        auth(session_json, twitch_json,
             R"({"id":"42","login":"l","display_name":"d","profile_image_url":null})"),
        auth(session_json, twitch_json, R"({"id":"42","login":"l","display_name":"d","id":"42"})"),
        auth(R"({"token":"t","expires_at":1.5})", twitch_json, user_json),
        auth(R"({"token":"t","expires_at":9223372036854775808})", twitch_json, user_json),
        auth(session_json,
             R"({"access_token":"a","refresh_token":"r","expires_in":1,"scope":null})", user_json),
        auth(session_json, R"(["a","r"])", user_json),
        auth(session_json, R"(["a","r",1,[],"extra"])", user_json),
        R"([)" + session_json + "," + twitch_json + "]",
        "",
        "<html></html>",
    };
    for (const std::string& body : bad) EXPECT_FALSE(read_auth_response(body).ok()) << body;
    // A top-level array works when all three parts are present in the order session, twitch, user.
    EXPECT_TRUE(
        read_auth_response("[" + session_json + "," + twitch_json + "," + user_json + "]").ok());
    // A negative expires_at is accepted. The twitch array may stop after expires_in, leaving out
    // scope, and the user array may stop after display_name.
    EXPECT_TRUE(read_auth_response(auth(R"(["t",-5])", R"(["a","r",0])", R"(["1","l","d"])")).ok());
}

TEST(SmallRepliesRead, PairResolveAndError) {
    // Extra keys in the pair reply are ignored; the array form needs both channel and secret.
    const auto pair = read_pair_response(R"({"channel":"42","secret":"00ff","extra":[1]})");
    ASSERT_TRUE(pair.ok());
    EXPECT_EQ(pair.value(), (PairResponse{"42", "00ff"}));
    EXPECT_FALSE(read_pair_response(R"(["42"])").ok());

    struct Case {
        const char* body;
        bool ok;
    };
    // predictors must be an integer from 0 to 4294967295, so -1, 4294967296 and 1.0 fail. winners
    // is required, and the array form takes exactly two positions.
    for (const Case& c : std::vector<Case>{
             {R"({"predictors":0,"winners":0})", true},
             {R"({"predictors":4294967295,"winners":1})", true},
             {R"({"predictors":-1,"winners":0})", false},
             {R"({"predictors":4294967296,"winners":0})", false},
             {R"({"predictors":1.0,"winners":0})", false},
             {R"({"predictors":1})", false},
             {R"([1,2])", true},
             {R"([1])", false},
             {R"([1,2,3])", false},
         }) {
        EXPECT_EQ(read_resolve_summary(c.body).ok(), c.ok) << c.body;
    }
    // The array form maps its positions as predictors 3, winners 2.
    EXPECT_EQ(read_resolve_summary(R"([3,2])").value(), (ResolveSummary{3, 2}));

    // Only "error" is read and other keys such as "status" are ignored. It must be a string,
    // though it may be empty, so a number, a different key, plain text or an empty body fail.
    const auto error = read_error_body(R"({"status":401,"error":"TWITCH_REFRESH_INVALID"})");
    ASSERT_TRUE(error.ok());
    EXPECT_EQ(error->error, "TWITCH_REFRESH_INVALID");
    EXPECT_EQ(read_error_body(R"({"error":""})")->error, "");
    EXPECT_EQ(read_error_body(R"(["E"])")->error, "E");
    EXPECT_FALSE(read_error_body(R"({"error":5})").ok());
    EXPECT_FALSE(read_error_body(R"({"message":"x"})").ok());
    EXPECT_FALSE(read_error_body("Unauthorized").ok());
    EXPECT_FALSE(read_error_body("").ok());
}

// The writer adds client_os and client_version and puts the keys in byte order: client_os,
// client_version, code, redirect_uri. A quote inside a value is written as \".
TEST(RequestBodies, ExchangeAndRefreshKeysInByteOrder) {
    EXPECT_EQ(write_exchange_code_body(
                  {.code = "abc", .redirect_uri = "http://localhost:41789/callback"}),
              R"({"client_os":"windows","client_version":"0.1.0","code":"abc",)"
              R"("redirect_uri":"http://localhost:41789/callback"})");
    EXPECT_EQ(write_refresh_body({.refresh_token = "r\"t"}),
              R"({"client_os":"windows","client_version":"0.1.0","refresh_token":"r\"t"})");
}

TEST(RequestBodies, BugReportInDeclaredOrder) {
    BugReport report{.kind = "crash",
                     .what = "It said \"no\"\nthen\tquit\x01",
                     .doing = "Jouer à la Caña",
                     .diagnostics = {{"Notes", "x"}},
                     .email = "",
                     .reporter_login = "login",
                     .reporter_display = "Display"};
    EXPECT_EQ(write_bug_report(report),
              R"({"kind":"crash","what":"It said \"no\"\nthen\tquit\u0001",)"
              R"("doing":"Jouer à la Caña","diagnostics":[["Notes","x"]],"email":"",)"
              R"("app_version":"0.1.0-alpha","client_os":"windows","reporter_login":"login",)"
              R"("reporter_display":"Display"})");
    report.diagnostics = {{"App version", "0.1.0-alpha · Windows · x64"}, {"Notes", "y"}};
    // Assigning and then clearing the list leaves it empty, and an empty list is still written as
    // [].
    report.diagnostics.clear();
    EXPECT_NE(write_bug_report(report).find(R"("diagnostics":[],)"), std::string::npos);
    report.diagnostics = {{"App version", "0.1.0-alpha · Windows · x64"}, {"b\\", "c"}};
    // Each diagnostic is a two-string array in list order, and a backslash is written as \\.
    EXPECT_NE(write_bug_report(report).find(
                  R"("diagnostics":[["App version","0.1.0-alpha · Windows · x64"],["b\\","c"]],)"),
              std::string::npos);
}

// The same layout as the bug report: app_version and client_os come after email, and \r\n are
// escaped.
TEST(RequestBodies, SupportRequestInDeclaredOrder) {
    const SupportRequest request{.subject = "Hi",
                                 .message = "line1\r\nline2",
                                 .email = "you@example.com",
                                 .reporter_login = "l",
                                 .reporter_display = "Ünïcode"};
    EXPECT_EQ(write_support_request(request),
              R"({"subject":"Hi","message":"line1\r\nline2","email":"you@example.com",)"
              R"("app_version":"0.1.0-alpha","client_os":"windows","reporter_login":"l",)"
              R"("reporter_display":"Ünïcode"})");
}

}  // namespace
}  // namespace plinthora::ebs_client

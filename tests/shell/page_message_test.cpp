// The bridge's envelopes: only well-formed events are read, and commits reach the page as JSON
// data that cannot break out of its call.
#include "shell/page_message.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace plinthora::shell {
namespace {

// Each case must come back with its id, type and value unchanged. The second case puts kind last,
// so the order of keys in the object does not matter.
TEST(PageMessage, ReadsWellFormedEvents) {
    EXPECT_EQ(parse_page_event(R"({"kind":"event","id":7,"type":"click","value":""})"),
              (PageEvent{7, EventType::Click, ""}));
    EXPECT_EQ(parse_page_event(R"({"type":"mousedown","value":"","id":0,"kind":"event"})"),
              (PageEvent{0, EventType::MouseDown, ""}));
    EXPECT_EQ(parse_page_event(R"({"kind":"event","id":12,"type":"input","value":"a\u00e9\n"})"),
              (PageEvent{12, EventType::Input, "a\xc3\xa9\n"}));
}

TEST(PageMessage, RejectsEverythingElse) {
    // The cases cover roots that are not objects, a wrong or missing kind, negative, fractional or
    // string ids, an unknown or wrongly cased type, a missing or null value, a missing id, and
    // text trailing the object.
    for (const char* json : {
             "",
             "null",
             "[]",
             "7",
             R"({"kind":"commit","id":1,"type":"click","value":""})",
             R"({"id":1,"type":"click","value":""})",
             R"({"kind":"event","id":-1,"type":"click","value":""})",
             R"({"kind":"event","id":1.5,"type":"click","value":""})",
             R"({"kind":"event","id":"1","type":"click","value":""})",
             R"({"kind":"event","id":1,"type":"keydown","value":""})",
             R"({"kind":"event","id":1,"type":"Click","value":""})",
             R"({"kind":"event","id":1,"type":"click"})",
             R"({"kind":"event","id":1,"type":"click","value":null})",
             R"({"kind":"event","type":"click","value":""})",
             R"({"kind":"event","id":1,"type":"click","value":""} trailing)",
         }) {
        // Each rejection must give an empty result; the streamed text names the case that failed.
        EXPECT_FALSE(parse_page_event(json)) << json;
    }
}

TEST(PageMessage, CommitIsOneJsonArgument) {
    const std::string head = "<link rel=\"stylesheet\" href=\"x\">";
    // The body tries to close the script tag, end the string and call a function. It also carries
    // a raw separator and a final byte that is not valid UTF-8.
    const std::string body = "</script>\xe2\x80\xa8\"); alert(1); (\"\xff";
    const std::string script = commit_script(head, body);
    const std::string prefix = "window.__shellBridge.receive(";
    ASSERT_TRUE(script.starts_with(prefix));
    ASSERT_TRUE(script.ends_with(");"));
    // Cuts the prefix and the closing ");" so that only the single argument is left.
    const std::string json = script.substr(prefix.size(), script.size() - prefix.size() - 2);
    for (const char c : json) {
        EXPECT_LT(static_cast<unsigned char>(c), 0x80);  // no raw separators or stray bytes
    }
    const auto parsed = nlohmann::json::parse(json);
    EXPECT_EQ(parsed["kind"], "commit");
    EXPECT_EQ(parsed["head"], head);
    // Every character before the last survives as plain string data. The lone invalid byte comes
    // back as a three-byte replacement sequence rather than passing through.
    EXPECT_EQ(parsed["body"], "</script>\xe2\x80\xa8\"); alert(1); (\"\xef\xbf\xbd");
}

}  // namespace
}  // namespace plinthora::shell

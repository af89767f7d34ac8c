// The splash screen's tree for each of the ten steps: the diagram's classes, the status line,
// the countdown row, and the failure panel with its texts and its two buttons.
#include "desktop_app/splash.hpp"

#include "html/query.hpp"
#include "reactive/runtime.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plinthora::desktop_app {
namespace {

using Kind = SplashStepKind;

// Returns the class attribute of each node in order. A node without a class gives an empty string,
// so the counts still line up with the expected list.
std::vector<std::string> classes_of(const std::vector<html::Node>& nodes) {
    std::vector<std::string> out;
    for (const auto& node : nodes) out.push_back(node.attribute("class").value_or(""));
    return out;
}

// The class of the only direct child of the diagram with the given first class.
std::string node_class(const html::Node& diagram, std::string_view side) {
    // Only direct children of the diagram are searched, and of those only div elements with the
    // given class.
    std::vector<std::string> found;
    for (const auto& child : diagram.children()) {
        const std::string cls = child.attribute("class").value_or("");
        if (child.tag() == "div" && html::has_class(child, side)) found.push_back(cls);
    }
    // Returns the full class string when exactly one child matches. Otherwise it returns the count
    // in angle brackets; for example, two matches give "<2>". A missing or duplicated node then
    // fails the comparison and shows how many were found.
    return found.size() == 1 ? found[0] : "<" + std::to_string(found.size()) + ">";
}

// One expected rendering per splash step. Every string is a whole class attribute or whole text,
// compared exactly.
struct Row {
    SplashStep step;
    const char* diagram;
    const char* twitch_line;
    // The class of the fourth path, which is the second line of the step.
    const char* server_line;
    const char* twitch_node;
    const char* center_node;
    const char* server_node;
    const char* status;                     // the status line's text in English
    std::vector<std::string> status_spans;  // the classes of its spans, in order
};

TEST(Splash, EachStepDrawsItsDiagramAndStatusLine) {
    reactive::Runtime runtime;
    // Retrying and Failed steps also carry the check that failed. The other kinds carry only their
    // kind.
    const SplashStep twitch_retry{Kind::Retrying, SplashCheck::Twitch};
    const SplashStep server_retry{Kind::Retrying, SplashCheck::Server};
    const SplashStep twitch_failed{Kind::Failed, SplashCheck::Twitch};
    const SplashStep server_failed{Kind::Failed, SplashCheck::Server};
    // In the ten rows, only the two Retrying steps add "retrying" to the diagram. Both Failed
    // steps keep the plain class and read "Connection halted". A Twitch failure leaves the server
    // line undrawn, while a server failure keeps the Twitch line drawn and its node connected.
    const Row rows[] = {
        {{Kind::Idle},
         "diagram",
         "line-active twitch-line",
         "line-active cloudflare-line",
         "node twitch",
         "node center",
         "node cloudflare",
         "Awaiting connections",
         {}},
        {{Kind::CheckingTwitch},
         "diagram",
         "line-active twitch-line drawing",
         "line-active cloudflare-line",
         "node twitch",
         "node center",
         "node cloudflare",
         "Authenticating Twitch session",
         {"twitch"}},
        {{Kind::TwitchOk},
         "diagram",
         "line-active twitch-line drawn",
         "line-active cloudflare-line",
         "node twitch connected",
         "node center",
         "node cloudflare",
         "Twitch linked",
         {"twitch"}},
        {{Kind::CheckingServer},
         "diagram",
         "line-active twitch-line drawn",
         "line-active cloudflare-line drawing",
         "node twitch connected",
         "node center",
         "node cloudflare",
         "Connecting to Server",
         {"cf"}},
        {{Kind::ServerOk},
         "diagram",
         "line-active twitch-line drawn",
         "line-active cloudflare-line drawn",
         "node twitch connected",
         "node center",
         "node cloudflare",
         "Verifying identity",
         {}},
        {{Kind::Ready},
         "diagram",
         "line-active twitch-line drawn",
         "line-active cloudflare-line drawn",
         "node twitch connected",
         "node center ready",
         "node cloudflare connected",
         "Node online",
         {"ok"}},
        {twitch_retry,
         "diagram retrying",
         "line-active twitch-line failed",
         "line-active cloudflare-line",
         "node twitch failed",
         "node center",
         "node cloudflare",
         "Twitch connection failed · retrying",
         {"twitch", "danger"}},
        {server_retry,
         "diagram retrying",
         "line-active twitch-line drawn",
         "line-active cloudflare-line failed",
         "node twitch connected",
         "node center",
         "node cloudflare failed",
         "Server connection failed · retrying",
         {"cf", "danger"}},
        {twitch_failed,
         "diagram",
         "line-active twitch-line failed",
         "line-active cloudflare-line",
         "node twitch failed",
         "node center",
         "node cloudflare",
         "Connection halted",
         {"danger"}},
        {server_failed,
         "diagram",
         "line-active twitch-line drawn",
         "line-active cloudflare-line failed",
         "node twitch connected",
         "node center",
         "node cloudflare failed",
         "Connection halted",
         {"danger"}},
    };
    // These handlers are not inspected here. The props need them, and the failure panel test
    // checks the bindings.
    const reactive::Handler<> on_retry = reactive::handler([] {});
    const reactive::Handler<> on_quit = reactive::handler([] {});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.status + std::string(" / ") + row.diagram);
        // The arguments 4 and 2 are what the Retrying rows show as "up to 4s" and "attempt 2" in
        // the countdown check below.
        const html::Node tree = Splash(SplashProps{
            .view = splash_view(row.step, 4, 2, 0, Language::En),
            .texts = texts::splash_texts(Language::En),
            .on_retry = on_retry,
            .on_quit = on_quit,
        });
        const auto diagrams = html::find_by_class(tree, "diagram");
        ASSERT_EQ(diagrams.size(), 1u);
        EXPECT_EQ(diagrams[0].attribute("class"), row.diagram);

        // Both base lines, then the two lines of the step, then the packet.
        const auto svgs = html::find_by_class(diagrams[0], "lines");
        // Asserted so the path lookup below searches the single lines element.
        ASSERT_EQ(svgs.size(), 1u);
        const auto paths = html::find_by_tag(svgs[0], "path");
        // Two base lines followed by the two lines of the step. Exactly four paths, so the indexes
        // 2 and 3 below are always in range.
        ASSERT_EQ(paths.size(), 4u);
        EXPECT_EQ(classes_of(paths), (std::vector<std::string>{"line-base", "line-base",
                                                               row.twitch_line, row.server_line}));
        // The geometry of both step lines is the same in every step. Only their classes change.
        EXPECT_EQ(paths[2].attribute("d"), "M 64 70 L 190 70");
        EXPECT_EQ(paths[3].attribute("d"), "M 270 70 L 396 70");
        // The retry packet is present in every step, not only in the Retrying ones.
        EXPECT_EQ(html::find_by_class(svgs[0], "retry-packet").size(), 1u);

        EXPECT_EQ(node_class(diagrams[0], "twitch"), row.twitch_node);
        EXPECT_EQ(node_class(diagrams[0], "center"), row.center_node);
        EXPECT_EQ(node_class(diagrams[0], "cloudflare"), row.server_node);
        // The third node label reads "Server" in every step.
        EXPECT_EQ(html::text_content(html::find_by_class(tree, "node-label")[2]), "Server");

        const auto status = html::find_by_class(tree, "status");
        ASSERT_EQ(status.size(), 1u);
        EXPECT_EQ(html::text_content(status[0]), row.status);
        // The span classes inside the status line, in order. An empty list, as for Idle and
        // ServerOk, means the status has no spans.
        EXPECT_EQ(classes_of(html::find_by_tag(status[0], "span")), row.status_spans);

        // The countdown row appears once for Retrying steps and never for any other kind.
        const bool retrying = row.step.kind == Kind::Retrying;
        const auto countdown = html::find_by_class(tree, "countdown");
        ASSERT_EQ(countdown.size(), retrying ? 1u : 0u);
        if (retrying) {
            EXPECT_EQ(html::text_content(countdown[0]), "Retrying for up to 4s · attempt 2");
        }
        // The failure panel appears only for Failed steps.
        EXPECT_EQ(html::find_by_class(tree, "error-panel").size(),
                  row.step.kind == Kind::Failed ? 1u : 0u);
    }
}

// One failure case. The two entry fields are indexes into the splash text table for the panel's
// title and body. Phase and last attempt are the exact cell texts expected.
struct PanelRow {
    SplashCheck check;
    Language language;
    std::uint32_t attempt;
    std::size_t title_entry;
    std::size_t body_entry;
    const char* code;
    const char* phase;
    std::uint32_t seconds;     // since the last attempt ended
    const char* last_attempt;  // as the panel says it
};

// Finds the cell whose single key element reads the given key and returns the text of its single
// value element. When none matches, it returns a marker naming the key, so the failure shows which
// cell was missing.
std::string cell_value(const html::Node& tree, std::string_view key) {
    for (const auto& cell : html::find_by_class(tree, "cell")) {
        const auto k = html::find_by_class(cell, "k");
        const auto v = html::find_by_class(cell, "v");
        if (k.size() == 1 && v.size() == 1 && html::text_content(k[0]) == key)
            return html::text_content(v[0]);
    }
    return "<no cell " + std::string(key) + ">";
}

TEST(Splash, TheFailurePanelNamesTheCheckThatFailedAndBindsItsButtons) {
    reactive::Runtime runtime;
    const reactive::Handler<> on_retry = reactive::handler([] {});
    const reactive::Handler<> on_quit = reactive::handler([] {});
    // Each check appears in two languages. Attempt 1234567 checks plain digits, attempt 0 checks
    // the lower edge, and 3600 seconds checks that the age stays in seconds. Twitch failures use
    // entries 19 and 20, server failures 21 and 22.
    const PanelRow rows[] = {
        {SplashCheck::Twitch, Language::En, 6, 19, 20, "ERR_TWITCH_TIMEOUT", "Twitch OAuth", 0,
         "0s ago"},
        {SplashCheck::Server, Language::En, 6, 21, 22, "ERR_PL_BACKEND_TIMEOUT", "ConnectingServer",
         42, "42s ago"},
        {SplashCheck::Twitch, Language::De, 1234567, 19, 20, "ERR_TWITCH_TIMEOUT", "Twitch OAuth",
         7, "vor 7s"},
        {SplashCheck::Server, Language::It, 0, 21, 22, "ERR_PL_BACKEND_TIMEOUT", "ConnectingServer",
         3600, "3600s fa"},
    };
    for (const PanelRow& row : rows) {
        SCOPED_TRACE(std::string(row.code) + " " + std::to_string(row.attempt));
        const texts::SplashTexts& t = texts::splash_texts(row.language);
        // The countdown seconds are 0 here. Attempt and seconds come from the row and must
        // reappear in the cells.
        const html::Node tree = Splash(SplashProps{
            .view = splash_view(SplashStep{Kind::Failed, row.check}, 0, row.attempt, row.seconds,
                                row.language),
            .texts = t,
            .on_retry = on_retry,
            .on_quit = on_quit,
        });
        const auto panels = html::find_by_class(tree, "error-panel");
        ASSERT_EQ(panels.size(), 1u);
        // The panel carries the "show" class alongside its base class.
        EXPECT_EQ(panels[0].attribute("class"), "error-panel show");
        // Returns the text of the single match inside the panel. A missing or duplicated part
        // gives "<class>" instead, so it cannot match real text by accident.
        const auto only = [&](std::string_view cls) {
            const auto found = html::find_by_class(panels[0], cls);
            return found.size() == 1 ? html::text_content(found[0])
                                     : std::string("<").append(cls).append(">");
        };
        EXPECT_EQ(only("error-title"), t[row.title_entry]);
        EXPECT_EQ(only("error-code"), row.code);
        EXPECT_EQ(only("error-body"), t[row.body_entry]);
        // Without this, an empty table entry would still satisfy the equality check above.
        EXPECT_FALSE(only("error-body").empty());
        // Plain decimal, no digit groups.
        EXPECT_EQ(cell_value(panels[0], t[17]), std::to_string(row.attempt));
        EXPECT_EQ(cell_value(panels[0], t[18]), row.phase);
        EXPECT_EQ(cell_value(panels[0], t[16]), row.last_attempt);
        // Exactly three cells, so no extra fields can appear unchecked.
        EXPECT_EQ(html::find_by_class(panels[0], "cell").size(), 3u);

        const auto buttons = html::find_by_tag(panels[0], "button");
        ASSERT_EQ(buttons.size(), 2u);
        // The first button is the primary retry button with entry 14 as its text. The second is
        // the plain quit button with entry 15. Each is bound to its own handler.
        EXPECT_EQ(buttons[0].attribute("class"), "btn primary");
        EXPECT_EQ(html::text_content(buttons[0]), t[14]);
        EXPECT_EQ(html::handler_id(buttons[0], html::Event::Click), on_retry.id());
        EXPECT_EQ(buttons[1].attribute("class"), "btn");
        EXPECT_EQ(html::text_content(buttons[1]), t[15]);
        EXPECT_EQ(html::handler_id(buttons[1], html::Event::Click), on_quit.id());
    }
}

}  // namespace
}  // namespace plinthora::desktop_app

// The start-up guard in the real window: the head it waits for (start-up style, the font faces,
// the 47 links, all served), the reveal no sooner than the third tick, and the 3 s fallback when
// a stylesheet never loads.
#include "assets/doc_head.hpp"
#include "fouc/fouc.hpp"
#include "html/node.hpp"
#include "shell/asset_manifest.hpp"
#include "shell/document.hpp"
#include "shell/window.hpp"
#include "support/main_loop.hpp"
#include "support/window.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

namespace plinthora::fouc {
namespace {

using namespace std::chrono_literals;

using testing::wait_for;

// Makes a single-quoted JavaScript literal: a quote or backslash gets a backslash before it, and a
// newline becomes "\n". For example, a'b plus a newline comes out as 'a\'b\n'.
std::string js_string(std::string_view text) {
    std::string out = "'";
    for (const char c : text) {
        if (c == '\'' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "'";
}

// One window serves the whole suite, so each test that adds a link removes it again before it
// ends.
class GuardWindow : public ::testing::Test {
protected:
    // The window is opened with the start-up style, then released into a raw pointer that
    // `TearDownTestSuite` deletes.
    static void SetUpTestSuite() {
        window_ =
            shell::Window::open(testing::window_settings("Guard test", std::string(FOUC_STYLE)))
                .release();
        // With no display the window is null, and every test in the suite fails here.
        ASSERT_NE(window_, nullptr) << "no display";
        // The page is the real document head plus an empty app frame.
        const html::Node tree = html::Node::fragment(
            {assets::DocHead({}),
             html::Element("div").cls("app").child(html::Element("main").cls("app__content"))});
        const shell::DocumentParts parts = shell::split_document(tree);
        window_->commit(parts.head, parts.body);
        // Later tests assume a loaded page, so a failure here stops the suite.
        ASSERT_TRUE(wait_for([] { return window_->page_loaded(); }, 20s));
    }

    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
    }

    // Results come back as text in JSON form: "true", or a quoted string such as "\"ready\"".
    static std::optional<std::string> eval(const std::string& expression) {
        return testing::evaluate(*window_, expression);
    }

    // A link's `sheet` stays null until its stylesheet has loaded and parsed.
    static bool every_stylesheet_loaded() {
        return eval(
                   "Array.prototype.every.call("
                   "document.querySelectorAll('link[rel=\"stylesheet\"]'),"
                   " function (l) { return l.sheet !== null; })") == "true";
    }

    // Evaluates the guard with the body hidden again; returns the milliseconds from evaluation
    // to the class landing, when it lands within `timeout`.
    static std::optional<double> reveal_time(std::chrono::milliseconds timeout,
                                             const std::string& with_guard = "") {
        // Hides the body again, then watches for the `ready` class. Only the first time it lands
        // is recorded, as milliseconds since `__t0`. The start time is taken after the observer is
        // attached, so no change is missed.
        eval(
            "(function () { document.body.classList.remove('ready'); window.__tReady = null;"
            " var o = new MutationObserver(function () {"
            "   if (document.body.classList.contains('ready') && window.__tReady === null)"
            "     window.__tReady = performance.now() - window.__t0; });"
            " o.observe(document.body, {attributes: true}); window.__t0 = performance.now();"
            " return 0; })()");
        // The extra script runs in the same evaluation, so its timers start together with the
        // guard's.
        window_->evaluate_script(std::string(FOUC_GUARD_SCRIPT) + with_guard);
        std::optional<double> at;
        wait_for(
            [&] {
                const auto v = eval("window.__tReady");
                // The value reads "null" until the reveal, and after it the elapsed time in
                // milliseconds.
                if (v && *v != "null") at = std::stod(*v);
                return at.has_value();
            },
            timeout);
        return at;
    }

    static shell::Window* window_;
};

shell::Window* GuardWindow::window_ = nullptr;

TEST_F(GuardWindow, HeadHoldsStartUpStyleThenFacesThenTheLinks) {
    const auto count = eval("document.head.children.length");
    // The start-up style, the font-face style and the 47 stylesheet links.
    EXPECT_EQ(count, "49");
    // The start-up style stands first, exactly as given.
    EXPECT_EQ(eval("document.head.children[0].outerHTML === " + js_string(FOUC_STYLE)), "true");
    // The second child is a style element with no attributes, and the document holds exactly two
    // style elements.
    EXPECT_EQ(eval("[document.head.children[1].tagName, "
                   "document.head.children[1].attributes.length,"
                   " document.querySelectorAll('style').length]"),
              "[\"STYLE\",0,2]");
    // The expected face rules are taken from the same head builder the window used.
    const std::string faces = assets::DocHead({}).children()[0].children()[0].text_value();
    EXPECT_EQ(eval("document.head.children[1].textContent === " + js_string(faces)), "true");
    // Links begin after the two styles, at index 2. Each has only `rel` and `href`, and `href` is
    // the asset's served URL.
    for (std::size_t i = 0; i < assets::kStylesheets.size(); ++i) {
        const std::string at = "document.head.children[" + std::to_string(i + 2) + "]";
        EXPECT_EQ(
            eval("[" + at + ".tagName, " + at + ".getAttribute('rel'), " + at +
                 ".getAttribute('href'), " + at + ".attributes.length]"),
            "[\"LINK\",\"stylesheet\",\"" + *shell::asset_url(assets::kStylesheets[i]) + "\",2]")
            << i;
    }
}

TEST_F(GuardWindow, EveryStylesheetAndFontLoadsThroughTheScheme) {
    ASSERT_TRUE(wait_for(every_stylesheet_loaded, 5s));
    // Faces load when used: ask for every one, then read their states.
    window_->evaluate_script(
        "window.__fonts = null; Promise.all(["
        "'400 13px \"Space Mono\"', 'italic 400 13px \"Space Mono\"', '700 13px \"Space Mono\"',"
        " 'italic 700 13px \"Space Mono\"', '700 20px Tektur', '800 20px Tektur']"
        ".map(function (f) { return document.fonts.load(f); }))"
        ".then(function () { window.__fonts = 'done'; }, function () { window.__fonts = 'bad'; "
        "});");
    // Waits until the promise settles either way; whether it ended "done" is checked below.
    ASSERT_TRUE(wait_for([] { return eval("window.__fonts") != "null"; }, 5s));
    // Everything the page asked for was served: the page, 47 sheets and 6 fonts, no 404.
    const auto& served = window_->served_requests();
    // One request for the page, 47 for the sheets and 6 for the fonts.
    EXPECT_EQ(served.size(), 1u + 47u + 6u);
    for (const auto& r : served) {
        EXPECT_EQ(r.status, 200) << r.uri;
    }
    EXPECT_EQ(eval("window.__fonts"), "\"done\"");
    EXPECT_EQ(eval("(function () { var s = []; document.fonts.forEach(function (f) {"
                   " s.push(f.family.replace(/\"/g, '') + ' ' + f.style + ' ' + f.weight + ' ' +"
                   " f.status); }); return s; })()"),
              "[\"Space Mono normal 400 loaded\",\"Space Mono italic 400 loaded\","
              "\"Space Mono normal 700 loaded\",\"Space Mono italic 700 loaded\","
              "\"Tektur normal 700 loaded\",\"Tektur normal 800 loaded\"]");
    EXPECT_EQ(eval("[document.fonts.status, document.fonts.check('700 20px Tektur'),"
                   " document.fonts.check('400 13px \"Space Mono\"')]"),
              "[\"loaded\",true,true]");
    // The base look is applied: the frame fills the window on the dark background.
    EXPECT_EQ(eval("(function () { var a = document.querySelector('.app').getBoundingClientRect();"
                   " return [a.width, a.height, getComputedStyle(document.body).backgroundColor,"
                   " getComputedStyle(document.body).fontFamily]; })()"),
              "[600,700,\"rgb(5, 5, 5)\",\"\\\"Space Mono\\\", ui-monospace, monospace\"]");
}

// Fonts and sheets are settled first, so only the guard's tick count can delay the reveal.
TEST_F(GuardWindow, RevealsNoSoonerThanTheThirdTick) {
    ASSERT_TRUE(wait_for(
        [] {
            return eval(
                       "document.fonts.status === 'loaded' && Array.prototype.every.call("
                       "document.querySelectorAll('link[rel=\"stylesheet\"]'),"
                       " function (l) { return l.sheet !== null; })") == "true";
        },
        5s));
    const auto at = reveal_time(2500ms);
    ASSERT_TRUE(at) << "not revealed by the settled path";
    // The lower bound is the earliest time of the third tick. The upper bound rules out a reveal
    // left to the 3 s fallback.
    EXPECT_GE(*at, 99.0);
    EXPECT_LT(*at, 1000.0);
    EXPECT_EQ(eval("document.body.className"), "\"ready\"");
}

TEST_F(GuardWindow, LinkAddedBetweenTicksDelaysTheReveal) {
    ASSERT_TRUE(wait_for([] { return eval("document.fonts.status") == "\"loaded\""; }, 5s));
    // Between the second and the third tick a 48th link appears: the count must hold still on
    // two more ticks first, so the reveal moves from the third tick to the fifth at the earliest.
    const std::string late_link =
        "setTimeout(function () { var l = document.createElement('link'); l.rel = 'stylesheet';"
        " l.id = 'late'; l.href = " +
        js_string(*shell::asset_url("global.css")) + "; document.head.appendChild(l); }, 75);";
    // The late link is added 75 ms after the guard starts, between its second and third tick.
    const auto at = reveal_time(2500ms, late_link);
    ASSERT_TRUE(at);
    EXPECT_GE(*at, 195.0);
    EXPECT_LT(*at, 1500.0);
    // The late link is still in place when the reveal happens.
    EXPECT_EQ(eval("document.querySelectorAll('link[rel=\"stylesheet\"]').length"), "48");
    // Removed so later tests see 47 links again.
    eval("document.getElementById('late').remove()");
}

TEST_F(GuardWindow, RevealFadesIn) {
    // The reveal must land before the transition values are read.
    ASSERT_TRUE(reveal_time(4000ms));
    EXPECT_EQ(eval("[getComputedStyle(document.body).transitionDuration,"
                   " getComputedStyle(document.body).transitionProperty,"
                   " getComputedStyle(document.body).transitionTimingFunction]"),
              "[\"0.2s\",\"opacity\",\"ease\"]");
}

// The host is unreachable, so the new link's `sheet` stays null and the settled path never fires.
TEST_F(GuardWindow, FallbackRevealsWhenAStylesheetNeverLoads) {
    eval(
        "(function () { var l = document.createElement('link'); l.rel = 'stylesheet';"
        " l.href = 'https://example.invalid/never.css'; l.id = 'missing';"
        " document.head.appendChild(l); return 0; })()");
    const auto at = reveal_time(5000ms);
    ASSERT_TRUE(at) << "not revealed by the fallback";
    // The window brackets the 3 s fallback.
    EXPECT_GE(*at, 2950.0);
    EXPECT_LT(*at, 3600.0);
    EXPECT_EQ(eval("document.getElementById('missing').sheet"), "null");
    EXPECT_EQ(eval("document.body.className"), "\"ready\"");
    // Removed so later tests again see only stylesheets that loaded.
    eval("document.getElementById('missing').remove()");
}

// Wraps `requestAnimationFrame` to count the frames the guard asks for, and records which frame
// first ends with the class set.
TEST_F(GuardWindow, RevealLandsInTheSecondFrameAfterTheDecisionAndOnlyOnce) {
    ASSERT_TRUE(wait_for([] { return eval("document.fonts.status") == "\"loaded\""; }, 5s));
    // Count the frames the guard asks for, and where the class stands when each one ends.
    eval(
        "(function () { window.__raf = window.requestAnimationFrame; window.__frames = 0;"
        " window.__framesAtReady = null;"
        " window.requestAnimationFrame = function (cb) { return window.__raf.call(window,"
        "   function (t) { window.__frames += 1; cb(t);"
        "     if (window.__framesAtReady === null &&"
        "         document.body.classList.contains('ready'))"
        "       window.__framesAtReady = window.__frames; }); }; return 0; })()");
    const auto at = reveal_time(2500ms);
    // Restored before the assertions, so a failure does not leave the wrapper in place.
    eval("window.requestAnimationFrame = window.__raf");
    ASSERT_TRUE(at);
    EXPECT_LT(*at, 1000.0);
    // The guard asked for two frames, and the class was first found set when the second one ended.
    EXPECT_EQ(eval("[window.__frames, window.__framesAtReady]"), "[2,2]");
    // The fallback comes later and finds the page revealed: the class attribute stays untouched.
    eval(
        "(function () { window.__classWrites = 0; new MutationObserver(function (records) {"
        " window.__classWrites += records.length; }).observe(document.body,"
        " {attributes: true, attributeFilter: ['class']}); return 0; })()");
    // A predicate that never holds just runs the main loop. Ending 3300 ms after the guard
    // started, it passes the 3 s fallback; `*at` is under 1000, so the wait is positive.
    wait_for([] { return false; }, std::chrono::milliseconds(3300 - static_cast<int>(*at)));
    // No class write after the reveal shows the fallback left the revealed page alone.
    EXPECT_EQ(eval("[document.body.className, window.__classWrites, window.__frames]"),
              "[\"ready\",0,2]");
}

TEST_F(GuardWindow, FontsCountAsIdleWithoutTheFontInterface) {
    ASSERT_TRUE(wait_for(every_stylesheet_loaded, 5s));
    // An own property set to undefined hides the real font interface.
    eval("Object.defineProperty(document, 'fonts', {value: undefined, configurable: true})");
    const auto at = reveal_time(2500ms);
    // Deleting the own property brings the interface back, which is checked below.
    eval("delete document.fonts");
    ASSERT_TRUE(at) << "not revealed by the settled path";
    EXPECT_GE(*at, 99.0);
    EXPECT_LT(*at, 1000.0);
    EXPECT_EQ(eval("typeof document.fonts"), "\"object\"");
}

}  // namespace
}  // namespace plinthora::fouc

// The real window under Xvfb: its settings, its colour before the page shows, the page bridge
// (events, stop marks, disabled controls, controlled inputs), the app scheme and the page's
// confinement. One window serves every case.
#include "shell/asset_manifest.hpp"
#include "shell/window.hpp"
#include "support/becomes.hpp"
#include "support/main_loop.hpp"
#include "support/window.hpp"

#include <glib.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plinthora::shell {
namespace {

// This is handed to the window's settings at open. While its opacity rule applies, committed
// content stays invisible, and the capture test sees only the window's own background.
constexpr std::string_view kHiddenBody = "<style>body { opacity: 0; }</style>";

using testing::becomes;
using testing::pump_for;
using testing::wait_for;

// One window serves the whole suite: it is opened in SetUpTestSuite and deleted in
// TearDownTestSuite. Tests share the page, so each commit replaces the markup of the test before
// it.
class ShellWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // release() moves the window into a raw static pointer. It then outlives every test and is
        // freed only in TearDownTestSuite.
        window_ = Window::open(testing::window_settings("Shell test", std::string(kHiddenBody)))
                      .release();
        // When no window can be opened, the suite's setup fails here and its tests do not run
        // against a window.
        ASSERT_NE(window_, nullptr) << "no display";
        // Queued before the page has loaded: runs once it has.
        window_->evaluate_script(
            "window.__early = document.readyState;"
            "document.addEventListener('mousemove', function (e) {"
            " window.__pointer = [e.clientX, e.clientY]; }, true);");
        // The receiver is set once for the suite; a test that swaps it must put this same pusher
        // back.
        window_->set_event_receiver([](const PageEvent& e) { events_.push_back(e); });
        // The first load may be slow on a virtual display, so the wait allows up to 20 seconds.
        ASSERT_TRUE(wait_for([] { return window_->page_loaded(); }, std::chrono::seconds(20)));
    }

    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
    }

    // Each test counts its events from zero; an event from an earlier test never shows up here.
    void SetUp() override { events_.clear(); }

    // The answer is the page's value as JSON text, so strings come back quoted, e.g.
    // "\"complete\"".
    static std::optional<std::string> eval(const std::string& expression) {
        return testing::evaluate(*window_, expression);
    }

    // Where the page last saw the pointer.
    static std::optional<std::string> eval_pointer() { return eval("window.__pointer || null"); }

    // Moves the real pointer to (x, y) of the page, raising the window first: windows of test
    // programs running beside this one may lie above it on the shared display.
    static bool point_at(Window& window, int x, int y) {
        // Builds the JSON form that eval_pointer returns, e.g. "[100,10]" for (100, 10). A match
        // proves the page saw the pointer at that exact point.
        std::string target(1, '[');
        target.append(std::to_string(x)).append(1, ',').append(std::to_string(y)).append(1, ']');
        // Each try pumps about 50 ms, so twenty tries give roughly a second before giving up.
        for (int attempt = 0; attempt < 20; ++attempt) {
            window.raise();
            pump_for(std::chrono::milliseconds(20));
            // The page point becomes a screen point by adding the window's origin, which is read
            // again on every try.
            const WindowFacts at = window.facts();
            const std::string cmd =
                "xdotool mousemove " + std::to_string(at.x + x) + " " + std::to_string(at.y + y);
            // When xdotool itself fails, the pointer cannot be moved at all, so retrying would not
            // help.
            if (std::system(cmd.c_str()) != 0) {
                return false;
            }
            pump_for(std::chrono::milliseconds(30));
            // This succeeds only once the capture-phase mousemove listener, installed in
            // SetUpTestSuite, reports the exact point.
            if (eval_pointer() == target) {
                return true;
            }
        }
        return false;
    }

    // Every commit in this suite passes an empty head.
    static void commit(const std::string& body) {
        window_->commit("", body);
        // The commit runs before any later script: one round trip is enough.
        eval("1");
    }

    // Events arrive asynchronously from the page. Callers that need an exact count pump a little
    // longer and then check the size.
    static bool wait_for_events(std::size_t count) {
        return wait_for([&] { return events_.size() >= count; }, std::chrono::seconds(5));
    }

    // Both fields are static because SetUpTestSuite and the lambdas used as event receivers cannot
    // reach a fixture instance.
    static Window* window_;
    static std::vector<PageEvent> events_;
};

Window* ShellWindow::window_ = nullptr;
std::vector<PageEvent> ShellWindow::events_;

// Checks the facts of the suite's window, which was opened through testing::window_settings with
// the title "Shell test".
TEST_F(ShellWindow, HasTheRequestedSettings) {
    const WindowFacts facts = window_->facts();
    EXPECT_EQ(facts.title, "Shell test");
    EXPECT_EQ(facts.width, 600);
    EXPECT_EQ(facts.height, 700);
    EXPECT_FALSE(facts.resizable);
    EXPECT_FALSE(facts.decorated);
    EXPECT_FALSE(facts.has_icon);  // opened without one, and open all the same
    EXPECT_TRUE(facts.visible);
    EXPECT_FALSE(window_->is_fullscreen());
}

TEST_F(ShellWindow, ShowsItsBackgroundWhileTheBodyIsTransparent) {
    // This is a fixed, full-window red div. If the body were visible, the sampled pixels would be
    // red.
    commit("<div style=\"position:fixed;inset:0;background:#ff0000\">hidden</div>");
    pump_for(std::chrono::milliseconds(300));
    const auto shot = window_->capture();
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width, 600);
    ASSERT_EQ(shot->height, 700);
    // Samples the corners and the centre; each must be the opaque background (5, 5, 5, 255).
    for (const auto& [x, y] : {std::pair{0, 0}, {300, 350}, {599, 699}, {10, 690}}) {
        EXPECT_EQ(shot->pixel(x, y), (Rgba{5, 5, 5, 255})) << x << "," << y;
    }
}

TEST_F(ShellWindow, RunsScriptsQueuedBeforeTheLoad) {
    // The script queued before the load runs only after it, so it sees readyState "complete",
    // quoted as JSON.
    EXPECT_EQ(eval("window.__early"), "\"complete\"");
}

TEST_F(ShellWindow, DelegatesClicksFromTheTargetUp) {
    commit(
        "<div id=\"outer\" data-pl-click=\"1\"><div id=\"mid\" data-pl-click=\"2\">"
        "<span id=\"leaf\">x</span></div></div>");
    // The leaf span has no handler of its own. Handlers are gathered walking up from the target,
    // so the inner id 2 comes before the outer id 1.
    eval("document.getElementById('leaf').click()");
    ASSERT_TRUE(wait_for_events(2));
    EXPECT_EQ(events_[0], (PageEvent{2, EventType::Click, ""}));
    EXPECT_EQ(events_[1], (PageEvent{1, EventType::Click, ""}));
}

TEST_F(ShellWindow, StopMarkEndsTheWalkAfterItsElement) {
    commit(
        "<div data-pl-click=\"10\" data-pl-mousedown=\"11\">"
        "<div data-pl-stop-click data-pl-stop-mousedown data-pl-click=\"12\">"
        "<span id=\"inner\">x</span></div><span id=\"outside\">y</span></div>");
    // Both events start inside the element marked to stop, so click posts 12 and stops before 10,
    // and mousedown posts nothing because 11 lies beyond the stop. The outside span's click then
    // posts 10.
    eval(
        "(function(){ var e = document.getElementById('inner'); e.click();"
        " e.dispatchEvent(new MouseEvent('mousedown', {bubbles: true})); })()");
    eval("document.getElementById('outside').click()");
    ASSERT_TRUE(wait_for_events(2));
    // The extra pumping gives any stray event time to arrive before the exact count is checked.
    pump_for(std::chrono::milliseconds(100));
    ASSERT_EQ(events_.size(), 2u);
    EXPECT_EQ(events_[0], (PageEvent{12, EventType::Click, ""}));
    EXPECT_EQ(events_[1], (PageEvent{10, EventType::Click, ""}));
}

TEST_F(ShellWindow, RealMouseClickReachesHandlerButNotThroughDisabledButton) {
    commit(
        "<button id=\"on\" data-pl-click=\"20\" "
        "style=\"position:fixed;left:0;top:0;width:100px;height:50px\">on</button>"
        "<div data-pl-click=\"21\"><button id=\"off\" disabled data-pl-click=\"22\" "
        "style=\"position:fixed;left:200px;top:0;width:100px;height:50px\">"
        "<span id=\"off-label\">off</span></button></div>");
    const auto click_at = [&](int x, int y) {
        ASSERT_TRUE(point_at(*window_, x, y));
        ASSERT_EQ(std::system("xdotool click 1"), 0);
    };
    // The disabled button spans x 200 to 300, so (250, 25) lands on it, while (50, 25) lands on
    // the enabled button at x 0 to 100.
    click_at(250, 25);  // the disabled button
    click_at(50, 25);
    ASSERT_TRUE(wait_for_events(1));
    pump_for(std::chrono::milliseconds(150));
    // Neither 22 nor its parent's 21 may be posted for the press on the disabled button.
    ASSERT_EQ(events_.size(), 1u);  // nothing from the disabled button or its parent
    EXPECT_EQ(events_[0], (PageEvent{20, EventType::Click, ""}));

    // A synthetic click inside the disabled button posts nothing either.
    events_.clear();
    // This click is dispatched from the label inside the disabled button and bubbles through it.
    // The bridge must still post neither 22 nor 21.
    eval(
        "document.getElementById('off-label').dispatchEvent("
        "new MouseEvent('click', {bubbles: true}))");
    pump_for(std::chrono::milliseconds(150));
    EXPECT_TRUE(events_.empty());
}

TEST_F(ShellWindow, PrimaryPressOnAMoveHandleMovesTheWindow) {
    commit(
        "<div id=\"bar\" data-pl-mousedown=\"40\" "
        "style=\"position:fixed;left:0;top:0;width:600px;height:36px\">bar</div>");
    // Swaps the receiver so that a mousedown on the bar (id 40) starts a window move; the suite's
    // receiver is put back at the end of the test.
    window_->set_event_receiver([](const PageEvent& e) {
        events_.push_back(e);
        if (e.id == 40) window_->start_move();
    });
    // Presses the given button at page point (100, 10), waits for its mousedown event, then moves
    // in five equal steps and releases. For (40, 30) the steps reach +8, +16, +24, +32, +40 across
    // and +6 up to +30 down.
    const auto drag = [](int button, int dx, int dy) {
        ASSERT_TRUE(point_at(*window_, 100, 10));
        const WindowFacts at = window_->facts();
        ASSERT_EQ(std::system(("xdotool mousedown " + std::to_string(button)).c_str()), 0);
        // The handler, and so start_move, must have run before the pointer starts moving.
        ASSERT_TRUE(wait_for([] { return !events_.empty(); }, std::chrono::seconds(5)));
        pump_for(std::chrono::milliseconds(100));
        for (int step = 1; step <= 5; ++step) {
            const std::string move = "xdotool mousemove " +
                                     std::to_string(at.x + 100 + dx * step / 5) + " " +
                                     std::to_string(at.y + 10 + dy * step / 5);
            ASSERT_EQ(std::system(move.c_str()), 0);
            pump_for(std::chrono::milliseconds(30));
        }
        ASSERT_EQ(std::system(("xdotool mouseup " + std::to_string(button)).c_str()), 0);
    };
    const auto origin = [] {
        const WindowFacts facts = window_->facts();
        return std::pair{facts.x, facts.y};
    };
    // The origin is taken once, before both drags. After the secondary-button drag the window must
    // still be there.
    const auto before = origin();
    // A secondary press never moves the window: its handler has run before the pointer moved.
    drag(3, 40, 30);
    EXPECT_EQ(origin(), before);
    events_.clear();
    drag(1, 40, 30);
    // The primary drag must shift the window by exactly the drag: 40 right and 30 down.
    EXPECT_TRUE(becomes(origin, std::pair{before.first + 40, before.second + 30}));
    window_->set_event_receiver([](const PageEvent& e) { events_.push_back(e); });
}

TEST_F(ShellWindow, AnImageThatFailsToLoadStaysMarkedWhileItsAddressStays) {
    // Port 9 refuses at once: the portrait cannot load.
    const std::string broken = "<img id=\"i\" src=\"https://127.0.0.1:9/face.png\">";
    // The image points at a port that refuses connections, so it fails to load, and the page marks
    // it with data-pl-broken.
    commit(broken + "<p>1</p>");
    ASSERT_TRUE(wait_for(
        [] {
            return eval("document.getElementById('i').hasAttribute('data-pl-broken')") == "true";
        },
        std::chrono::seconds(5)));
    // This commit changes only the paragraph and keeps the same img and src, so the broken mark
    // must survive the patch.
    commit(broken + "<p>2</p>");
    EXPECT_EQ(eval("document.getElementById('i').hasAttribute('data-pl-broken')"), "true");
    // With a new src, the test checks only that the new address and the new text reach the page.
    commit("<img id=\"i\" src=\"https://127.0.0.1:9/other.png\"><p>3</p>");
    EXPECT_EQ(eval("[document.getElementById('i').getAttribute('src'),"
                   " document.querySelector('p').textContent]"),
              "[\"https://127.0.0.1:9/other.png\",\"3\"]");
}

TEST_F(ShellWindow, InputEventsCarryTheWholeValue) {
    commit("<input id=\"field\" data-pl-input=\"30\">");
    eval(
        "(function(){ var f = document.getElementById('field'); f.value = 'h\\u00e9 \"x\"';"
        " f.dispatchEvent(new Event('input', {bubbles: true})); })()");
    ASSERT_TRUE(wait_for_events(1));
    EXPECT_EQ(events_[0], (PageEvent{30, EventType::Input, "h\xc3\xa9 \"x\""}));
}

// Focus and the caret at 1 must survive a commit whose value equals the field's current value. A
// commit with a different value does replace the value.
TEST_F(ShellWindow, ControlledInputKeepsCaretWhileValueEqualsState) {
    commit("<input id=\"c\" value=\"abc\">");
    eval(
        "(function(){ var f = document.getElementById('c'); f.focus(); f.setSelectionRange(1, 1);"
        " })()");
    // Only the paragraph changes here, so the focused input is left as it is.
    commit("<input id=\"c\" value=\"abc\"><p>changed</p>");
    EXPECT_EQ(eval("[document.getElementById('c').value, "
                   "document.getElementById('c').selectionStart, "
                   "document.activeElement.id]"),
              "[\"abc\",1,\"c\"]");
    commit("<input id=\"c\" value=\"xyz\">");
    EXPECT_EQ(eval("document.getElementById('c').value"), "\"xyz\"");
}

TEST_F(ShellWindow, CommitsPatchInPlace) {
    commit("<div id=\"keep\">one</div>");
    eval("document.getElementById('keep').__mark = 7");
    // The expando __mark must survive, which proves the node was patched rather than rebuilt. The
    // escaped &lt;new&gt; must show as literal text.
    commit("<div id=\"keep\">two</div><b>&lt;new&gt;</b>");
    EXPECT_EQ(eval("[document.getElementById('keep').__mark, document.body.innerText]"),
              "[7,\"two\\n<new>\"]");
}

TEST_F(ShellWindow, SchemeServesDeclaredAssetsAndAnswersOthersWith404) {
    // asset_url gives the served address of a declared asset. Only that address may load.
    const auto icon = asset_url("icons/roles/top.png");
    ASSERT_TRUE(icon);
    const std::vector<std::string> urls = {
        *icon,
        "app://local/icons/roles/top.png",  // the declared path, not the served name
        "app://local/nothing-0000000000000000.png",
        "app://local/../../../../etc/passwd",
        "app://local/%2e%2e/%2e%2e/etc/passwd",
        "app://local/icons/..%2f..%2f..%2fetc%2fpasswd",
        "app://local//etc/passwd",
        "app://local/" + std::string(icon->substr(kAppOrigin.size())) + "?x=1",
    };
    // Builds a JavaScript list of quoted URLs, e.g. 'a','b','c'.
    std::string list;
    for (const auto& u : urls) {
        list += (list.empty() ? "'" : ",'") + u + "'";
    }
    // Each probe starts as pending, and an image's load or error handler settles it.
    eval("window.__probe = [" + list +
         "].map(function (u) { var r = {state: 'pending'}; var i = new Image();"
         " i.onload = function () { r.state = 'loaded'; };"
         " i.onerror = function () { r.state = 'failed'; }; i.src = u; return r; })");
    ASSERT_TRUE(wait_for(
        [&] {
            return eval("window.__probe.every(function (r) { return r.state !== 'pending'; })") ==
                   "true";
        },
        std::chrono::seconds(5)));
    // The expected list is one "loaded" for the served asset, then one "failed" for each of the
    // other URLs.
    std::string expected = "[\"loaded\"";
    for (std::size_t i = 1; i < urls.size(); ++i) {
        expected += ",\"failed\"";
    }
    expected += "]";
    EXPECT_EQ(eval("window.__probe.map(function (r) { return r.state; })"), expected);
}

TEST_F(ShellWindow, PageCannotRunInlineScriptsOrLeave) {
    // The page's own policy reports what it blocks: an inline handler and an image over plain
    // http. Without the policy nothing is reported and the handler runs.
    eval(
        "window.__violations = [], document.addEventListener('securitypolicyviolation',"
        " function (e) { window.__violations.push(e.effectiveDirective); })");
    // Three attempts are made: an inline onerror on an image that fails, an image over plain http,
    // and a link that opens a new window.
    commit(
        "<img src=\"app://local/none.png\" onerror=\"window.__leak = 1\">"
        "<img src=\"http://127.0.0.1:9/plain.png\">"
        "<a id=\"away\" href=\"https://example.com/\" target=\"_blank\">away</a>");
    ASSERT_TRUE(wait_for(
        [&] {
            return eval(
                       "window.__violations.some(function (d) {"
                       " return d.indexOf('script-src') === 0; }) &&"
                       " window.__violations.indexOf('img-src') >= 0") == "true";
        },
        std::chrono::seconds(5)))
        << eval("window.__violations").value_or("");
    // Three ways to leave are tried: the link, window.open and assigning to location.
    eval("document.getElementById('away').click()");
    eval("window.__opened = String(window.open('https://example.com/'))");
    eval("location.href = 'https://example.com/'");
    pump_for(std::chrono::milliseconds(400));
    EXPECT_EQ(eval("[typeof window.__leak, location.href, window.__opened]"),
              "[\"undefined\",\"app://local/\",\"null\"]");
}

// Shown popup windows of this program: a context menu would be one.
int visible_popups() {
    int count = 0;
    // The list GTK returns is freed below; the windows in it are only read, not owned.
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w != nullptr; w = w->next) {
        auto* window = GTK_WINDOW(w->data);
        if (gtk_window_get_window_type(window) == GTK_WINDOW_POPUP &&
            gtk_widget_get_visible(GTK_WIDGET(window))) {
            ++count;
        }
    }
    g_list_free(windows);
    return count;
}

// A right click on text at page point (50, 20) must leave no shown popup behind.
TEST_F(ShellWindow, RightClickOpensNoMenu) {
    commit(
        "<p id=\"words\" style=\"position:fixed;left:0;top:0;width:300px;height:100px\">"
        "some words</p>");
    ASSERT_EQ(visible_popups(), 0);
    ASSERT_TRUE(point_at(*window_, 50, 20));
    ASSERT_EQ(std::system("xdotool click 3"), 0);
    pump_for(std::chrono::milliseconds(400));
    EXPECT_EQ(visible_popups(), 0);
}

// The page's process, under the sandbox's wrappers among this program's descendants.
std::vector<int> web_processes(int pid) {
    // Reads every thread's children file under /proc and recurses into each child. Processes under
    // intermediate wrappers are therefore found too. Errors from the directory iterator are
    // ignored, and what was gathered so far is returned.
    std::vector<int> found;
    std::error_code ec;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream children(task.path() / "children");
        int child = 0;
        // Reading stops at the end of the file or at the first entry that is not a number.
        while (children >> child) {
            std::ifstream cmdline("/proc/" + std::to_string(child) + "/cmdline");
            std::string first;
            std::getline(cmdline, first, '\0');
            // The first NUL-terminated field of cmdline is the program path.
            if (first.ends_with("/WebKitWebProcess")) found.push_back(child);
            for (const int deeper : web_processes(child)) found.push_back(deeper);
        }
    }
    return found;
}

// After the kill the page reloads: a fresh window object has no __before, yet the body is restored
// from the last commit. The script given to evaluate_script is applied again, which sets
// dataset.scripted to 'yes'.
TEST_F(ShellWindow, PageComesBackAfterItsProcessDies) {
    commit("<p id=\"kept\">still here</p>");
    window_->evaluate_script("document.body.dataset.scripted = 'yes';");
    eval("window.__before = 1");
    const auto victims = web_processes(static_cast<int>(getpid()));
    ASSERT_FALSE(victims.empty());
    for (const int pid : victims) {
        ::kill(pid, SIGKILL);
    }
    ASSERT_TRUE(wait_for(
        [] {
            // Expects the page to come back within 20 seconds.
            return eval(
                       "[typeof window.__before, document.body.innerHTML,"
                       " document.body.dataset.scripted]") ==
                   "[\"undefined\",\"<p id=\\\"kept\\\">still here</p>\",\"yes\"]";
        },
        std::chrono::seconds(20)));
    EXPECT_EQ(eval("location.href"), "\"app://local/\"");
}

// The replacement process is killed after it has asked for the page but before the page loads. In
// the end the body is back, and the script has run exactly once in the page that finally loaded.
TEST_F(ShellWindow, PageThatDiesAgainWhileLoadingRunsEachScriptOnce) {
    commit("<p id=\"again\">back</p>");
    window_->evaluate_script("window.__runs = (window.__runs || 0) + 1;");
    eval("1");
    const auto first = web_processes(static_cast<int>(getpid()));
    ASSERT_FALSE(first.empty());
    for (const int pid : first) {
        ::kill(pid, SIGKILL);
    }
    // Kill the page's next process too once it has asked for the page, before it has loaded.
    const std::size_t answered = window_->served_requests().size();
    ASSERT_TRUE(wait_for(
        [&] {
            const auto& served = window_->served_requests();
            // The search starts at the index taken above and looks for a request for the app's
            // origin itself.
            return std::any_of(served.begin() + static_cast<std::ptrdiff_t>(answered), served.end(),
                               [](const ServedRequest& r) { return r.uri == kAppOrigin; });
        },
        std::chrono::seconds(10)));
    std::vector<int> second;
    for (const int pid : web_processes(static_cast<int>(getpid()))) {
        // Pids not seen in the first kill belong to the new process.
        if (std::find(first.begin(), first.end(), pid) == first.end()) {
            second.push_back(pid);
        }
    }
    ASSERT_FALSE(second.empty());
    // Confirms that the second kill lands while the page is still loading.
    ASSERT_FALSE(window_->page_loaded());
    for (const int pid : second) {
        ::kill(pid, SIGKILL);
    }
    ASSERT_TRUE(wait_for(
        [] {
            // __runs must be exactly 1; 2 would mean the script ran in the page that died as well
            // as in the one that loaded.
            return eval("[document.body.innerHTML, window.__runs]") ==
                   "[\"<p id=\\\"again\\\">back</p>\",1]";
        },
        std::chrono::seconds(20)))
        << eval("[document.body.innerHTML, window.__runs]").value_or("no answer");
}

}  // namespace
}  // namespace plinthora::shell

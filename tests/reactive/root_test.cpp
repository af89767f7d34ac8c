// The render side: coalesced renders, subscriptions per render, memoized components, stable
// handlers, events from the page, effects and the start of tasks after a commit.
#include "reactive/root.hpp"

#include "html/query.hpp"
#include "html/serialize.hpp"
#include "reactive/component.hpp"
#include "reactive/handler.hpp"
#include "reactive/runtime.hpp"
#include "reactive/signal.hpp"
#include "support/main_loop.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plinthora::reactive {
namespace {

using html::Element;
using html::Event;
using html::Node;
using testing::pump_main_loop;
using testing::wait_for;

// A root over a render function, recording every commit.
struct Harness {
    // Declared before root, so on destruction it outlives the root.
    Runtime runtime;
    // Every tree the root commits, in order; a render that throws adds nothing.
    std::vector<Node> commits;
    std::unique_ptr<Root> root;

    // The commit callback captures this, so commits fills as the root commits; construction itself
    // renders nothing.
    explicit Harness(Root::RenderFn render)
        : root(std::make_unique<Root>(runtime, std::move(render),
                                      [this](const Node& tree) { commits.push_back(tree); })) {}

    // Lets every due render happen.
    void settle() { pump_main_loop(); }
    // Requires at least one commit, since back() on an empty vector is undefined.
    const Node& last() const { return commits.back(); }
    std::size_t renders() const { return root->render_count(); }
};

// Renders are counted, not values: any write to a signal read by the last render schedules one
// render for the next main-loop turn.
TEST(Root, RendersOnceAtStartAndOnceForSeveralWritesAlsoOfEqualValues) {
    const Signal<int> count(1);
    Harness h([count] { return Node(Element("p").text(std::to_string(count.get()))); });
    // The first render waits for the main loop.
    EXPECT_EQ(h.renders(), 0u);
    h.settle();
    ASSERT_EQ(h.commits.size(), 1u);
    EXPECT_EQ(html::serialize(h.last()), "<p>1</p>");

    count.set(1);  // equal value: still a render
    h.settle();
    EXPECT_EQ(h.renders(), 2u);

    count.set(2);
    // Two writes before settling still give one render, which shows the last value: 2 renders
    // become 3, not 4.
    count.set(3);
    EXPECT_TRUE(h.root->render_due());
    h.settle();
    EXPECT_EQ(h.renders(), 3u);
    EXPECT_EQ(html::serialize(h.last()), "<p>3</p>");

    // No render read this signal, so it has no subscription and its write leaves the count at 3.
    const Signal<int> unread(0);
    unread.set(1);
    h.settle();
    EXPECT_EQ(h.renders(), 3u);
}

// Subscriptions are rebuilt from the reads of each render, so a signal drops out once the branch
// reading it stops running.
TEST(Root, AValueReadInOneBranchSubscribesOnlyWhileThatBranchRuns) {
    const Signal<bool> on_login(true);
    const Signal<bool> signing_in(false);
    const Signal<int> page(0);
    Harness h([=] {
        if (on_login.get()) return Node(Element("p").text(signing_in.get() ? "busy" : "idle"));
        return Node(Element("p").text("page " + std::to_string(page.get())));
    });
    h.settle();
    signing_in.set(true);
    h.settle();
    EXPECT_EQ(h.renders(), 2u);
    EXPECT_EQ(html::text_content(h.last()), "busy");

    on_login.set(false);
    h.settle();
    EXPECT_EQ(h.renders(), 3u);
    signing_in.set(false);  // no longer read: no render
    h.settle();
    EXPECT_EQ(h.renders(), 3u);
    page.set(2);
    h.settle();
    // page was not read in the first two renders, yet its write renders now because the third
    // render read it.
    EXPECT_EQ(h.renders(), 4u);
    EXPECT_EQ(html::text_content(h.last()), "page 2");
}

// ---- memoized components ----

struct BadgeProps {
    std::string label;
    int count = 0;
    Handler<> on_click;
    StopPropagation stop;
    // Defaulted equality compares every field, the handler included, so the badge is skipped only
    // if on_click compares equal across renders.
    bool operator==(const BadgeProps&) const = default;
};

// Counts calls of badge within a test, which shows whether component skipped the child.
int badge_renders = 0;  // NOLINT: a test probe, reset by each test

// Binds Click to the handler id from props and marks MouseDown as stopped, so tests can read both
// back from the committed tree.
Node badge(const BadgeProps& props) {
    ++badge_renders;
    return Element("button")
        .cls("badge")
        .on(Event::Click, props.on_click.id())
        .stop(Event::MouseDown)
        .text(props.label + ":" + std::to_string(props.count));
}

// With equal props the parent's render reuses the badge, and a handler made again in each render
// keeps one id.
TEST(Component, EqualPropsSkipTheChildAChangedFieldRendersItAndAHandlerKeepsItsIdentity) {
    badge_renders = 0;
    const Signal<int> tick(0);
    const Signal<int> count(0);
    int clicks = 0;
    Harness h([&clicks, tick, count] {
        (void)tick.get();
        // Made anew at every render, with a fresh closure: same handler, same id.
        const auto on_click = handler([&clicks] { ++clicks; });
        return Node(Element("div").child(
            component(badge, BadgeProps{"a", count.get(), on_click, StopPropagation{}})));
    });
    h.settle();
    EXPECT_EQ(badge_renders, 1);
    const auto first_id =
        html::handler_id(html::find_by_class(h.last(), "badge").at(0), Event::Click);
    ASSERT_TRUE(first_id);

    tick.set(1);  // the root renders again; the badge's props are equal
    h.settle();
    EXPECT_EQ(h.renders(), 2u);
    // Still 1: the root rendered, but badge was not called.
    EXPECT_EQ(badge_renders, 1);

    count.set(5);
    h.settle();
    // count changed the props, so badge runs again.
    EXPECT_EQ(badge_renders, 2);
    const auto button = html::find_by_class(h.last(), "badge").at(0);
    EXPECT_EQ(html::text_content(button), "a:5");
    // The badge rendered anew, yet its click handler id is the one from the first render.
    EXPECT_EQ(html::handler_id(button, Event::Click), first_id);
    EXPECT_TRUE(html::stops(button, Event::MouseDown));

    // The first id still reaches the handler made in the latest render, and dispatch returns true
    // once it ran.
    EXPECT_TRUE(h.root->dispatch(*first_id, "click", ""));
    EXPECT_EQ(clicks, 1);
}

// Badges are matched to earlier ones by position among siblings of one kind, so shrinking the list
// drops only the last one.
TEST(Component, SiblingsOfOneKindAreMatchedByPositionAndRemovedOnesLoseTheirHandlers) {
    badge_renders = 0;
    const Signal<int> shown(3);
    std::vector<int> clicked;
    Harness h([&clicked, shown] {
        std::vector<Node> badges;
        for (int i = 0; i < shown.get(); ++i) {
            // Each closure captures its own i, so a click records the index of its row.
            const auto on_click = handler([&clicked, i] { clicked.push_back(i); });
            badges.push_back(component(badge, BadgeProps{"b", i, on_click, {}}));
        }
        return Node(Element("div").children(std::move(badges)));
    });
    h.settle();
    EXPECT_EQ(badge_renders, 3);
    std::vector<HandlerId> ids;
    for (const auto& b : html::find_by_class(h.last(), "badge")) {
        ids.push_back(*html::handler_id(b, Event::Click));
    }
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_NE(ids[0], ids[1]);

    shown.set(2);
    h.settle();
    EXPECT_EQ(badge_renders, 3);  // the first two kept equal props
    EXPECT_TRUE(h.root->dispatch(ids[1], "click", ""));
    // The removed third badge's id no longer dispatches and its closure never runs, so clicked
    // holds only 1.
    EXPECT_FALSE(h.root->dispatch(ids[2], "click", ""));  // its component is gone
    EXPECT_EQ(clicked, (std::vector<int>{1}));

    shown.set(3);  // a new third badge: a new handler, never the old id
    h.settle();
    EXPECT_EQ(badge_renders, 4);
    const auto third = html::find_by_class(h.last(), "badge").at(2);
    // Re-adding at the same position builds a new component, so its id differs from the removed
    // one.
    EXPECT_NE(html::handler_id(third, Event::Click), ids[2]);
}

// A child that reads a value itself renders again on its write, even with equal props.
struct ReaderProps {
    // The same signal is passed on every render; only the child's own read makes it render again.
    Signal<std::string> source;
    bool operator==(const ReaderProps&) const = default;
};

Node reader(const ReaderProps& props) {
    return Element("i").text(props.source.get());
}

// The root reads nothing itself; the child's read of text alone subscribes, and its write still
// reaches the committed tree.
TEST(Component, AChildThatReadAValueRendersAgainWhenItIsWritten) {
    const Signal<std::string> text("x");
    Harness h([text] { return component(reader, ReaderProps{text}); });
    h.settle();
    text.set("y");
    h.settle();
    EXPECT_EQ(html::serialize(h.last()), "<i>y</i>");
}

// ---- events ----

TEST(Events, OnlyLiveHandlersOfKnownEventTypesAreCalled) {
    // Records each call in order: the input handler's payload, or the word click.
    std::vector<std::string> seen;
    const Signal<bool> show(true);
    Harness h([&seen, show] {
        if (!show.get()) return Node();
        const auto on_input = handler<std::string>([&seen](std::string v) { seen.push_back(v); });
        const auto on_click = handler([&seen] { seen.push_back("click"); });
        return Node(
            Element("input").on(Event::Input, on_input.id()).on(Event::Click, on_click.id()));
    });
    h.settle();
    const Node input = html::find_by_tag(h.last(), "input").at(0);
    const HandlerId input_id = *html::handler_id(input, Event::Input);
    const HandlerId click_id = *html::handler_id(input, Event::Click);

    // The payload string reaches the input handler unchanged.
    EXPECT_TRUE(h.root->dispatch(input_id, "input", "typed <text>"));
    // The event name mousedown is accepted for the click handler, which runs and ignores the
    // payload; dblclick is refused with false.
    EXPECT_TRUE(h.root->dispatch(click_id, "mousedown", "ignored"));
    EXPECT_FALSE(h.root->dispatch(click_id, "dblclick", ""));
    // Ids unknown to the root, 0 included, return false without calling anything.
    EXPECT_FALSE(h.root->dispatch(987654, "click", ""));
    EXPECT_FALSE(h.root->dispatch(0, "click", ""));
    EXPECT_EQ(seen, (std::vector<std::string>{"typed <text>", "click"}));

    // After the render without the input, both handlers are gone, so the late payload is never
    // recorded.
    show.set(false);
    h.settle();
    EXPECT_FALSE(h.root->dispatch(input_id, "input", "late"));
    EXPECT_EQ(seen.size(), 2u);
}

// A list component binds each row's click to the index-taking handler of its props.
struct TabsProps {
    std::vector<std::string> labels;
    // Called with the row index and part of the equality, so a handler that keeps its identity
    // keeps tabs memoized.
    Handler<unsigned> on_select;
    bool operator==(const TabsProps&) const = default;
};

Node tabs(const TabsProps& props) {
    std::vector<Node> buttons;
    for (unsigned i = 0; i < props.labels.size(); ++i) {
        // Each row's handler copies on_select and its index, so a click on row i calls it with i.
        const auto on_click = handler([select = props.on_select, i] { select(i); });
        buttons.push_back(Element("button").on(Event::Click, on_click.id()).text(props.labels[i]));
    }
    return Element("nav").children(std::move(buttons));
}

// A click reaches a row handler made inside tabs, which calls on_select, which writes selected and
// causes a root render.
TEST(Events, AnIndexHandlerIsReachedThroughTheComponentsOwnClickHandlers) {
    const Signal<unsigned> selected(0);
    Harness h([selected] {
        const auto on_select = handler<unsigned>([selected](unsigned i) { selected.set(i); });
        return Node(Element("main")
                        .text(std::to_string(selected.get()))
                        .child(component(tabs, TabsProps{{"a", "b", "c"}, on_select})));
    });
    h.settle();
    const auto buttons = html::find_by_tag(h.last(), "button");
    ASSERT_EQ(buttons.size(), 3u);
    const HandlerId third = *html::handler_id(buttons[2], Event::Click);
    // Clicking the third row calls select(2), and settle renders with selected at 2.
    EXPECT_TRUE(h.root->dispatch(third, "click", ""));
    h.settle();
    EXPECT_EQ(selected.peek(), 2u);
    // The tabs kept equal props, so their handlers and ids are the same after the render.
    EXPECT_EQ(html::handler_id(html::find_by_tag(h.last(), "button")[2], Event::Click), third);
    // The kept id still dispatches after the render.
    EXPECT_TRUE(h.root->dispatch(third, "click", ""));
}

// A handler made outside any render belongs to no component; it stays dispatchable only while a
// handle to it exists.
TEST(Events, AHandlerMadeOutsideARenderLivesAsLongAsItsHandles) {
    Harness h([] { return Node(); });
    int calls = 0;
    HandlerId id = 0;
    {
        const auto member = handler([&calls] { ++calls; });
        id = member.id();
        h.settle();
        EXPECT_TRUE(h.root->dispatch(id, "click", ""));
        // A direct call counts too, so calls reaches 2 with one dispatch.
        member();  // also callable from code
    }
    // Every handle went out of scope, so the id is dead.
    EXPECT_FALSE(h.root->dispatch(id, "click", ""));
    EXPECT_EQ(calls, 2);
}

TEST(Events, AThrowingHandlerDoesNotEscape) {
    Harness h([] { return Node(); });
    const auto bad = handler([] { throw std::runtime_error("x"); });
    // dispatch returns true because a live handler was found and called; its exception does not
    // reach the caller.
    EXPECT_TRUE(h.root->dispatch(bad.id(), "click", ""));
}

// ---- effects and tasks ----

Task<void> log_task(std::vector<std::string>& log, std::string name) {
    // Runs when the task starts, so its place in the log shows when the spawned task began.
    log.push_back(name);
    co_return;
}

// Effects and tasks registered during a render wait for that render's commit; effects run before
// tasks, and tasks keep their spawn order.
TEST(Root, TasksStartedByARenderStartAfterItsCommitInStartOrderAndAfterItsEffects) {
    std::vector<std::string> log;
    // Guards the registrations so they happen only once even if render runs again.
    bool first = true;
    Runtime runtime;
    Root root(
        runtime,
        [&] {
            if (first) {
                first = false;
                spawn(log_task(log, "task 1"));
                use_effect([&log] { log.push_back("effect"); });
                spawn(log_task(log, "task 2"));
            }
            log.push_back("render");
            return Node();
        },
        [&](const Node&) { log.push_back("commit"); });
    pump_main_loop();
    // render and commit come first, then the effect though it was registered between the two
    // spawns, then task 1 and task 2.
    EXPECT_EQ(log, (std::vector<std::string>{"render", "commit", "effect", "task 1", "task 2"}));
}

// An effect is tied to its place in the render and runs again only when a signal it read is
// written, not on every render.
TEST(Root, AnEffectRunsOnceUnlessAValueItReadIsWritten) {
    const Signal<int> watched(0);
    const Signal<int> other(0);
    std::vector<int> runs;
    Harness h([&runs, watched, other] {
        (void)other.get();
        // Reading watched inside the effect subscribes the effect, so its write reruns the effect.
        use_effect([&runs, watched] { runs.push_back(watched.get()); });
        use_effect([] {});  // a second effect on another line
        return Node();
    });
    h.settle();
    EXPECT_EQ(runs, (std::vector<int>{0}));
    other.set(1);
    h.settle();
    // other caused render 2, yet the effect did not run again.
    EXPECT_EQ(runs, (std::vector<int>{0}));
    watched.set(7);
    h.settle();
    EXPECT_EQ(runs, (std::vector<int>{0, 7}));
    // Three renders: the first, one for other, one for watched.
    EXPECT_EQ(h.renders(), 3u);
}

// A render that throws produces no commit; the root stays usable, and the next render that
// succeeds commits.
TEST(Root, AThrowingRenderSkipsItsCommitAndTheNextOneRecovers) {
    const Signal<bool> fail(false);
    Harness h([fail] {
        if (fail.get()) throw std::runtime_error("render");
        return Node(Element("p"));
    });
    h.settle();
    fail.set(true);
    h.settle();
    // Still one commit: the throwing render was dropped.
    EXPECT_EQ(h.commits.size(), 1u);
    fail.set(false);
    h.settle();
    EXPECT_EQ(h.commits.size(), 2u);
}

// ---- mount ----

struct CounterApp {
    // Read by render, so writes to it schedule renders of the mounted app.
    Signal<int> value{0};
    std::vector<std::string>& log;

    // Logs its creation and spawns a task, which, as the tests above show, waits for the first
    // commit.
    explicit CounterApp(std::vector<std::string>& l) : log(l) {
        log.push_back("created");
        spawn(log_task(log, "started"));
    }
    Node render() {
        log.push_back("render " + std::to_string(value.get()));
        return Element("b").text(std::to_string(value.get()));
    }
};

// mount defers the factory to the first render, so nothing is created before the main loop runs.
TEST(Root, MountBuildsTheAppInTheFirstRenderAndStartsItsTasksAfterIt) {
    Runtime runtime;
    std::vector<std::string> log;
    std::vector<std::string> pages;
    auto root = mount(
        runtime, [&](const Node& tree) { pages.push_back(html::serialize(tree)); },
        [&log] { return std::make_unique<CounterApp>(log); });
    EXPECT_TRUE(log.empty());
    pump_main_loop();
    // created, then the render of the new app, then the task spawned in its constructor, after the
    // commit.
    EXPECT_EQ(log, (std::vector<std::string>{"created", "render 0", "started"}));
    // One commit, holding the serialized first tree.
    EXPECT_EQ(pages, (std::vector<std::string>{"<b>0</b>"}));
}

}  // namespace
}  // namespace plinthora::reactive

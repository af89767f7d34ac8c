// The Help page's element tree: which dialogs are present, the cards and their lists, the forms'
// controls, and that whatever the fields hold stays text.
#include "desktop_app/dashboard/help/page.hpp"
#include "html/query.hpp"
#include "html/serialize.hpp"
#include "reactive/handler.hpp"
#include "reactive/root.hpp"
#include "reactive/runtime.hpp"
#include "texts/texts.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plinthora::desktop_app::dashboard::help {
namespace {

using html::Node;
using Strings = std::vector<std::string>;

// Maps each node to its text content in the order given, so a test compares a whole ordered list
// in one assertion.
Strings texts_of(const std::vector<Node>& nodes) {
    Strings out;
    for (const Node& node : nodes) out.push_back(html::text_content(node));
    return out;
}

// Yields the full class attribute of each node, or an empty string where it has none, so the
// result always has one entry per node.
Strings classes_of(const std::vector<Node>& nodes) {
    Strings out;
    for (const Node& node : nodes) out.push_back(node.attribute("class").value_or(""));
    return out;
}

// Records a failure unless exactly one element carries the class, but goes on. With no match it
// returns a default Node, so chained checks fail instead of crashing; with several it returns the
// first.
Node only(const Node& root, std::string_view class_name) {
    const auto found = html::find_by_class(root, class_name);
    EXPECT_EQ(found.size(), 1u) << class_name;
    return found.empty() ? Node() : found.front();
}

// Renders Help from `props` through a real Root. The English texts and handlers set here record
// closes in `closed` and the chosen category in `chosen`, so clicks can be checked against them.
class HelpTree : public ::testing::Test {
protected:
    HelpTree() {
        props.texts = texts::help_texts(Language::En);
        // Counts every call, so the backdrop and Cancel clicks can be told apart by the total.
        props.on_close_bug_modal = reactive::handler([this] { ++closed; });
        props.on_bug_category =
            reactive::handler<std::uint64_t>([this](std::uint64_t index) { chosen = index; });
        // The no-op handlers give the page handler ids to bind; the input handler's id is compared
        // with the element's binding later.
        props.on_bug_what = reactive::handler<std::string>([](std::string) {});
        props.on_submit_bug_report = reactive::handler([] {});
    }
    // Renders the page as the root does, so that the handlers it makes itself live on.
    Node render() {
        // A render runs only when one is due, so one is scheduled first. Each render reads `props`
        // afresh, so changes made to them before `render()` show in the tree it returns.
        root.schedule_render();
        root.render_if_due();
        return committed;
    }
    // Calls the handler bound to the element's click, as the page would.
    void click(const Node& element) {
        // Fails the test and returns from this function when the element has no click handler.
        const auto id = html::handler_id(element, html::Event::Click);
        ASSERT_TRUE(id);
        // `dispatch` reports whether a handler ran for the id.
        EXPECT_TRUE(root.dispatch(*id, "click", ""));
    }

    reactive::Runtime runtime;
    HelpProps props;
    Node committed;
    // Members start in declaration order, so `runtime`, `props` and `committed` exist before the
    // root captures them. The sink replaces `committed` on each commit.
    reactive::Root root{runtime, [this] { return reactive::component(&Help, props); },
                        [this](const Node& tree) { committed = tree; }};
    // Incremented by `on_close_bug_modal`; stays 0 until a close is dispatched.
    int closed = 0;
    // Empty until a pill's click hands its index to `on_bug_category`.
    std::optional<std::uint64_t> chosen;
};

TEST_F(HelpTree, WithoutFlagsOnlyTheGridAndWithSeveralAllTheirDialogsInOrder) {
    // With every dialog flag at its default, the page is the grid alone.
    const Node closed_page = render();
    EXPECT_TRUE(html::find_by_class(closed_page, "help-modal__backdrop").empty());
    // The only child is the element with class `help`, so no dialog container is left behind when
    // all are closed.
    EXPECT_EQ(closed_page.children().size(), 1u);
    EXPECT_EQ(closed_page.children().at(0).attribute("class"), "help");

    // The flags are set in one order, but the titles come out in another, so the page fixes the
    // order of dialogs, not the props.
    props.riot_legal_open = true;
    props.bug_open = true;
    props.docs_open = true;
    const Node page = render();
    const auto titles = html::find_by_class(page, "help-modal__title");
    EXPECT_EQ(texts_of(titles), (Strings{"Report A Bug", "Read The Docs", "Riot Games Legal"}));
    // Each title marks its emphasised part with exactly one `em` element.
    for (const Node& title : titles) EXPECT_EQ(only(title, "help-modal__em").tag(), "em");
}

TEST_F(HelpTree, TheSevenCardsCarryTheirTitlesOnlyAsLabels) {
    const Node page = render();
    const auto cards = html::find_by_class(page, "help__card");
    Strings labels;
    for (const Node& card : cards) {
        EXPECT_EQ(card.tag(), "section");
        // A missing label becomes an empty string, which would not match the expected list below.
        labels.push_back(card.attribute("data-label").value_or(""));
        for (const Node& child : card.children()) {
            // No descendant of any child has text equal to the label, so the title exists only as
            // the `data-label` attribute.
            EXPECT_FALSE(html::find_first(child, [&](const Node& n) {
                return html::text_content(n) == labels.back();
            })) << labels.back();
        }
    }
    EXPECT_EQ(labels, (Strings{"How Predictions Work", "Match Timeline", "Stream Delay",
                               "Your Record", "Chat Messages", "Troubleshooting", "About"}));

    // The second of the three facts is the one with the gold modifier.
    EXPECT_EQ(classes_of(html::find_by_class(page, "how__fact")),
              (Strings{"how__fact", "how__fact how__fact--gold", "how__fact"}));
    // Text content joins the figure and its caption with no space between them.
    EXPECT_EQ(html::text_content(only(page, "how__fact--gold")), "4Outcomes");
    EXPECT_EQ(texts_of(html::find_by_class(page, "how__bucket-lbl")),
              (Strings{"KILL", "ASSIST", "VICTIM", "MIA"}));
    // Four clock marks, matching the four entries the timeline holds below.
    EXPECT_EQ(texts_of(html::find_by_class(page, "timeline__clock")),
              (Strings{"00:00", "00:30", "~03:00", "5:00"}));
    EXPECT_EQ(texts_of(html::find_by_class(page, "chat__when")),
              (Strings{"Predictions Open", "Predictions Locked", "Result"}));
    // Record and troubleshooting items sit directly in their cards; the others in a container.
    EXPECT_EQ(html::find_by_class(cards.at(3), "help__qa--center").size(), 3u);
    // Index 5 is the troubleshooting card; every direct child is a danger item, with no wrapper
    // between.
    for (const Node& child : cards.at(5).children()) {
        EXPECT_EQ(child.attribute("class"), "help__qa help__qa--danger");
    }
    EXPECT_EQ(cards.at(5).children().size(), 5u);
    EXPECT_EQ(only(cards.at(1), "timeline").children().size(), 4u);
    EXPECT_EQ(only(cards.at(4), "chat__list").children().size(), 3u);
}

TEST_F(HelpTree, TheAboutFactsAreTheSameInEveryLanguage) {
    Strings first;
    // Each language replaces `props.texts`, and the next render reads the new texts.
    for (const Language language : texts::all_languages) {
        props.texts = texts::help_texts(language);
        const Node page = render();
        const Strings values = texts_of(html::find_by_class(page, "about__v"));
        EXPECT_EQ(values.size(), 4u);
        EXPECT_EQ(html::find_by_class(page, "about__btn").size(), 5u);
        // The first language's values become the reference; each later one must equal them.
        if (first.empty()) first = values;
        EXPECT_EQ(values, first);
    }
    EXPECT_EQ(first.at(0), "0.1.0-alpha");
    // The platform and processor this binary was built for.
#if defined(__aarch64__)
    EXPECT_EQ(first.at(1), "2026.06.11 · Linux · arm64");
#else
    // The second value joins a build date, the OS and the processor with middle dots.
    EXPECT_EQ(first.at(1), "2026.06.11 · Linux · x64");
#endif
    // A slash would mean a scheme or path had crept into the value.
    EXPECT_EQ(first.at(2).find('/'), std::string::npos);  // a host name, not an address
    // The fourth value is fixed text, the same in every language.
    EXPECT_EQ(first.at(3), "Orlund Systems");
}

TEST_F(HelpTree, TheBugFormShowsTheStateItIsGiven) {
    props.bug_open = true;
    props.bug_what = "It froze";
    props.bug_email = "me@example.org";
    props.bug_can_submit = true;
    // The last value holds markup, so the list below shows it is passed on as text.
    props.bug_diagnostics = {{"App version", "0.1.0-alpha · Linux · x64"},
                             {"League phase", "Champ Select"},
                             {"Twitch session", "—"},
                             {"Server connection", "<b>host</b> · OK"}};
    Node page = render();
    // With `bug_category` untouched, the first pill is the active one.
    EXPECT_EQ(classes_of(html::find_by_class(page, "help-modal__pill")).at(0),
              "help-modal__pill help-modal__pill--active");
    EXPECT_EQ(html::find_by_class(page, "help-modal__pill--active").size(), 1u);
    // With `attach_diagnostics` at its default, the checkbox carries the `--on` modifier; it is
    // turned off later to compare.
    EXPECT_EQ(only(page, "help-modal__checkbox").attribute("class"),
              "help-modal__checkbox help-modal__checkbox--on");
    const auto areas = html::find_by_class(page, "help-modal__textarea");
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(html::text_content(areas[0]), "It froze");
    // The textarea is bound directly to the props' handler id, not to a wrapper made by the page.
    EXPECT_EQ(html::handler_id(areas[0], html::Event::Input), props.on_bug_what.id());
    EXPECT_EQ(only(page, "help-modal__input").attribute("type"), "email");
    EXPECT_EQ(only(page, "help-modal__input").attribute("value"), "me@example.org");
    // Only "What happened?" is required.
    const auto fields = html::find_by_class(page, "help-modal__field");
    ASSERT_EQ(fields.size(), 4u);
    // Only the second field has the required marker, and the page-wide count confirms there is no
    // other.
    EXPECT_EQ(html::find_by_class(fields[1], "help-modal__req").size(), 1u);
    EXPECT_EQ(html::find_by_class(page, "help-modal__req").size(), 1u);
    EXPECT_TRUE(html::find_by_class(page, "help-modal__error").empty());
    const Node submit = only(page, "help-modal__btn--submit");
    // `bug_can_submit` being true leaves the submit button enabled.
    EXPECT_FALSE(submit.has_attribute("disabled"));
    EXPECT_EQ(html::text_content(submit), "Send Report");
    // No button carries a `type` attribute.
    for (const Node& button : html::find_by_tag(page, "button")) {
        EXPECT_FALSE(button.has_attribute("type"));
    }

    // The box stops clicks; the backdrop and Cancel close.
    const Node backdrop = only(page, "help-modal__backdrop");
    // The box stops click propagation, so a click inside never reaches the backdrop's handler.
    EXPECT_TRUE(html::stops(only(backdrop, "help-modal"), html::Event::Click));
    EXPECT_FALSE(html::stops(backdrop, html::Event::Click));
    click(backdrop);
    click(html::find_by_class(page, "help-modal__btn").at(0));
    // One close from the backdrop and one from the first button, for a total of 2.
    EXPECT_EQ(closed, 2);
    // A pill chooses its index, also the active one.
    click(html::find_by_class(page, "help-modal__pill").at(4));
    EXPECT_EQ(chosen, 4u);
    // Clicking the pill that is already active still calls the handler, with index 0.
    click(html::find_by_class(page, "help-modal__pill").at(0));
    EXPECT_EQ(chosen, 0u);

    // The diagnostics list exactly the pairs a report attaches; the switch only changes the box.
    const Strings lines = texts_of(html::find_by_class(page, "help-modal__dx-item"));
    // Each diagnostics item reads as label, colon, space, value.
    EXPECT_EQ(lines,
              (Strings{"App version: 0.1.0-alpha · Linux · x64", "League phase: Champ Select",
                       "Twitch session: —", "Server connection: <b>host</b> · OK"}));
    EXPECT_EQ(texts_of(html::find_by_class(page, "help-modal__dx-v")),
              (Strings{"0.1.0-alpha · Linux · x64", "Champ Select", "—", "<b>host</b> · OK"}));
    // All five props change in one render: switch off, category 2, sending, not submittable,
    // error.
    props.attach_diagnostics = false;
    props.bug_category = 2;
    props.bug_sending = true;
    props.bug_can_submit = false;
    props.bug_error = true;
    page = render();
    // Turning attachment off leaves the listed lines exactly as they were.
    EXPECT_EQ(texts_of(html::find_by_class(page, "help-modal__dx-item")), lines);
    EXPECT_EQ(only(page, "help-modal__checkbox").attribute("class"), "help-modal__checkbox");
    // Category 2 makes the third pill the single active one.
    EXPECT_EQ(html::text_content(only(page, "help-modal__pill--active")), "Twitch Chat");
    EXPECT_TRUE(only(page, "help-modal__btn--submit").has_attribute("disabled"));
    // While sending, the button shows the sending text in place of "Send Report".
    EXPECT_EQ(html::text_content(only(page, "help-modal__btn--submit")), "Sending…");
    EXPECT_EQ(html::text_content(only(page, "help-modal__error")),
              "Couldn't send — check your connection and try again.");
}

// Opens the support form with all its fields left at their defaults.
TEST_F(HelpTree, TheSupportFormNeedsSubjectAndMessageOnly) {
    props.support_open = true;
    const Node page = render();
    const auto fields = html::find_by_class(page, "help-modal__field");
    // Three fields: subject, message and a third one that is optional.
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(only(fields[0], "help-modal__input").attribute("type"), "text");
    EXPECT_EQ(html::find_by_class(fields[0], "help-modal__req").size(), 1u);
    EXPECT_EQ(html::find_by_class(fields[1], "help-modal__req").size(), 1u);
    EXPECT_TRUE(html::find_by_class(fields[2], "help-modal__req").empty());
    // With the props left at their defaults, the submit button is disabled.
    EXPECT_TRUE(only(page, "help-modal__btn--submit").has_attribute("disabled"));
    EXPECT_EQ(html::text_content(only(page, "help-modal__btn--submit")), "Send Message");
}

TEST_F(HelpTree, TheDocumentationDialogNamesTheBareHost) {
    props.docs_open = true;
    const Node page = render();
    // Five list items in the documentation dialog.
    EXPECT_EQ(html::find_by_class(page, "help-modal__list-item").size(), 5u);
    const std::string host = html::text_content(only(page, "help-modal__visit-url"));
    EXPECT_FALSE(host.empty());
    // Neither a scheme separator nor any slash appears: only the host is shown.
    EXPECT_EQ(host.find("://"), std::string::npos);
    EXPECT_EQ(host.find('/'), std::string::npos);
    // The actions row carries the single-button modifier.
    EXPECT_EQ(only(page, "help-modal__actions").attribute("class"),
              "help-modal__actions help-modal__actions--single");
}

TEST_F(HelpTree, WhateverTheFieldsHoldStaysText) {
    // Both forms open at once, so the serialised page holds all three textareas.
    props.bug_open = true;
    props.support_open = true;
    const std::string hostile = "</textarea><script>alert(1)</script><img src=x onerror=y>\"'&";
    props.bug_what = hostile;
    props.bug_email = hostile;
    props.support_subject = hostile;
    // A 100 000-character run of `<` before the hostile text checks that escaping holds at length.
    props.support_message = std::string(100'000, '<') + hostile;
    const std::string markup = html::serialize(render());
    // Any `<script` or `<img` in the output would mean field text became elements.
    EXPECT_EQ(markup.find("<script"), std::string::npos);
    EXPECT_EQ(markup.find("<img"), std::string::npos);
    std::size_t closings = 0;
    // Counts every occurrence by searching again from one past the last match.
    for (auto at = markup.find("</textarea>"); at != std::string::npos;
         at = markup.find("</textarea>", at + 1)) {
        ++closings;
    }
    // Two textareas in the bug form and one in the support form; an unescaped closing tag from the
    // text would raise the count.
    EXPECT_EQ(closings, 3u);  // the three fields' own
}

}  // namespace
}  // namespace plinthora::desktop_app::dashboard::help

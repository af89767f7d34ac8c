// The Live Match page's element tree from the round engine's values: the badge, and for every
// stage its card with the elements, classes and texts of the current language.
#include "desktop_app/dashboard/live_match/page.hpp"
#include "desktop_app/dashboard/live_match/props.hpp"
#include "html/query.hpp"
#include "shell/asset_manifest.hpp"
#include "texts/texts.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace plinthora::desktop_app::dashboard::live_match {
namespace {

using html::Node;
using Strings = std::vector<std::string>;

// ---- reading the tree ----

// The first element whose whole class attribute is `classes`.
std::optional<Node> by_class_attr(const Node& root, std::string_view classes) {
    // This compares the exact class string, so an element with extra classes, such as a modifier,
    // is not found under its base class alone.
    return html::find_first(root,
                            [classes](const Node& n) { return n.attribute("class") == classes; });
}

// "tag class attribute" of each element child, in order.
Strings child_shapes(const Node& node) {
    // Text nodes are skipped. An element without a class gives its tag plus a trailing space,
    // which the dots and load bar checks rely on.
    Strings shapes;
    for (const Node& child : node.children()) {
        if (child.is_element()) {
            shapes.push_back(child.tag() + " " + child.attribute("class").value_or(""));
        }
    }
    return shapes;
}

Node render(const LiveMatchReading& reading, Language language,
            const std::optional<Session>& session = std::nullopt) {
    // LiveMatch is called as a plain function on the props built from the reading, with no
    // reactive root and no handlers.
    return LiveMatch(live_match_props(reading, session, language));
}

// The page's card: the second child of the page, after the badge.
Node card_of(const Node& page) {
    // These checks use EXPECT, so a wrong shape is reported without stopping the caller, which
    // still gets the second child.
    EXPECT_EQ(page.tag(), "div");
    EXPECT_EQ(page.attribute("class"), "lm");
    EXPECT_EQ(child_shapes(page).size(), 2u);
    EXPECT_TRUE(html::has_class(page.children().at(0), "lm__badge"));
    return page.children().at(1);
}

Session signed_in(std::string display) {
    // Only the display name is set. The resolved headline reads this name.
    Session session;
    session.profile.display = std::move(display);
    return session;
}

// ---- what a card must show ----

// A text of the table by index, or a literal.
using Piece = std::variant<int, std::string>;

// Concatenates the pieces: an int is looked up in the language's table t, and a string is taken as
// is. For example, {13, 14} joins two table texts, so an expected text stays independent of the
// language.
std::string resolve(const std::vector<Piece>& pieces, const texts::LiveMatchTexts& t) {
    std::string out;
    for (const auto& piece : pieces) {
        if (const auto* index = std::get_if<int>(&piece)) {
            out += t[static_cast<std::size_t>(*index)];
        } else {
            out += std::get<std::string>(piece);
        }
    }
    return out;
}

// One element a card must contain. It is found by its whole class attribute, and its text is built
// by resolve.
struct Shows {
    std::string tag;
    std::string classes;  // the whole class attribute
    std::vector<Piece> text;
};

// One pool cell. key and small are table indexes, value is a literal, and featured adds the
// --featured modifier.
struct Pool {
    std::size_t key;
    std::string value;
    std::optional<std::size_t> small;  // none: the empty text
    bool featured;
};

// label is the table index of the card's data-label. children lists the card's direct element
// children in order.
struct StageCase {
    std::string name;
    LiveMatchReading reading;
    std::size_t label;
    Strings children;  // the card's element children, "tag class"
    std::vector<Shows> shows;
    std::vector<Pool> pool;
};

LiveMatchReading at(MatchStage stage) {
    // A reading with only the stage set; everything else stays default.
    LiveMatchReading r;
    r.stage = stage;
    return r;
}

LiveMatchReading in_game(MatchStage stage, std::string countdown,
                         std::optional<Outcome> outcome = std::nullopt) {
    // Fills the badge fields of a game in progress. The outcome stays unset unless it is given.
    LiveMatchReading r = at(stage);
    r.champion_name = "Rumble";
    r.champion_initials = "RU";
    r.champion_icon_url = "https://img.test/latest/champion/Rumble/square";
    r.lane = Lane::Top;
    r.team = Team::Red;
    r.game_clock = "1:35";
    r.countdown = std::move(countdown);
    r.outcome = outcome;
    r.identity = "All Mute#EUW";
    return r;
}

// First blood at 1:35, and the backend's count of 12 predictors of whom 5 called it.
LiveMatchReading resolved_at_1_35(
    std::optional<Outcome> outcome,
    std::optional<ebs_client::ResolveSummary> summary = ebs_client::ResolveSummary{12, 5}) {
    // Resolved with a zero countdown, and first blood at the same clock as the game.
    LiveMatchReading r = in_game(MatchStage::Resolved, "0:00", outcome);
    r.first_blood_clock = "1:35";
    r.resolve_summary = summary;
    return r;
}

std::vector<StageCase> stage_cases() {
    // The lobby case gets a lobby step and an identity on top of its stage.
    LiveMatchReading lobby = at(MatchStage::ClientDetected);
    lobby.lobby_step = LobbyStep::Matchmaking;
    lobby.identity = "All Mute#EUW";
    // Each case gives the stage's label index, its direct children, the elements it must show and
    // its pool cells; only EmptyPool, Locked, Resolved and Voided have a pool. In Resolved, the
    // headline joins the display name, a table text and the outcome. Its pool reads 12 predictors,
    // 5 right and 7 wrong from the summary {12, 5}.
    return {
        {"OpenLeague",
         at(MatchStage::OpenLeague),
         62,
         {"div lm__phase", "h2 lm__h2", "p lm__sub", "div lm__idle"},
         {{"span", "lm__phase-dot lm__phase-dot--off", {}},
          {"div", "lm__phase", {63}},
          {"h2", "lm__h2", {64}},
          {"p", "lm__sub", {65}},
          {"div", "lm__idle", {66}},
          {"div", "lm__idle-body", {66}}},
         {}},
        {"ClientDetected",
         lobby,
         67,
         {"div lm__phase", "h2 lm__h2", "div lm__activity", "div lm__idle"},
         {{"span", "lm__phase-dot lm__phase-dot--on", {}},
          {"div", "lm__phase", {68}},
          {"h2", "lm__h2", {69}},
          {"div", "lm__activity", {73}},
          {"div", "lm__idle-body", {70}}},
         {}},
        {"ChampSelect",
         at(MatchStage::ChampSelect),
         75,
         {"div lm__phase", "h2 lm__h2", "div lm__idle", "div lm__buckets lm__buckets--preview"},
         {{"span", "lm__phase-dot lm__phase-dot--busy", {}},
          {"div", "lm__phase", {76}},
          {"h2", "lm__h2", {77}},
          {"div", "lm__idle-body", {78}}},
         {}},
        {"Loading",
         at(MatchStage::Loading),
         79,
         {"div lm__phase", "h2 lm__h2", "p lm__sub", "div lm__loadbar", "div lm__idle",
          "div lm__buckets lm__buckets--preview"},
         {{"span", "lm__phase-dot lm__phase-dot--busy", {}},
          {"div", "lm__phase", {80}},
          {"h2", "lm__h2", {81}},
          {"p", "lm__sub", {82}},
          {"div", "lm__loadbar", {}},
          {"div", "lm__idle-body", {83}}},
         {}},
        {"NotRanked",
         in_game(MatchStage::NotRanked, "0:30"),
         85,
         {"div lm__phase", "h2 lm__h2", "div lm__idle"},
         {{"span", "lm__phase-dot lm__phase-dot--off", {}},
          {"div", "lm__phase", {86}},
          {"h2", "lm__h2", {87}},
          {"div", "lm__idle-body", {88}}},
         {}},
        {"EmptyPool",
         at(MatchStage::EmptyPool),
         10,
         {"div lm__empty-hero", "div lm__pool", "div lm__buckets lm__buckets--flat",
          "div lm__promo"},
         {{"div", "lm__empty-stamp", {11}},
          {"div", "lm__empty-zero", {std::string("0")}},
          {"div", "lm__empty-zero-lbl", {12}},
          {"div", "lm__empty-headline", {13, 14}},
          {"em", "lm__em-accent", {14}},
          {"div", "lm__empty-pbp", {15}},
          {"div", "lm__empty-ts", {16}},
          {"div", "lm__promo-label", {20}},
          {"div", "lm__promo-body", {21}}},
         {{22, "0", 17, false}, {23, "0", 18, false}, {24, "0", 19, false}}},
        {"Live",
         in_game(MatchStage::Live, "0:12"),
         27,
         {"h2 lm__h2", "div lm__timer", "div lm__buckets"},
         {{"h2", "lm__h2", {28}},
          {"span", "lm__timer-label", {29}},
          {"div", "lm__timer-digit", {std::string("0:12")}}},
         {}},
        {"Locked",
         in_game(MatchStage::Locked, "0:00"),
         30,
         {"h2 lm__h2", "div lm__lockout", "div lm__pool", "div lm__buckets lm__buckets--locked",
          "div lm__awaiting"},
         {{"h2", "lm__h2", {28}},
          {"div", "lm__lockout", {31}},
          {"div", "lm__awaiting-label", {32}},
          {"div", "lm__awaiting-sub", {33}}},
         // No live counts reach the program.
         {{22, "—", std::nullopt, false},
          {23, "—", std::nullopt, true},
          {24, "—", std::nullopt, false}}},
        {"Resolved",
         resolved_at_1_35(Outcome::Assist),
         34,
         {"div lm__resolve-hero", "div lm__pool", "div lm__buckets lm__buckets--resolved"},
         {{"div", "lm__resolve-headline", {std::string("Kaya"), 35, std::string("ASSIST")}},
          {"em", "lm__em-ok", {std::string("ASSIST")}}},
         {{23, "12", 39, false}, {25, "5", 37, true}, {26, "7", 38, false}}},
        {"Voided",
         at(MatchStage::Voided),
         42,
         {"div lm__void-hero", "div lm__pool", "div lm__buckets lm__buckets--voided",
          "div lm__revert-note"},
         {{"div", "lm__void-stamp", {43}},
          {"span", "lm__void-pip", {}},
          {"div", "lm__void-headline", {44, 45}},
          {"em", "lm__em-danger", {45}},
          {"div", "lm__void-pbp", {46}},
          {"div", "lm__void-ts", {47}},
          {"div", "lm__revert-label", {52}},
          {"div", "lm__revert-body", {53}}},
         {{22, "0", 48, true}, {23, "0", 49, true}, {24, "0", 50, false}}},
    };
}

TEST(LiveMatchCards, EachStageShowsItsCardInEveryLanguage) {
    // Loops over every language and every stage. Expected texts are looked up in that language's
    // table, so the cases themselves name no language.
    for (const Language language : texts::all_languages) {
        const auto& t = texts::live_match_texts(language);
        for (const StageCase& c : stage_cases()) {
            SCOPED_TRACE(c.name + " in " + std::string(texts::language_code(language)));
            // Signed in so the resolved headline has a name.
            const Node page = render(c.reading, language, signed_in("Kaya"));
            const Node card = card_of(page);
            EXPECT_EQ(card.tag(), "section");
            EXPECT_EQ(card.attribute("class"), "lm__card");
            // The label is checked against both the stage's table entry and live_match_card_label,
            // so the two sources must agree.
            EXPECT_EQ(card.attribute("data-label"), std::string(t[c.label]));
            // The name other pages give the stage is the card's own title.
            EXPECT_EQ(card.attribute("data-label"),
                      std::string(texts::live_match_card_label(language, c.reading.stage)));
            // find_by_class searches the whole page, so this also checks that the badge holds no
            // second card.
            EXPECT_EQ(html::find_by_class(page, "lm__card").size(), 1u);
            EXPECT_EQ(child_shapes(card), c.children);

            for (const Shows& shows : c.shows) {
                // Each expected element is the first one anywhere under the card whose class
                // attribute matches exactly.
                const auto found = by_class_attr(card, shows.classes);
                ASSERT_TRUE(found) << shows.classes;
                EXPECT_EQ(found->tag(), shows.tag) << shows.classes;
                EXPECT_EQ(html::text_content(*found), resolve(shows.text, t)) << shows.classes;
            }

            const auto cells = html::find_by_class(card, "lm__pool-cell");
            // Pool cells are compared in order, and the counts must match, so stages without a
            // pool have no cells at all.
            ASSERT_EQ(cells.size(), c.pool.size());
            for (std::size_t i = 0; i < cells.size(); ++i) {
                const Pool& want = c.pool[i];
                EXPECT_EQ(cells[i].attribute("class"), want.featured
                                                           ? "lm__pool-cell lm__pool-cell--featured"
                                                           : "lm__pool-cell");
                EXPECT_EQ(child_shapes(cells[i]),
                          (Strings{"span lm__pool-k", "span lm__pool-v", "span lm__pool-small"}));
                EXPECT_EQ(html::text_content(cells[i].children().at(0)), t[want.key]);
                EXPECT_EQ(html::text_content(cells[i].children().at(1)), want.value);
                // When small is unset, the third span must be empty.
                EXPECT_EQ(html::text_content(cells[i].children().at(2)),
                          want.small ? t[*want.small] : std::string_view());
            }

            // The waiting dots are three empty spans wherever they appear.
            for (const Node& dots : html::find_by_class(card, "lm__dots")) {
                EXPECT_EQ(child_shapes(dots), (Strings{"span ", "span ", "span "}));
                EXPECT_EQ(html::text_content(dots), "");
            }
        }
    }
}

TEST(LiveMatchCards, DotsAndLoadBarAreWhereTheWaitingIs) {
    const auto dots_in = [](MatchStage stage) {
        // Counts the waiting dots on a bare reading of the stage.
        return html::find_by_class(render(at(stage), Language::En), "lm__dots").size();
    };
    EXPECT_EQ(dots_in(MatchStage::OpenLeague), 1u);
    EXPECT_EQ(dots_in(MatchStage::ClientDetected), 1u);
    EXPECT_EQ(dots_in(MatchStage::Locked), 1u);
    EXPECT_EQ(dots_in(MatchStage::Live), 0u);
    // The load bar holds a single span with no class.
    EXPECT_EQ(
        child_shapes(*by_class_attr(render(at(MatchStage::Loading), Language::En), "lm__loadbar")),
        Strings{"span "});
    // The lobby step comes first in its line, then the dots.
    const auto activity =
        by_class_attr(render(at(MatchStage::ClientDetected), Language::De), "lm__activity");
    EXPECT_EQ(child_shapes(*activity), (Strings{"span ", "div lm__dots"}));
    EXPECT_EQ(html::text_content(activity->children().at(0)), "Auf dem Startbildschirm");
}

// ---- the buckets ----

struct BucketCase {
    // classes, stats and shares hold one entry per bucket, in the fixed order KILL, ASSIST,
    // VICTIM, MIA. When stamp is set, it is the text of an extra first span in every bucket.
    std::string name;
    LiveMatchReading reading;
    Language language;
    Strings classes;
    Strings stats;
    Strings shares;
    std::optional<std::string> stamp;
};

TEST(LiveMatchCards, BucketsFollowTheirVariant) {
    // Shorthands for the common columns: four plain buckets, four dashes and four zeros.
    const Strings plain(4, "lm__bucket");
    const Strings none(4, "—");
    const Strings zeros(4, "0");
    // In resolved cases only the outcome's bucket is the winner and carries figures. Its share is
    // winners over predictors as a whole percent: 5 of 12 is 42% and 1,234 of 3,000 is 41%. 9 of 3
    // holds at 100%, and 0 of 0 shows a dash in place of a share.
    const BucketCase cases[] = {
        // The round is open from champion select: no "Not open" there.
        {"champ select", at(MatchStage::ChampSelect), Language::En, plain, none, none,
         std::nullopt},
        {"champ select, German", at(MatchStage::ChampSelect), Language::De, plain, none, none,
         std::nullopt},
        {"loading", at(MatchStage::Loading), Language::Fr, plain, none, Strings(4, "Ouverture…"),
         std::nullopt},
        // No live counts reach the program.
        {"live", in_game(MatchStage::Live, "0:25"), Language::En, plain, none, none, std::nullopt},
        {"locked", in_game(MatchStage::Locked, "0:00"), Language::De, plain, none, none,
         std::nullopt},
        {"empty pool", at(MatchStage::EmptyPool), Language::En, plain, zeros, none, std::nullopt},
        {"voided", at(MatchStage::Voided), Language::De, plain, zeros, Strings(4, "0%"),
         "Annulliert"},
        // The winning tile holds the winners and their share; how the wrong calls split is not
        // known.
        {"resolved kill",
         resolved_at_1_35(Outcome::Kill),
         Language::En,
         {"lm__bucket lm__bucket--winner", "lm__bucket lm__bucket--dim",
          "lm__bucket lm__bucket--dim", "lm__bucket lm__bucket--dim"},
         {"5", "—", "—", "—"},
         {"42%", "—", "—", "—"},
         std::nullopt},
        {"resolved mia",
         resolved_at_1_35(Outcome::Mia, ebs_client::ResolveSummary{3'000, 1'234}),
         Language::En,
         {"lm__bucket lm__bucket--dim", "lm__bucket lm__bucket--dim", "lm__bucket lm__bucket--dim",
          "lm__bucket lm__bucket--winner"},
         {"—", "—", "—", "1,234"},
         {"—", "—", "—", "41%"},
         std::nullopt},
        // A reply that counts more winners than predictors: the share holds at 100%.
        {"resolved kill, odd reply",
         resolved_at_1_35(Outcome::Kill, ebs_client::ResolveSummary{3, 9}),
         Language::En,
         {"lm__bucket lm__bucket--winner", "lm__bucket lm__bucket--dim",
          "lm__bucket lm__bucket--dim", "lm__bucket lm__bucket--dim"},
         {"9", "—", "—", "—"},
         {"100%", "—", "—", "—"},
         std::nullopt},
        {"resolved victim, no one predicted",
         resolved_at_1_35(Outcome::Victim, ebs_client::ResolveSummary{0, 0}),
         Language::It,
         {"lm__bucket lm__bucket--dim", "lm__bucket lm__bucket--dim",
          "lm__bucket lm__bucket--winner", "lm__bucket lm__bucket--dim"},
         {"—", "—", "0", "—"},
         none,
         std::nullopt},
        {"resolved without a reply",
         resolved_at_1_35(Outcome::Assist, std::nullopt),
         Language::De,
         {"lm__bucket lm__bucket--dim", "lm__bucket lm__bucket--winner",
          "lm__bucket lm__bucket--dim", "lm__bucket lm__bucket--dim"},
         none,
         none,
         std::nullopt},
        // No outcome: nothing wins.
        {"resolved without outcome", resolved_at_1_35(std::nullopt), Language::En,
         Strings(4, "lm__bucket lm__bucket--dim"), none, none, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Node card = card_of(render(c.reading, c.language));
        // find_by_class matches lm__buckets among the modifier classes, so exactly one holder is
        // expected whatever its variant.
        const auto holders = html::find_by_class(card, "lm__buckets");
        ASSERT_EQ(holders.size(), 1u);
        const auto& items = holders[0].children();
        ASSERT_EQ(items.size(), 4u);
        Strings classes;
        Strings labels;
        Strings stats;
        Strings shares;
        for (const Node& item : items) {
            classes.push_back(item.attribute("class").value_or(""));
            Strings shape = {"span lm__bucket-label", "div lm__bucket-stat",
                             "div lm__bucket-share"};
            // The voided variant puts a reverted stamp before each bucket's label, stat and share.
            if (c.stamp) {
                shape.insert(shape.begin(), "span lm__bucket-stamp lm__bucket-stamp--reverted");
                EXPECT_EQ(html::text_content(item.children().at(0)), *c.stamp);
            }
            ASSERT_EQ(child_shapes(item), shape);
            // first skips the stamp when there is one, so label, stat and share are read from the
            // right children.
            const std::size_t first = c.stamp ? 1 : 0;
            labels.push_back(html::text_content(item.children().at(first)));
            stats.push_back(html::text_content(item.children().at(first + 1)));
            shares.push_back(html::text_content(item.children().at(first + 2)));
        }
        EXPECT_EQ(classes, c.classes);
        // The labels are the same in every variant and language.
        EXPECT_EQ(labels, (Strings{"KILL", "ASSIST", "VICTIM", "MIA"}));
        EXPECT_EQ(stats, c.stats);
        EXPECT_EQ(shares, c.shares);
    }
}

// ---- the resolved card's figures ----

TEST(LiveMatchCards, ResolvedCardShowsTheFirstKillsTimeAndTheBackendsCounts) {
    struct Case {
        std::string name;
        LiveMatchReading reading;
        Strings pool;  // predictors, right, wrong
    };
    // A late, large case that checks thousands grouping and a first blood past an hour. Wrong is
    // 1,250,000 − 911,402 = 338,598.
    LiveMatchReading late =
        resolved_at_1_35(Outcome::Kill, ebs_client::ResolveSummary{1'250'000, 911'402});
    late.first_blood_clock = "62:05";
    const Case cases[] = {
        {"12 and 5", resolved_at_1_35(Outcome::Kill), {"12", "5", "7"}},
        {"grouped", late, {"1,250,000", "911,402", "338,598"}},
        // More winners than predictors: the wrong calls never go below 0.
        {"odd reply",
         resolved_at_1_35(Outcome::Kill, ebs_client::ResolveSummary{3, 9}),
         {"3", "9", "0"}},
        {"no reply", resolved_at_1_35(Outcome::Kill, std::nullopt), {"—", "—", "—"}},
    };
    for (const Language language : texts::all_languages) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name + " in " + std::string(texts::language_code(language)));
            const Node card = card_of(render(c.reading, language));
            // The time line is compared with resolved_at_text for the same clock in each language.
            EXPECT_EQ(html::text_content(*by_class_attr(card, "lm__resolve-ts")),
                      texts::resolved_at_text(language, c.reading.first_blood_clock));
            Strings pool;
            // Collects the three pool values in order: predictors, right, wrong.
            for (const Node& cell : html::find_by_class(card, "lm__pool-v")) {
                pool.push_back(html::text_content(cell));
            }
            EXPECT_EQ(pool, c.pool);
        }
    }
    // One spelled-out German line pins the output of resolved_at_text itself.
    EXPECT_EQ(
        html::text_content(*by_class_attr(card_of(render(late, Language::De)), "lm__resolve-ts")),
        "Aufgelöst bei Spielzeit 62:05");
    // A figure wider than a tile holds at full size is set smaller.
    const auto long_stats =
        html::find_by_class(card_of(render(late, Language::En)), "lm__bucket-stat--long");
    // Only the winning tile's 911,402 gets the long class. The other tiles' dashes and the 5 of
    // the default case do not.
    ASSERT_EQ(long_stats.size(), 1u);
    EXPECT_EQ(html::text_content(long_stats[0]), "911,402");
    EXPECT_TRUE(html::find_by_class(card_of(render(resolved_at_1_35(Outcome::Kill), Language::En)),
                                    "lm__bucket-stat--long")
                    .empty());
}

// ---- the resolved headline ----

TEST(LiveMatchCards, ResolvedHeadlineNamesTheStreamerAndTheOutcome) {
    // Renders a resolved game with the given outcome, session and language, then returns the
    // headline's text.
    const auto headline = [](std::optional<Outcome> outcome, const std::optional<Session>& session,
                             Language language) {
        return html::text_content(*by_class_attr(
            render(in_game(MatchStage::Resolved, "0:00", outcome), language, session),
            "lm__resolve-headline"));
    };
    EXPECT_EQ(headline(Outcome::Kill, signed_in("Kaya"), Language::En), "Kaya Got The KILL");
    EXPECT_EQ(headline(Outcome::Victim, signed_in("Kaya"), Language::De), "Kaya landet bei VICTIM");
    // Signed out: no name, and the line starts with the piece's own blank.
    EXPECT_EQ(headline(Outcome::Mia, std::nullopt, Language::En), " Got The MIA");
    // Without an outcome, the headline ends in a dash.
    EXPECT_EQ(headline(std::nullopt, signed_in("Kaya"), Language::Fr), "Kaya termine en —");
    // A hostile display name stays text.
    const Node page = render(in_game(MatchStage::Resolved, "0:00", Outcome::Kill), Language::En,
                             signed_in("<b>Kaya</b>"));
    // The name is emitted as text: no b element appears, and the headline keeps the angle brackets
    // literally.
    EXPECT_TRUE(html::find_by_tag(page, "b").empty());
    EXPECT_EQ(html::text_content(*by_class_attr(page, "lm__resolve-headline")),
              "<b>Kaya</b> Got The KILL");
}

// ---- the badge ----

struct BadgeCase {
    // The expected value of each badge part. The team and clock cells are checked both for their
    // value class and for their text.
    std::string name;
    LiveMatchReading reading;
    Language language;
    std::string badge_class;
    std::string frame_class;
    std::optional<std::string> portrait;  // the img src; none: the initials as text
    std::string frame_text;
    std::optional<std::string> role_icon;  // the role img's asset path; none: the lane as text
    std::string lane_text;
    std::string identity;
    std::string team_class;
    std::string team;
    std::string clock_class;
    std::string clock;
};

TEST(StreamerBadge, ShowsChampionRoleIdentityTeamAndClock) {
    // Variants on the in-game reading: a blue support at another clock, champion select with an
    // icon and a lane but no team, a loading reading whose clock is emptied, and a voided game
    // without icon or lane.
    LiveMatchReading blue_support = in_game(MatchStage::Live, "0:25");
    blue_support.team = Team::Blue;
    blue_support.lane = Lane::Support;
    blue_support.champion_name = "Kai'Sa";
    blue_support.game_clock = "0:05";
    LiveMatchReading champ_select = at(MatchStage::ChampSelect);
    champ_select.champion_icon_url = "https://img.test/latest/champion/68/square";
    champ_select.lane = Lane::Jungle;
    champ_select.identity = "All Mute#EUW";
    LiveMatchReading no_clock = at(MatchStage::Loading);
    no_clock.game_clock = "";
    LiveMatchReading voided = in_game(MatchStage::Voided, "0:00");
    voided.champion_icon_url.clear();
    voided.lane = Lane::Unknown;

    // In champion select, the portrait and role icon show and the identity reads through, while
    // team and clock read a dash. The voided badge keeps its team and clock but strikes the clock,
    // and shows initials in place of a portrait.
    const BadgeCase cases[] = {
        {"at start", at(MatchStage::OpenLeague), Language::En, "lm__badge",
         "lm__champ lm__champ--off", std::nullopt, "?", std::nullopt, "—", "—", "lm__cell-v", "—",
         "lm__cell-v", "—"},
        {"in the lobby", at(MatchStage::ClientDetected), Language::De, "lm__badge",
         "lm__champ lm__champ--idle", std::nullopt, "?", std::nullopt, "—", "—", "lm__cell-v", "—",
         "lm__cell-v", "—"},
        {"champion select: portrait and lane, no team, no clock", champ_select, Language::De,
         "lm__badge", "lm__champ lm__champ--ok", "https://img.test/latest/champion/68/square", "",
         "icons/roles/jungle.png", "Dschungel", "All Mute#EUW", "lm__cell-v", "—", "lm__cell-v",
         "—"},
        {"in game, red top", in_game(MatchStage::Locked, "0:00"), Language::En, "lm__badge",
         "lm__champ lm__champ--ok", "https://img.test/latest/champion/Rumble/square", "",
         "icons/roles/top.png", "Top", "All Mute#EUW", "lm__team-chip lm__team-chip--red",
         "Red Team", "lm__cell-v lm__clock", "1:35"},
        {"in game, blue support, French", blue_support, Language::Fr, "lm__badge",
         "lm__champ lm__champ--ok", "https://img.test/latest/champion/Rumble/square", "",
         "icons/roles/support.png", "Support", "All Mute#EUW", "lm__team-chip lm__team-chip--blue",
         "Équipe bleue", "lm__cell-v lm__clock", "0:05"},
        {"an empty clock is no clock", no_clock, Language::En, "lm__badge",
         "lm__champ lm__champ--ok", std::nullopt, "?", std::nullopt, "—", "—", "lm__cell-v", "—",
         "lm__cell-v", ""},
        {"voided: initials, struck clock", voided, Language::It, "lm__badge lm__badge--voided",
         "lm__champ lm__champ--danger", std::nullopt, "RU", std::nullopt, "—", "All Mute#EUW",
         "lm__team-chip lm__team-chip--red", "Squadra rossa",
         "lm__cell-v lm__clock lm__clock--struck", "1:35"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The badge is the page's first child.
        const Node badge = render(c.reading, c.language).children().at(0);
        const auto& t = texts::live_match_texts(c.language);
        EXPECT_EQ(badge.tag(), "div");
        EXPECT_EQ(badge.attribute("class"), c.badge_class);
        EXPECT_EQ(child_shapes(badge), (Strings{"div lm__champ-row", "div lm__stat-grid"}));

        const Node& row = badge.children().at(0);
        // The frame holds either a portrait img, in which case its text is empty, or the initials
        // or "?" as text.
        const Node& frame = row.children().at(0);
        EXPECT_EQ(frame.attribute("class"), c.frame_class);
        const auto images = html::find_by_tag(frame, "img");
        if (c.portrait) {
            ASSERT_EQ(images.size(), 1u);
            EXPECT_EQ(images[0].attribute("src"), *c.portrait);
            EXPECT_EQ(images[0].attribute("alt"), c.reading.champion_name);
        } else {
            EXPECT_TRUE(images.empty());
        }
        EXPECT_EQ(html::text_content(frame), c.frame_text);

        const Node& role = row.children().at(1);
        if (c.role_icon) {
            EXPECT_EQ(role.tag(), "img");
            EXPECT_EQ(role.attribute("class"), "lm__champ-role-ic");
            // The role icon's src is the case's asset path passed through shell::asset_url.
            EXPECT_EQ(role.attribute("src"), shell::asset_url(*c.role_icon));
            EXPECT_EQ(role.attribute("alt"), c.lane_text);
        } else {
            EXPECT_EQ(role.tag(), "span");
            EXPECT_EQ(role.attribute("class"), "lm__champ-role");
            EXPECT_EQ(html::text_content(role), c.lane_text);
        }

        const auto cells = badge.children().at(1).children();
        ASSERT_EQ(cells.size(), 3u);
        // The cell keys come from fixed table indexes; the value classes and values come from the
        // case.
        const std::string keys[] = {std::string(t[1]), std::string(t[54]), std::string(t[4])};
        const std::string value_classes[] = {"lm__cell-v", c.team_class, c.clock_class};
        const std::string values[] = {c.identity, c.team, c.clock};
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(cells[i].attribute("class"), "lm__cell");
            ASSERT_EQ(cells[i].children().size(), 2u);
            EXPECT_EQ(cells[i].children()[0].attribute("class"), "lm__cell-k");
            EXPECT_EQ(html::text_content(cells[i].children()[0]), keys[i]);
            EXPECT_EQ(cells[i].children()[1].tag(), "span");
            EXPECT_EQ(cells[i].children()[1].attribute("class"), value_classes[i]);
            EXPECT_EQ(html::text_content(cells[i].children()[1]), values[i]);
        }
    }
}

// ---- the record ----

TEST(LiveMatchProps, LaneTeamAndLobbyStepTextsFollowTheLanguage) {
    const Lane lanes[] = {Lane::Top, Lane::Jungle, Lane::Mid, Lane::Bot, Lane::Support};
    const char* icons[] = {"icons/roles/top.png", "icons/roles/jungle.png", "icons/roles/mid.png",
                           "icons/roles/bot.png", "icons/roles/support.png"};
    for (const Language language : texts::all_languages) {
        const auto& t = texts::live_match_texts(language);
        LiveMatchReading r;
        // Lane texts sit at consecutive table indexes from 57, in the order Top, Jungle, Mid, Bot,
        // Support. Each lane has its own role icon path.
        for (std::size_t i = 0; i < 5; ++i) {
            r.lane = lanes[i];
            const LiveMatchProps p = live_match_props(r, std::nullopt, language);
            EXPECT_EQ(p.lane_text, t[57 + i]);
            ASSERT_TRUE(p.role_icon_path);
            EXPECT_EQ(format::role_icon_path(*p.role_icon_path), icons[i]);
        }
        r.lane = Lane::Unknown;
        // An unknown lane gets a dash and no icon path.
        EXPECT_EQ(live_match_props(r, std::nullopt, language).lane_text, "—");
        EXPECT_EQ(live_match_props(r, std::nullopt, language).role_icon_path, std::nullopt);

        const LobbyStep steps[] = {LobbyStep::None, LobbyStep::Lobby, LobbyStep::Matchmaking,
                                   LobbyStep::ReadyCheck};
        for (std::size_t i = 0; i < 4; ++i) {
            r.lobby_step = steps[i];
            // Lobby step texts sit at indexes 71 to 74, in the order None, Lobby, Matchmaking,
            // ReadyCheck.
            EXPECT_EQ(live_match_props(r, std::nullopt, language).lobby_step_text, t[71 + i]);
        }
        r.team = Team::Blue;
        EXPECT_EQ(live_match_props(r, std::nullopt, language).team_text, t[55]);
        r.team = Team::Red;
        EXPECT_EQ(live_match_props(r, std::nullopt, language).team_text, t[56]);
    }
    // A default reading carries the None step's text.
    EXPECT_EQ(live_match_props({}, std::nullopt, Language::De).lobby_step_text,
              "Auf dem Startbildschirm");
}

TEST(LiveMatchProps, EqualReadingsGiveEqualRecordsAndAnyChangeDiffers) {
    // The page and its cards render again only when the record differs.
    const LiveMatchReading base = in_game(MatchStage::Live, "0:12");
    const auto props = [](const LiveMatchReading& r, Language language = Language::En,
                          const std::optional<Session>& session = std::nullopt) {
        return live_match_props(r, session, language);
    };
    // The same inputs give equal records. A change in language, session, countdown, identity or
    // stage each makes the record differ.
    EXPECT_EQ(props(base), props(base));
    EXPECT_NE(props(base), props(base, Language::De));
    EXPECT_NE(props(base), props(base, Language::En, signed_in("Kaya")));
    LiveMatchReading r = base;
    r.countdown = "0:11";
    EXPECT_NE(props(base), props(r));
    r = base;
    r.identity = "Other#EUW";
    EXPECT_NE(props(base), props(r));
    r = base;
    r.stage = MatchStage::Locked;
    EXPECT_NE(props(base), props(r));
    // The lobby step's text is in the record on every stage.
    r = base;
    r.lobby_step = LobbyStep::ReadyCheck;
    EXPECT_NE(props(base), props(r));
}

}  // namespace
}  // namespace plinthora::desktop_app::dashboard::live_match

// The previous/next control: which button is disabled for a page and a count, what the
// indicator reads, and which clicks reach a handler.
#include "desktop_app/dashboard/pagination.hpp"

#include "html/query.hpp"
#include "reactive/runtime.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace plinthora::desktop_app::dashboard {
namespace {

// One row of the table: the page and count given, whether each button should carry disabled, and
// the exact indicator text.
struct Case {
    std::uint64_t page;
    std::uint64_t total;
    bool prev_disabled;
    bool next_disabled;
    const char* indicator;
};

TEST(Pagination, DisablesTheButtonsAtEitherEndAndReadsThePageOfTheCount) {
    reactive::Runtime runtime;
    // Both handlers are set, so any disabled button here comes from the page and count alone.
    const reactive::Handler<> on_prev = reactive::handler([] {});
    const reactive::Handler<> on_next = reactive::handler([] {});
    constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    // From the rows, Prev is disabled when page is 1 or less and Next when page is at or past
    // total. For example, 9 of 4 disables only Next and 0 of 3 only Prev. Out-of-range pairs are
    // still printed as given, and max of max prints the full 20-digit value.
    const Case cases[] = {
        {1, 1, true, true, "Page 1 of 1"},
        {1, 5, true, false, "Page 1 of 5"},
        {5, 5, false, true, "Page 5 of 5"},
        {3, 7, false, false, "Page 3 of 7"},
        {1, 0, true, true, "Page 1 of 0"},
        {0, 3, true, false, "Page 0 of 3"},
        {9, 4, false, true, "Page 9 of 4"},
        {max, max, false, true, "Page 18446744073709551615 of 18446744073709551615"},
    };
    for (const Case& c : cases) {
        // Labels each failure with its row's indicator text.
        SCOPED_TRACE(c.indicator);
        const html::Node tree = Pagination(PaginationProps{
            .page = c.page, .total = c.total, .on_prev = on_prev, .on_next = on_next});
        // Exactly two buttons, Prev first and Next second, whatever the page.
        const auto buttons = html::find_by_class(tree, "pagination__btn");
        ASSERT_EQ(buttons.size(), 2u);
        EXPECT_EQ(buttons[0].has_attribute("disabled"), c.prev_disabled);
        EXPECT_EQ(buttons[1].has_attribute("disabled"), c.next_disabled);
        EXPECT_EQ(html::text_content(buttons[0]), "\u2039 Prev");
        EXPECT_EQ(html::text_content(buttons[1]), "Next \u203a");
        const auto indicator = html::find_by_class(tree, "pagination__indicator");
        ASSERT_EQ(indicator.size(), 1u);
        EXPECT_EQ(html::text_content(indicator[0]), c.indicator);
        // The number element holds the page alone, in decimal.
        const auto num = html::find_by_class(tree, "pagination__num");
        ASSERT_EQ(num.size(), 1u);
        EXPECT_EQ(html::text_content(num[0]), std::to_string(c.page));
    }
}

// A missing handler leaves its button unbound and disabled, even where the page and count would
// enable it.
TEST(Pagination, AButtonWithoutHandlerBindsNoClickAndIsDisabled) {
    reactive::Runtime runtime;
    int prev = 0;
    const reactive::Handler<> on_prev = reactive::handler([&] { ++prev; });
    const html::Node with_prev =
        Pagination(PaginationProps{.page = 2, .total = 3, .on_prev = on_prev, .on_next = {}});
    const auto buttons = html::find_by_class(with_prev, "pagination__btn");
    ASSERT_EQ(buttons.size(), 2u);
    // The bound click goes to the given handler, by its id.
    EXPECT_EQ(html::handler_id(buttons[0], html::Event::Click), on_prev.id());
    EXPECT_FALSE(buttons[0].has_attribute("disabled"));
    // An empty optional means no click is bound at all.
    EXPECT_FALSE(html::handler_id(buttons[1], html::Event::Click));
    EXPECT_TRUE(buttons[1].has_attribute("disabled"));  // page 2 of 3, yet nothing to call

    // The leaderboard's list: "Page 1 of 3" without handlers offers no live button.
    const html::Node without =
        make_pagination(PaginationProps{.page = 1, .total = 3, .on_prev = {}, .on_next = {}});
    const auto inert = html::find_by_class(without, "pagination__btn");
    ASSERT_EQ(inert.size(), 2u);
    for (const auto& button : inert) {
        EXPECT_FALSE(html::handler_id(button, html::Event::Click));
        EXPECT_TRUE(button.has_attribute("disabled"));
    }
}

}  // namespace
}  // namespace plinthora::desktop_app::dashboard

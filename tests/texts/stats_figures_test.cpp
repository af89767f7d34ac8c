#include "texts/stats_figures.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace plinthora::texts {
namespace {

const texts::StatsTexts& english_entries() {
    return texts::stats_texts(Language::En);
}

TEST(ZeroText, IsTheDigitZero) {
    EXPECT_EQ(zero_text(), "0");
}

TEST(GamesCountText, GroupedCountWithThePluralNoun) {
    const auto& table = english_entries();
    EXPECT_EQ(games_count_text(1204, table), "1,204 games");
    EXPECT_EQ(games_count_text(1, table), "1 games");  // the Stats page has no singular
    EXPECT_EQ(games_count_text(0, table), "0 games");
    EXPECT_EQ(games_count_text(std::numeric_limits<std::int64_t>::min(), table),
              "-9,223,372,036,854,775,808 games");
}

TEST(EngagementPlaceholderRows, ThreeZeroRowsWithTheSameNote) {
    const auto& table = english_entries();
    const auto rows = engagement_placeholder_rows(table);
    const char* labels[] = {"Peak-Viewer Participation", "Returning Predictors",
                            "Subscriber Conversion"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const EngagementRow expected{labels[i], "0", 0,
                                     "Available once viewer predictions are live."};
        EXPECT_EQ(rows[i], expected) << i;
    }
}

}  // namespace
}  // namespace plinthora::texts

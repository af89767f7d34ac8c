#include "format/names.hpp"

#include "shell/asset_manifest.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace plinthora::format {
namespace {

struct InitialsCase {
    std::string name;
    std::string expected;
};

TEST(Initials, MatchesTheWordRules) {
    const InitialsCase cases[] = {
        {"", ""},
        {"b", "B"},
        {"bob", "BO"},
        {"Ahri", "AH"},
        {"Bob Smith", "BS"},
        {"Miss Fortune", "MF"},
        {"Jarvan IV", "JI"},
        {"a b c d", "ABC"},
        {"a b c d e", "ABC"},
        // No word at all: the first two characters stay as they are.
        {"  ", "  "},
        // One word with a leading blank: still the name's own first two characters.
        {" x", " X"},
        // Empty pieces between blanks are skipped.
        {"  miss   fortune  ", "MF"},
        // Full case mapping, then the cut to three characters.
        {"ßa", "SSA"},
        {"ß", "SS"},
        {"ßab", "SSA"},
        {"ß ß", "SSS"},
        {"ß ß ß", "SSS"},
        // Characters, not bytes.
        {"éclair", "ÉC"},
        {"élan vital", "ÉV"},
        {"日本", "日本"},
        {"😀x", "😀X"},
        // Unicode white space splits words: no-break space, ideographic space, tab, new line.
        {"kai\u00A0sa", "KS"},
        {"kai\u3000sa", "KS"},
        {"kai\tsa\nbel", "KSB"},
        {"kai\vsa\u0085bel", "KSB"},
        // Malformed bytes become one replacement character each.
        {"\xFF\xFE", "\uFFFD\uFFFD"},
        {"a \xC3", "A\uFFFD"},
    };
    for (const auto& c : cases) EXPECT_EQ(initials(c.name), c.expected) << c.name;
}

TEST(Initials, KeepsAnEmbeddedNulAsACharacter) {
    EXPECT_EQ(initials(std::string("a\0b", 3)), std::string("A\0", 2));
}

TEST(Initials, IgnoresTheProcessLocale) {
    // A Turkic locale would upper-case "i" to a dotted capital in GLib.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "tr_TR.UTF-8") == nullptr) std::setlocale(LC_ALL, "C.UTF-8");
    EXPECT_EQ(initials("irelia"), "IR");
    EXPECT_EQ(initials("ivern ilk"), "II");
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(ChampionIconUrl, JoinsTheServiceBaseAndTheChampionAsGiven) {
    platform::BuildSettings settings;
    settings.champion_image_base = "https://images.test";
    EXPECT_EQ(champion_icon_url("", settings), "");
    EXPECT_EQ(champion_icon_url("MissFortune", settings),
              "https://images.test/latest/champion/MissFortune/square");
    EXPECT_EQ(champion_icon_url("Kai'Sa", settings),
              "https://images.test/latest/champion/Kai'Sa/square");
    EXPECT_EQ(champion_icon_url("", settings), "");
}

TEST(ChampionIconUrl, UsesTheBuiltInServiceByDefault) {
    EXPECT_EQ(champion_icon_url(""), "");
    const std::string url = champion_icon_url("MissFortune");
    EXPECT_TRUE(url.starts_with(platform::build_settings().champion_image_base)) << url;
    EXPECT_TRUE(url.ends_with("/latest/champion/MissFortune/square")) << url;
}

TEST(RoleIcon, KnowsTheFiveBackendLanesExactly) {
    EXPECT_EQ(role_icon("TOP"), RoleIcon::Top);
    EXPECT_EQ(role_icon("JUNGLE"), RoleIcon::Jungle);
    EXPECT_EQ(role_icon("MID"), RoleIcon::Mid);
    EXPECT_EQ(role_icon("BOT"), RoleIcon::Bot);
    EXPECT_EQ(role_icon("SUPPORT"), RoleIcon::Support);
    for (const char* other : {"top", "UTILITY", "", "MIDDLE", "BOTTOM", "TOP "}) {
        EXPECT_EQ(role_icon(other), std::nullopt) << other;
    }
    EXPECT_EQ(role_icon_path(RoleIcon::Top), "icons/roles/top.png");
    EXPECT_EQ(role_icon_path(RoleIcon::Jungle), "icons/roles/jungle.png");
    EXPECT_EQ(role_icon_path(RoleIcon::Mid), "icons/roles/mid.png");
    EXPECT_EQ(role_icon_path(RoleIcon::Bot), "icons/roles/bot.png");
    EXPECT_EQ(role_icon_path(RoleIcon::Support), "icons/roles/support.png");
}

TEST(RoleIcon, EveryIconIsAShippedAsset) {
    for (const auto icon :
         {RoleIcon::Top, RoleIcon::Jungle, RoleIcon::Mid, RoleIcon::Bot, RoleIcon::Support}) {
        EXPECT_TRUE(shell::asset_url(role_icon_path(icon)).has_value()) << role_icon_path(icon);
    }
}

}  // namespace
}  // namespace plinthora::format

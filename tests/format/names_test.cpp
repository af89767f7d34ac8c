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

struct IconCase {
    std::string champion;
    std::string expected;  // empty: no portrait
};

TEST(ChampionIconUrl, PutsTheChampionIntoOneEncodedPathSegment) {
    platform::BuildSettings settings;
    settings.champion_image_base = "https://images.test";
    const std::string base = "https://images.test/latest/champion/";
    const IconCase cases[] = {
        {"", ""},
        {"MissFortune", base + "MissFortune/square"},
        {"266", base + "266/square"},
        // Unreserved characters stay as they are, case kept.
        {"a-b.c_d~E", base + "a-b.c_d~E/square"},
        {"Kai'Sa", base + "Kai%27Sa/square"},
        {"Nunu & Willump", base + "Nunu%20%26%20Willump/square"},
        // Nothing in the name can leave its segment or start a query or a fragment.
        {"../../admin", base + "..%2F..%2Fadmin/square"},
        {"Ahri?size=9", base + "Ahri%3Fsize%3D9/square"},
        {"Ahri#top", base + "Ahri%23top/square"},
        {"a\\b", base + "a%5Cb/square"},
        // A ready-made escape is not trusted: its "%" is encoded too.
        {"Kai%27Sa", base + "Kai%2527Sa/square"},
        {"Renata Glasc+", base + "Renata%20Glasc%2B/square"},
        // Bytes, not characters: UTF-8 goes out byte by byte, malformed bytes too.
        {"Léona", base + "L%C3%A9ona/square"},
        {"\xFF", base + "%FF/square"},
        {std::string("a\0b", 3), base + "a%00b/square"},
        {"\n", base + "%0A/square"},
        // Dot segments are resolved away by URL parsers even when encoded: no portrait.
        {".", ""},
        {"..", ""},
        {"...", base + ".../square"},
    };
    for (const auto& c : cases) EXPECT_EQ(champion_icon_url(c.champion, settings), c.expected);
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

#include "texts/rows.hpp"

#include <gtest/gtest.h>

namespace plinthora::texts::detail {
namespace {

TEST(SettingTexts, HostOfAUrl) {
    EXPECT_EQ(host_of("https://api.plinthora.example"), "api.plinthora.example");
    EXPECT_EQ(host_of("https://api.plinthora.example/v1/health?x=1"), "api.plinthora.example");
    EXPECT_EQ(host_of("http://127.0.0.1:8787"), "127.0.0.1");
    EXPECT_EQ(host_of("https://user:secret@host.example:443/"), "host.example");
    EXPECT_EQ(host_of("http://[::1]:8080/x"), "[::1]");
    EXPECT_EQ(host_of("host.example"), "host.example");
    EXPECT_EQ(host_of(""), "");
}

TEST(SettingTexts, DomainOfAnAddress) {
    EXPECT_EQ(email_domain("you@example.com"), "example.com");
    EXPECT_EQ(email_domain("a@b@mail.example"), "mail.example");
    EXPECT_EQ(email_domain("example.com"), "example.com");
}

TEST(SettingTexts, FillReplacesTheMarker) {
    EXPECT_EQ(fill("visit {} now", "status.example"), "visit status.example now");
    EXPECT_EQ(fill("{} · OK", ""), " · OK");
    EXPECT_EQ(fill("no marker", "x"), "no marker");
}

TEST(SettingTexts, RowsAreCheckedForEmptyTextsAndMarkers) {
    constexpr Row good[] = {{"a", "b", "c", "d", "e", "f"}, {"{}", "x{}", "{}y", "{}", "{}", "{}"}};
    static_assert(well_formed(good, {1}));
    static_assert(!well_formed(good));
    constexpr Row empty[] = {{"a", "b", "", "d", "e", "f"}};
    static_assert(!well_formed(empty));
    constexpr Row twice[] = {{"{}{}", "{}", "{}", "{}", "{}", "{}"}};
    static_assert(!well_formed(twice, {0}));
}

}  // namespace
}  // namespace plinthora::texts::detail

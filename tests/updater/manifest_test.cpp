/*
 * Pins which manifest bodies read_manifest accepts: a JSON object with a string version, or a
 * one-item array holding a string. Other shapes, repeated keys, a second trailing document, HTML
 * and a bare string must fail.
 */
#include "updater/manifest.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace plinthora::updater {
namespace {

TEST(ManifestRead, Rules) {
    EXPECT_EQ(read_manifest(R"({"version":"9.9.9","notes":"x"})")->version, "9.9.9");
    // The string is taken as it is, with its spaces kept.
    EXPECT_EQ(read_manifest(R"([" 1.0 "])")->version, " 1.0 ");
    struct Case {
        const char* body;
        bool ok;
    };
    for (const Case& c : std::vector<Case>{
             {R"({"version":1.0})", false},
             {R"({"version":"1","version":"1"})", false},
             {R"({})", false},
             {R"([])", false},
             {R"(["1","2"])", false},
             {R"({"version":"1"} {"version":"2"})", false},
             {"<html><body>Not Found</body></html>", false},
             {"\"1.0\"", false},
         }) {
        EXPECT_EQ(read_manifest(c.body).ok(), c.ok) << c.body;
    }
}

}  // namespace
}  // namespace plinthora::updater

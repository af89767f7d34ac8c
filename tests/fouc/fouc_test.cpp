// The start-up style is fixed to the byte.
#include "fouc/fouc.hpp"

#include <gtest/gtest.h>

namespace plinthora::fouc {
namespace {

TEST(Fouc, StyleIsTheFiveLinesExactly) {
    EXPECT_EQ(FOUC_STYLE.size(), 178u);
    EXPECT_EQ(FOUC_STYLE,
              "<style>\n"
              "  body { opacity: 0; }\n"
              "  body.ready { opacity: 1; transition: opacity 0.2s ease; }\n"
              "  @media (prefers-reduced-motion: reduce) { body.ready { transition: none; } }\n"
              "</style>");
}

}  // namespace
}  // namespace plinthora::fouc

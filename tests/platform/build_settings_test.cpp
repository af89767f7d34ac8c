#include "platform/build_settings/build_settings.hpp"

#include <gtest/gtest.h>

namespace plinthora::platform {
namespace {

TEST(BuildSettings, OriginsAreHttpsWithoutTrailingSlash) {
    const auto& settings = build_settings();
    for (const auto* origin :
         {&settings.backend_url, &settings.twitch_id_origin, &settings.twitch_api_origin,
          &settings.product_site, &settings.docs_site, &settings.champion_image_base}) {
        EXPECT_TRUE(origin->starts_with("https://")) << *origin;
        EXPECT_FALSE(origin->ends_with("/")) << *origin;
    }
    EXPECT_FALSE(settings.twitch_client_id.empty());
    // The name that a real installation's files and credentials are stored under.
    EXPECT_EQ(settings.installation_name, "Plinthora");
}

}  // namespace
}  // namespace plinthora::platform

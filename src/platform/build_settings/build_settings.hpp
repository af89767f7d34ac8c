// The values fixed when the program is built: service origins, sites, the Twitch client id and
// the name the program keeps its files and credentials under.
#pragma once

#include <string>

namespace plinthora::platform {

struct BuildSettings {
    std::string backend_url;          // default backend base URL, no trailing "/"
    std::string twitch_id_origin;     // Twitch identity origin (authorization, OpenID)
    std::string twitch_api_origin;    // Twitch Helix API origin
    std::string product_site;         // update manifest and download page
    std::string docs_site;            // documentation site
    std::string champion_image_base;  // champion portrait service
    // A loopback origin the page may show images from over plain http (the sandbox's portrait
    // stand-in); empty in every other build.
    std::string loopback_image_origin;
    std::string twitch_client_id;     // built-in Twitch application client id
    std::string twitch_status_host;   // host of Twitch's public status page
    std::string product_status_host;  // host of the product's status page
    std::string example_email;        // example address shown in forms
    // The name of the data folder, the credential service and the autostart entry: "Plinthora",
    // or "PlinthoraSandbox" in a build whose services are loopback stand-ins.
    std::string installation_name;

    bool operator==(const BuildSettings&) const = default;
};

// The settings this binary was built with. Tests build their own struct instead.
const BuildSettings& build_settings();

}  // namespace plinthora::platform

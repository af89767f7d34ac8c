// Answers the web view's requests on the app scheme: the page itself at the origin, and each
// declared asset under its served name from the asset folder. Anything else is a 404; a request
// is never turned into a file path of its own, so no path can leave the asset folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace plinthora::shell {

struct AssetResponse {
    int status = 404;
    std::string content_type;
    std::string body;
};

class AssetServer {
public:
    AssetServer(std::filesystem::path asset_dir, std::string page_html);

    // `uri` is the whole request URI as the web view gives it.
    AssetResponse serve(std::string_view uri) const;

    const std::filesystem::path& asset_dir() const { return asset_dir_; }

private:
    std::filesystem::path asset_dir_;
    std::string page_html_;
};

// The folder "assets" beside the running program.
std::filesystem::path assets_beside_program();

}  // namespace plinthora::shell

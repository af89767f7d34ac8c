// Serving the page and the declared assets.
#include "shell/asset_server.hpp"

#include "shell/asset_manifest.hpp"

#include <fstream>
#include <iterator>
#include <system_error>

namespace plinthora::shell {
namespace {

// Chosen by the suffix of the served name, so the hash inside the name does not matter; any other
// extension, such as ".js", gets the generic binary type.
std::string_view content_type_for(std::string_view path) {
    const auto ends_with = [&](std::string_view ext) { return path.ends_with(ext); };
    if (ends_with(".css")) return "text/css";
    if (ends_with(".woff2")) return "font/woff2";
    if (ends_with(".png")) return "image/png";
    return "application/octet-stream";
}

AssetResponse not_found() {
    return AssetResponse{404, "text/plain", "Not Found"};
}

}  // namespace

AssetServer::AssetServer(std::filesystem::path asset_dir, std::string page_html)
    : asset_dir_(std::move(asset_dir)), page_html_(std::move(page_html)) {}

AssetResponse AssetServer::serve(std::string_view uri) const {
    // A URI on another scheme or host is answered 404 before any lookup.
    if (!uri.starts_with(kAppOrigin)) {
        return not_found();
    }
    const std::string_view rest = uri.substr(kAppOrigin.size());
    if (rest.empty()) {
        return AssetResponse{200, "text/html", page_html_};
    }
    // The rest must equal a served name exactly; "fonts/a-<hash>.woff2?x" or a declared path
    // without its hash finds no entry.
    const auto entry = entry_for_served(rest);
    if (!entry) {
        return not_found();
    }
    // The file name comes from the manifest, never from the request.
    std::ifstream in(asset_dir_ / std::filesystem::path(std::string(entry->served)),
                     std::ios::binary);
    // A declared file missing from the asset folder is answered like an undeclared one.
    if (!in) {
        return not_found();
    }
    std::string body{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A read error part-way drops the partial body; reaching end of file alone does not set bad().
    if (in.bad()) {
        return not_found();
    }
    return AssetResponse{200, std::string(content_type_for(entry->served)), std::move(body)};
}

// Resolves the running executable through the Linux /proc link; if that fails, falls back to
// "assets" under the working directory.
std::filesystem::path assets_beside_program() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return std::filesystem::current_path(ec) / "assets";
    }
    return exe.parent_path() / "assets";
}

}  // namespace plinthora::shell

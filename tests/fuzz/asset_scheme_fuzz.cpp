// The app scheme's resolver on any request URI: never a crash, the page only at the origin
// itself, and a file only under the exact served name of a declared asset, with that file's
// own bytes. No other text reaches the asset folder.
#include "shell/asset_manifest.hpp"
#include "shell/asset_server.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;
using namespace plinthora::shell;

constexpr std::string_view page = "<!doctype html><title>page</title>";

const fs::path& asset_folder();

// A folder holding every declared asset (each file's content is its served name) and, beside
// it, a file that no request may reach. Removed when the run ends.
const fs::path* make_asset_folder() {
    std::string pattern = (fs::temp_directory_path() / "asset-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    const fs::path root(pattern);
    const auto* assets = new fs::path(root / "assets");
    for (const AssetEntry& entry : asset_entries()) {
        const fs::path file = *assets / std::string(entry.served);
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << entry.served;
    }
    std::ofstream(root / "secret.txt", std::ios::binary) << "secret";
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(asset_folder().parent_path(), ignored);
    });
    return assets;
}

// Never destroyed, so the clean-up at exit can still name it.
const fs::path& asset_folder() {
    static const fs::path* const folder = make_asset_folder();
    return *folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const AssetServer server(asset_folder(), std::string(page));
    const std::string_view tail(reinterpret_cast<const char*>(data), size);

    // Also a declared file's served name (picked by the first byte) with the rest of the input
    // around it, so the near misses of real names are tried too.
    std::string near_miss;
    if (size > 0 && !asset_entries().empty()) {
        const AssetEntry& entry = asset_entries()[data[0] % asset_entries().size()];
        const std::string_view rest = tail.substr(1);
        const std::size_t cut = rest.size() / 2;
        near_miss = std::string(kAppOrigin) + std::string(rest.substr(0, cut)) +
                    std::string(entry.served) + std::string(rest.substr(cut));
    }
    for (const std::string& uri :
         {std::string(kAppOrigin) + std::string(tail), std::string(tail), near_miss}) {
        const AssetResponse response = server.serve(uri);
        if (response.status == 404) continue;
        if (response.status != 200) std::abort();
        if (uri == kAppOrigin) {
            if (response.body != page || response.content_type != "text/html") std::abort();
            continue;
        }
        if (!uri.starts_with(kAppOrigin)) std::abort();
        const std::string_view served = std::string_view(uri).substr(kAppOrigin.size());
        const auto entry = entry_for_served(served);
        if (!entry || entry->served != served || response.body != served) std::abort();
    }

    // Declared paths and served names answer only to themselves.
    if (const auto entry = entry_for_served(tail); entry && entry->served != tail) std::abort();
    if (const auto url = asset_url(tail)) {
        const auto entry = entry_for_served(std::string_view(*url).substr(kAppOrigin.size()));
        if (!url->starts_with(kAppOrigin) || !entry || entry->path != tail) std::abort();
    }
    return 0;
}

// The asset manifest and the scheme's answers: every declared file is served under its hashed
// name with its exact bytes; everything else, path tricks included, is a 404.
#include "shell/asset_manifest.hpp"

#include "shell/asset_server.hpp"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

namespace plinthora::shell {
namespace {

// Hashes with EVP_Digest and writes each byte as two lowercase hex digits, high half first, so
// 0xAB gives "ab"; SHA-256 gives 32 bytes, or 64 characters.
std::string sha256_hex(const std::string& data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(data.data(), data.size(), digest, &size, EVP_sha256(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < size; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

AssetServer server() {
    // The page text given here is what the server answers for the origin's root.
    return AssetServer(std::filesystem::current_path() / "assets", "<html>page</html>");
}

TEST(AssetManifest, DeclaresTheFiftyEightFilesOnceEach) {
    const auto entries = asset_entries();
    // 58 = 47 CSS files + 6 woff2 fonts + 5 role icons; the sets catch any path or served name
    // given twice.
    ASSERT_EQ(entries.size(), 58u);
    std::set<std::string_view> paths, served;
    std::size_t css = 0, fonts = 0, icons = 0;
    for (const auto& e : entries) {
        paths.insert(e.path);
        served.insert(e.served);
        css += e.path.ends_with(".css");
        // Each bool adds 0 or 1 to its count.
        fonts += e.path.starts_with("fonts/") && e.path.ends_with(".woff2");
        icons += e.path.starts_with("icons/roles/") && e.path.ends_with(".png");
    }
    EXPECT_EQ(paths.size(), 58u);
    EXPECT_EQ(served.size(), 58u);
    EXPECT_EQ(css, 47u);
    EXPECT_EQ(fonts, 6u);
    EXPECT_EQ(icons, 5u);
    EXPECT_EQ(entries.front().path, "global.css");
}

TEST(AssetManifest, ServedNameIsStemHashExtensionOfTheServedBytes) {
    // Groups are folders, stem, 16 hex digits and extension; for "fonts/Tektur-800-<hash>.woff2"
    // the stem keeps its inner hyphen, because the match needs exactly 16 hex digits after the
    // last one.
    const std::regex form(R"(^((?:[a-z_]+/)*)([A-Za-z0-9_-]+)-([0-9a-f]{16})(\.[a-z0-9]+)$)");
    const AssetServer assets = server();
    for (const auto& e : asset_entries()) {
        std::cmatch m;
        const std::string served(e.served);
        ASSERT_TRUE(std::regex_match(served.c_str(), m, form)) << served;
        const std::string declared =
            m[1].str() + m[2].str() + m[4].str();  // folder, stem and extension kept
        EXPECT_EQ(declared, e.path);
        const AssetResponse r = assets.serve(std::string(kAppOrigin) + served);
        ASSERT_EQ(r.status, 200) << served;
        // The hash in the name is the first 16 hex digits (8 bytes) of the SHA-256 of the bytes
        // actually served.
        EXPECT_EQ(sha256_hex(r.body).substr(0, 16), m[3].str()) << served;
    }
}

TEST(AssetManifest, UrlOnlyForDeclaredPaths) {
    const auto url = asset_url("fonts/Tektur-800.woff2");
    ASSERT_TRUE(url);
    // asset_url prefixes the served name with the app origin.
    EXPECT_TRUE(url->starts_with("app://local/fonts/Tektur-800-")) << *url;
    EXPECT_TRUE(url->ends_with(".woff2"));
    // A different font gets a different URL.
    EXPECT_NE(asset_url("fonts/Tektur-700.woff2"), url);
    // Only exact declared paths resolve: empty, "assets/"-prefixed, leading slash, undeclared,
    // case-changed and dot-dot paths give nothing.
    for (const char* p : {"", "assets/global.css", "/global.css", "fonts/OFL-Tektur.txt",
                          "Global.css", "fonts/../global.css"}) {
        EXPECT_FALSE(asset_url(p)) << p;
    }
}

TEST(AssetServer, ServesPageAndTypedAssets) {
    const AssetServer assets = server();
    // The origin's root serves the page given to the server, as HTML.
    const AssetResponse page = assets.serve("app://local/");
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.body, "<html>page</html>");
    EXPECT_EQ(page.content_type, "text/html");
    EXPECT_EQ(assets.serve(*asset_url("global.css")).content_type, "text/css");
    EXPECT_EQ(assets.serve(*asset_url("fonts/SpaceMono-700.woff2")).content_type, "font/woff2");
    EXPECT_EQ(assets.serve(*asset_url("icons/roles/mid.png")).content_type, "image/png");
}

TEST(AssetServer, AnswersEverythingElseWith404) {
    const AssetServer assets = server();
    const std::string global = *asset_url("global.css");
    // Stripping kAppOrigin leaves the bare served name, such as "global-" followed by 16 hex
    // digits and ".css".
    const std::string served = global.substr(kAppOrigin.size());
    // Each case is a 404: the unhashed name, a made-up hash, raw and percent-encoded traversal, a
    // dot-dot path onto a real file, a double slash, a query, a fragment, an undeclared file,
    // another host, another scheme, the origin with no slash, an empty URI, and a trailing NUL
    // byte.
    const std::string cases[] = {
        "app://local/global.css",
        "app://local/nothing-0123456789abcdef.css",
        "app://local/../../etc/passwd",
        "app://local/%2e%2e/%2e%2e/etc/passwd",
        "app://local/fonts/../" + served,
        "app://local//" + served,
        "app://local/" + served + "?v=1",
        "app://local/" + served + "#x",
        "app://local/fonts/OFL-Tektur.txt",
        "app://other/" + served,
        "file:///etc/passwd",
        "app://local",
        "",
        std::string("app://local/") + served + std::string(1, '\0'),
    };
    for (const auto& uri : cases) {
        EXPECT_EQ(assets.serve(uri).status, 404) << uri;
    }
}

TEST(AssetServer, MissingFileIsA404) {
    // The name is declared but the file is absent from disk, which also gives a 404.
    const AssetServer empty(std::filesystem::temp_directory_path() / "no-such-asset-folder", "");
    EXPECT_EQ(empty.serve(*asset_url("global.css")).status, 404);
}

}  // namespace
}  // namespace plinthora::shell

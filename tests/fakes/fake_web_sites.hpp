// A stand-in for the two web sites the page reaches on its own, on a loopback port (plain http):
// the product site's update manifest (/version.json, naming the version this program is, so
// the check finds it up to date) and the champion portrait service
// (/latest/champion/<name>/square), which answers every name with a generated image of the
// champion's initials on a colour of its own.
#pragma once

#include "fakes/wire_server.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plinthora::fakes {

// The portrait of a champion: a small SVG image with its initials.
std::string portrait_svg(std::string_view champion);

class FakeWebSites {
public:
    // A free port unless one is given (the sandbox program).
    explicit FakeWebSites(std::uint16_t port = 0);

    // "http://127.0.0.1:<port>": the product site and the champion image base to build with.
    std::string origin() const { return server_.origin(); }
    std::uint16_t port() const { return server_.port(); }

    std::vector<RecordedRequest> requests() const { return server_.requests(); }

private:
    WireServer server_;
};

}  // namespace plinthora::fakes

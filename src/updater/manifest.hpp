// The update manifest `version.json`: the latest published version.
#pragma once

#include "platform/json/result.hpp"

#include <string>
#include <string_view>

namespace plinthora::updater {

struct Manifest {
    std::string version;  // required, exactly as published

    bool operator==(const Manifest&) const = default;
};

platform::json::ReadResult<Manifest> read_manifest(std::string_view body);

}  // namespace plinthora::updater

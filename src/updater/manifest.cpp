/*
 * Parses an update manifest body as JSON in which the single field "version" is required and fills
 * Manifest::version.
 */
#include "updater/manifest.hpp"

#include "platform/json/record.hpp"

namespace plinthora::updater {

namespace json = platform::json;

constexpr auto json_fields(json::Type<Manifest>) {
    return json::fields(json::required("version", &Manifest::version));
}

json::ReadResult<Manifest> read_manifest(std::string_view body) {
    return json::read<Manifest>(body);
}

}  // namespace plinthora::updater

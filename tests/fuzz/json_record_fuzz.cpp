// Every record reader on any input: never a crash or a hang; a record that reads also reads
// with blanks around it and is valid JSON to a plain parser; the local file records survive a
// write and a second read unchanged (which also proves their texts are valid UTF-8).
#include "ebs_client/page_records.hpp"
#include "ebs_client/records.hpp"
#include "lcu/records.hpp"
#include "riot/records.hpp"
#include "storage/records.hpp"
#include "updater/manifest.hpp"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

template <class Read>
void check(Read read, std::string_view body) {
    const auto first = read(body);
    if (!first) return;
    const std::string padded = " \n" + std::string(body) + "\t\r";
    const auto second = read(padded);
    if (!second || !(second.value() == first.value())) std::abort();
    if (!nlohmann::json::accept(body)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace plinthora;
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    check(riot::read_all_game_data, body);
    check(lcu::read_gameflow_session, body);
    check(lcu::read_champ_select_session, body);
    check(lcu::read_summoner, body);
    check(ebs_client::read_auth_response, body);
    check(ebs_client::read_pair_response, body);
    check(ebs_client::read_resolve_summary, body);
    check(ebs_client::read_error_body, body);
    check(ebs_client::read_leaderboard_response, body);
    check(ebs_client::read_history_response, body);
    check(ebs_client::read_stats_response, body);
    check(updater::read_manifest, body);
    check(storage::read_chat_prefs_json, body);
    check(storage::read_cached_profile_json, body);

    if (const auto profile = storage::read_cached_profile_json(body)) {
        const auto again =
            storage::read_cached_profile_json(storage::write_cached_profile_json(profile.value()));
        if (!again || !(again.value() == profile.value())) std::abort();
    }
    if (const auto prefs = storage::read_chat_prefs_json(body)) {
        const auto again = storage::read_chat_prefs_json(storage::write_chat_prefs_json(*prefs));
        if (!again || !(again.value() == prefs.value())) std::abort();
    }
    return 0;
}

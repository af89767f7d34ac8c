/*
 * Turns two table entries written around a sample figure into display lines by putting the
 * program's own game clock or seconds count where the sample was.
 */
#include "texts/texts.hpp"

#include <cstddef>
#include <string>

namespace plinthora::texts {

namespace {

constexpr std::size_t resolved_at_entry = 36;
constexpr std::string_view sample_resolved_clock = "04:12";
constexpr std::size_t seconds_ago_entry = 13;
constexpr std::string_view sample_seconds = "60";

}  // namespace

std::string with_figure(std::string_view entry, std::string_view sample, std::string_view figure) {
    std::string text(entry);
    // An empty sample would be found at position 0 and put the figure in front, so it counts as
    // not found. Example: "60s ago" with 7 seconds gives "7s ago".
    const std::size_t at = sample.empty() ? std::string::npos : text.find(sample);
    if (at != std::string::npos) text.replace(at, sample.size(), figure);
    return text;
}

std::string resolved_at_text(Language language, std::string_view game_clock) {
    return with_figure(live_match_texts(language)[resolved_at_entry], sample_resolved_clock,
                       game_clock);
}

std::string last_attempt_text(Language language, std::uint32_t seconds) {
    return with_figure(splash_texts(language)[seconds_ago_entry], sample_seconds,
                       std::to_string(seconds));
}

}  // namespace plinthora::texts

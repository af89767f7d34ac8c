// The pieces the Live Match cards share: the card frame, the phase line, the waiting dots, the
// idle text, the pool cells and the four outcome buckets.
#pragma once

#include "desktop_app/dashboard/live_match/props.hpp"
#include "html/node.hpp"

#include <optional>
#include <string_view>
#include <vector>

namespace plinthora::desktop_app::dashboard::live_match {

// A card: a section titled by its data-label.
html::Node card(std::string_view label, std::vector<html::Node> children);

// The phase line: a dot of the given modifier ("off", "on", "busy") and the phase text.
html::Node phase(std::string_view dot, std::string_view text);

// Three empty spans that the stylesheet animates.
html::Node dots();

// div "lm__idle" holding the given children.
html::Node idle(std::vector<html::Node> children);
// div "lm__idle-body" with the text.
html::Node idle_body(std::string_view text);

// One pool figure: its key, its value and a small text; featured cells stand out.
html::Node pool_cell(std::string_view key, std::string_view value, std::string_view small,
                     bool featured);

enum class Buckets { Preview, Plain, Flat, Resolved, Voided };

// The resolved variant's winning tile: its outcome and the figures it shows.
struct WinningTile {
    std::optional<Outcome> outcome;
    std::string_view count;
    std::string_view share;
};

// The four outcome buckets, KILL, ASSIST, VICTIM and MIA, as the variant draws them. `share` is
// the share text of the preview variant; `winner` the winning tile of the resolved one, whose
// other tiles show "—" (how the wrong calls split is not known).
std::vector<html::Node> bucket_rows(Buckets variant, const texts::LiveMatchTexts& texts,
                                    std::string_view share = {}, const WinningTile& winner = {});

// A div of the given class holding the buckets.
html::Node buckets(std::string_view classes, std::vector<html::Node> rows);

}  // namespace plinthora::desktop_app::dashboard::live_match

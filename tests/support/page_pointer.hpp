// The page's side of the real pointer, as page expressions that any test can evaluate in its
// window or through the page probe of another process.
//
// A click's events reach the page only after the X server and the web view have passed them on.
// Once the page has seen the release, everything its handlers sent the program for the click
// arrives before any later answer of the page: the click is done, and a check that nothing came
// of it may read at once.
#pragma once

#include <optional>
#include <ostream>
#include <string>

namespace plinthora::testing {

// The centre of the first element that matches, in window coordinates, as JSON [x, y], after
// scrolling it into view; null when nothing matches or it has no box.
std::string centre_expression(const std::string& selector);

// How many presses and releases of a pointer button the page has seen (its pointerdown and
// pointerup events; the release of a secondary press, which opens the context menu, never comes).
struct PointerSeen {
    int presses = 0;
    int releases = 0;
    bool operator==(const PointerSeen&) const = default;
};
inline void PrintTo(const PointerSeen& seen, std::ostream* out) {
    *out << seen.presses << " presses, " << seen.releases << " releases";
}

// Counts from the page's first evaluation of it on; its JSON value is [presses, releases].
std::string pointer_seen_expression();
// That JSON value read; none for anything else (no page, an error in the page).
std::optional<PointerSeen> pointer_seen_from(const std::optional<std::string>& value);

}  // namespace plinthora::testing

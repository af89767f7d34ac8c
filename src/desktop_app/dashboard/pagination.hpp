// The previous/next control of the History and Leaderboard lists, with "Page n of m" between
// the buttons. Keeps no state: keeping the page within 1 to `total` is the caller's job.
#pragma once

#include "html/node.hpp"
#include "reactive/handler.hpp"

#include <cstdint>
#include <optional>

namespace plinthora::desktop_app::dashboard {

struct PaginationProps {
    std::uint64_t page = 1;  // counted from 1
    std::uint64_t total = 1;
    std::optional<reactive::Handler<>> on_prev;  // none: the button is disabled
    std::optional<reactive::Handler<>> on_next;

    bool operator==(const PaginationProps&) const = default;
};

// The previous button is disabled below page 2, the next one from the last page on, and either
// one without its handler; a disabled button gets no click.
html::Node Pagination(const PaginationProps& props);

// The Pagination component with these properties, as the lists create it.
html::Node make_pagination(const PaginationProps& props);

}  // namespace plinthora::desktop_app::dashboard

// The logo mark: an arch on two feet over a ring holding "PL".
#pragma once

#include "html/node.hpp"

namespace plinthora::desktop_app {

struct LogoProps {
    bool operator==(const LogoProps&) const = default;
};

html::Node Logo(const LogoProps& props);

}  // namespace plinthora::desktop_app

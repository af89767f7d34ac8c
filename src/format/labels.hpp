// Constant texts and class names for enumeration values.
#pragma once

#include "shared_types.hpp"

#include <string_view>

namespace plinthora::format {

// "KILL", "ASSIST", "VICTIM" or "MIA": the same in every language.
std::string_view outcome_label(Outcome outcome);

// "node center ready" once the start-up checks are ready, "node center" at every other step.
std::string_view splash_center_class(SplashStep step);

}  // namespace plinthora::format

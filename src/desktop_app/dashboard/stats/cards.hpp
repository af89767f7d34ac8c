// The six cards of the Stats page and their two small pieces.
#pragma once

#include "desktop_app/dashboard/stats/props.hpp"
#include "html/node.hpp"

#include <string_view>

namespace plinthora::desktop_app::dashboard::stats {

// A headline figure; a delta that starts with "▼" is drawn as a fall.
html::Node hero_cell(std::string_view key, std::string_view value, std::string_view delta);
// An outcome line; `modifier` follows "stats__outcome " in the class (possibly empty).
html::Node outcome_row(std::string_view label, const OutcomeCell& cell, std::string_view modifier);

html::Node Overview(const OverviewProps& props);
html::Node Outcomes(const StatsSectionProps& props);
html::Node PredictionsOverTime(const PredictionsOverTimeProps& props);
html::Node Pattern(const StatsSectionProps& props);
html::Node MostPredicted(const StatsSectionProps& props);
html::Node Engagement(const StatsSectionProps& props);

}  // namespace plinthora::desktop_app::dashboard::stats

/*
 * Maps enumeration values to fixed texts that do not depend on language or process locale.
 */
#include "format/labels.hpp"

namespace plinthora::format {

std::string_view outcome_label(Outcome outcome) {
    switch (outcome) {
        case Outcome::Kill:
            return "KILL";
        case Outcome::Assist:
            return "ASSIST";
        case Outcome::Victim:
            return "VICTIM";
        case Outcome::Mia:
            return "MIA";
    }
    // Reached only for a value outside the four named cases, which then reads as "MIA".
    return "MIA";
}

std::string_view splash_center_class(SplashStep step) {
    return step.kind == SplashStepKind::Ready ? "node center ready" : "node center";
}

}  // namespace plinthora::format

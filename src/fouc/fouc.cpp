// The guard's effect.
#include "fouc/fouc.hpp"

#include "reactive/component.hpp"

#include <string>

namespace plinthora::fouc {

// The lambda captures desktop by reference, so the Desktop must still exist when the effect runs.
void use_fouc_guard(shell::Desktop& desktop) {
    reactive::use_effect([&desktop] { desktop.evaluate_script(std::string(FOUC_GUARD_SCRIPT)); });
}

}  // namespace plinthora::fouc

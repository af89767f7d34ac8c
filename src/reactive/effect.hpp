// The state of one effect (see use_effect in component.hpp). Internal to the runtime.
#pragma once

#include "reactive/tracking.hpp"

#include <functional>
#include <memory>

namespace plinthora::reactive {
class Root;
}

namespace plinthora::reactive::detail {

class EffectState final : public Observer, public std::enable_shared_from_this<EffectState> {
public:
    EffectState(Root& root, std::function<void()> fn) : root_(root), fn_(std::move(fn)) {}

    void invalidate() override;
    void replace(std::function<void()> fn) { fn_ = std::move(fn); }
    // Runs the effect if it is due.
    void run();

private:
    Root& root_;
    std::function<void()> fn_;
    bool due_ = true;
};

}  // namespace plinthora::reactive::detail

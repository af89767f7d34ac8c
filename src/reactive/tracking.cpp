/*
 * Links reactive cells to the observers that read them, through the observer slot of the current
 * runtime. A read calls track, which records the link on both sides: the cell keeps plain observer
 * pointers, and the observer keeps shared owners of its cells. A write calls notify, which
 * invalidates the subscribers. drop_sources, also run by the destructor, removes the observer from
 * each cell it read. TrackingScope swaps the runtime's observer for its lifetime.
 */
#include "reactive/tracking.hpp"

#include "reactive/runtime.hpp"

#include <algorithm>

namespace plinthora::reactive::detail {

void CellBase::track(const std::shared_ptr<CellBase>& self) const {
    Runtime* runtime = Runtime::current();
    if (runtime == nullptr) return;
    Observer* observer = runtime->observer();
    if (observer == nullptr) return;
    // A cell read twice in one run subscribes once, so one write invalidates that observer only
    // once.
    if (std::find(observers_.begin(), observers_.end(), observer) != observers_.end()) return;
    observers_.push_back(observer);
    observer->add_source(self);
}

void CellBase::notify() const {
    // An observer may unsubscribe others (or itself) while it is told; tell only those that are
    // still subscribed when their turn comes.
    const std::vector<Observer*> snapshot = observers_;
    for (Observer* observer : snapshot) {
        if (std::find(observers_.begin(), observers_.end(), observer) != observers_.end()) {
            observer->invalidate();
        }
    }
}

Observer::~Observer() {
    drop_sources();
}

void Observer::drop_sources() {
    // The shared pointers in the local copy keep each cell alive until its list is cleaned.
    auto sources = std::move(sources_);
    sources_.clear();
    for (const auto& cell : sources) {
        auto& list = cell->observers_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

void Observer::add_source(const std::shared_ptr<CellBase>& cell) {
    sources_.push_back(cell);
}

TrackingScope::TrackingScope(Observer* observer) {
    Runtime* runtime = Runtime::current();
    // Without a runtime the scope does nothing, and its destructor restores nothing.
    active_ = runtime != nullptr;
    previous_ = active_ ? runtime->exchange_observer(observer) : nullptr;
}

TrackingScope::~TrackingScope() {
    if (active_) Runtime::current()->exchange_observer(previous_);
}

}  // namespace plinthora::reactive::detail

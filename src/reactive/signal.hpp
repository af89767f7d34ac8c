// Signal<T>: a cheap copyable handle to one reactive cell. The root component owns its values as
// Signal members; tasks, loads and handlers hold copies of the handles.
//
// get() inside a render (or a load's tracked run) subscribes the reader; peek() reads without
// subscribing (tasks, handlers); set() always notifies its readers, also when the new value is
// equal to the old one. A reference returned by get()/peek() names the cell's value, which the
// next write replaces. Main thread only.
#pragma once

#include "reactive/tracking.hpp"

#include <memory>
#include <utility>

namespace plinthora::reactive {

namespace detail {

template <class T>
struct SignalCell final : CellBase {
    explicit SignalCell(T initial) : value(std::move(initial)) {}
    T value;
};

}  // namespace detail

template <class T>
class Signal {
public:
    Signal() : Signal(T{}) {}
    explicit Signal(T initial)
        : cell_(std::make_shared<detail::SignalCell<T>>(std::move(initial))) {}

    const T& get() const {
        cell_->track(cell_);
        return cell_->value;
    }
    const T& peek() const { return cell_->value; }

    void set(T value) const {
        cell_->value = std::move(value);
        cell_->notify();
    }
    // Changes the value in place and notifies, as set() does.
    template <class F>
    void update(F&& change) const {
        std::forward<F>(change)(cell_->value);
        cell_->notify();
    }

    // Handles compare by identity: equal when they name the same cell.
    bool operator==(const Signal& other) const { return cell_ == other.cell_; }

private:
    std::shared_ptr<detail::SignalCell<T>> cell_;
};

}  // namespace plinthora::reactive

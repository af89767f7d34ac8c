// Dependency tracking between reactive cells (what a render or a load reads) and observers (the
// renders, loads and effects that must run again when a cell they read is written). Internal to
// the runtime; main thread only.
#pragma once

#include <memory>
#include <vector>

namespace plinthora::reactive::detail {

class Observer;

class CellBase {
public:
    CellBase() = default;
    CellBase(const CellBase&) = delete;
    CellBase& operator=(const CellBase&) = delete;
    virtual ~CellBase() = default;

    // Subscribes the observer that is running now, if any.
    void track(const std::shared_ptr<CellBase>& self) const;
    // Tells every subscribed observer that the cell was written.
    void notify() const;

private:
    friend class Observer;
    mutable std::vector<Observer*> observers_;
};

// Subscriptions are collected afresh at every run: the observer drops them all before it runs
// and keeps what that run read.
class Observer {
public:
    Observer() = default;
    Observer(const Observer&) = delete;
    Observer& operator=(const Observer&) = delete;
    virtual ~Observer();

    virtual void invalidate() = 0;

    void drop_sources();
    std::size_t source_count() const { return sources_.size(); }

private:
    friend class CellBase;
    void add_source(const std::shared_ptr<CellBase>& cell);

    std::vector<std::shared_ptr<CellBase>> sources_;
};

// Makes an observer the one that reads subscribe, for the scope's lifetime (nests). With a null
// observer, reads in the scope subscribe nothing.
class TrackingScope {
public:
    explicit TrackingScope(Observer* observer);
    TrackingScope(const TrackingScope&) = delete;
    TrackingScope& operator=(const TrackingScope&) = delete;
    ~TrackingScope();

private:
    Observer* previous_;
    bool active_;
};

}  // namespace plinthora::reactive::detail

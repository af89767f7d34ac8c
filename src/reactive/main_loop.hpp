// The binding to the main thread's GLib main context: the one thread-safe entry into the
// runtime and a one-shot callback source that the runtime's owners schedule and cancel.
#pragma once

#include <functional>

namespace plinthora::reactive {

// Runs fn on the main thread, at a later turn of the default main context. Thread-safe: this is
// the one entry that worker and listener threads use. An exception thrown by fn is swallowed so
// that it never reaches the main loop. Calls made from one thread run in the order made.
void post_to_main(std::function<void()> fn);

// A one-shot callback on the default main context, owned by one object of the main thread.
// schedule() arms it (a second call while armed keeps the first callback); destroying or
// cancelling it removes the pending callback. Main thread only.
class MainLoopCallback {
public:
    MainLoopCallback() = default;
    MainLoopCallback(const MainLoopCallback&) = delete;
    MainLoopCallback& operator=(const MainLoopCallback&) = delete;
    ~MainLoopCallback();

    void schedule(std::function<void()> fn);
    void cancel();
    bool scheduled() const { return source_ != nullptr; }

private:
    static int dispatch(void* self);

    void* source_ = nullptr;  // the armed GSource, if any
    std::function<void()> fn_;
};

}  // namespace plinthora::reactive

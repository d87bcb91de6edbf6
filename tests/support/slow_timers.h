#pragma once

#include <functional>
#include <vector>

#include "runtime/win32.h"

namespace limitup {

/// Thread timers whose handlers take longer than their period, so that one of them is due again by
/// the time the last has been handled: the queue never runs dry of them. They stop by themselves
/// after `kMostCalls` handlers in all, so that a loop which waits for a gap in them ends, and its
/// test fails rather than hangs. One set at a time.
class SlowTimers {
public:
    static constexpr int kMostCalls = 1000;

    /// `late` is asked as each handler begins; see `LateCalls`.
    explicit SlowTimers(int count, std::function<bool()> late = {});
    SlowTimers(const SlowTimers&) = delete;
    SlowTimers& operator=(const SlowTimers&) = delete;
    ~SlowTimers();

    /// How many handlers have run.
    int Calls() const { return calls_; }
    /// How many of them began once `late` held.
    int LateCalls() const { return lateCalls_; }
    /// Whether they stopped by themselves.
    bool RanOut() const { return calls_ >= kMostCalls; }
    /// Blocks until one of them is due, without taking its message; at once once they ran out.
    void AwaitDue() const;

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR timer, DWORD);
    void Stop();

    static inline SlowTimers* running_ = nullptr;

    std::vector<UINT_PTR> timers_;
    std::function<bool()> late_;
    int calls_ = 0;
    int lateCalls_ = 0;
};

}  // namespace limitup

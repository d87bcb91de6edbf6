/*
 * Floods the thread with timer messages by sleeping 15 ms in each handler of a 10 ms timer. `Tick`
 * is static and finds its object through `running_`, which is set before the first timer starts
 * and cleared after the last is killed.
 */
#include "support/slow_timers.h"

#include <utility>

namespace limitup {
namespace {

constexpr UINT kPeriod = 10;
constexpr DWORD kWork = 15;

}  // namespace

SlowTimers::SlowTimers(int count, std::function<bool()> late) : late_(std::move(late)) {
    running_ = this;
    for (int i = 0; i < count; ++i) timers_.push_back(SetTimer(nullptr, 0, kPeriod, &Tick));
}

SlowTimers::~SlowTimers() {
    Stop();
    running_ = nullptr;
}

void CALLBACK SlowTimers::Tick(HWND, UINT, UINT_PTR timer, DWORD) {
    SlowTimers* self = running_;
    if (!self) {
        KillTimer(nullptr, timer);
        return;
    }
    if (self->late_ && self->late_()) ++self->lateCalls_;
    Sleep(kWork);
    if (++self->calls_ >= kMostCalls) self->Stop();
}

void SlowTimers::AwaitDue() const {
    // The high word tells what is in the queue now. It is asked before waiting, because the wait
    // may pass over a timer message that an earlier check has already seen.
    while (!RanOut() && !(HIWORD(GetQueueStatus(QS_TIMER)) & QS_TIMER)) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_TIMER);
    }
}

void SlowTimers::Stop() {
    // Leaves the list empty, so the destructor may call this again after the limit did.
    for (const UINT_PTR timer : std::exchange(timers_, {})) KillTimer(nullptr, timer);
}

}  // namespace limitup

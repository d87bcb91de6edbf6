#include <gmock/gmock.h>

#include <functional>
#include <utility>
#include <vector>

#include "runtime/system.h"
#include "runtime/system_handles.h"
#include "support/slow_timers.h"

namespace limitup {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Ge;
using testing::IsEmpty;
using testing::Le;

/// A window whose messages from WM_APP on go to a routine.
class AppWindow {
public:
    explicit AppWindow(std::function<void(UINT)> routine) {
        routine_ = std::move(routine);
        WNDCLASSW windowClass{.lpfnWndProc = &Procedure,
                              .hInstance = GetModuleHandleW(nullptr),
                              .lpszClassName = L"MessagePumpTest"};
        RegisterClassW(&windowClass);
        window_.Reset(CreateWindowExW(0, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0,
                                      HWND_MESSAGE, nullptr, windowClass.hInstance, nullptr));
    }
    AppWindow(const AppWindow&) = delete;
    AppWindow& operator=(const AppWindow&) = delete;
    ~AppWindow() { routine_ = nullptr; }

    void Post(UINT message) const { PostMessageW(window_.Get(), message, 0, 0); }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message >= WM_APP && routine_) routine_(message);
        return DefWindowProcW(window, message, wParam, lParam);
    }

    static inline std::function<void(UINT)> routine_;
    OwnedWindow window_;
};

TEST(PendingMessages, AreThoseThatWaitedAndWhatHandlersPostWaitsForTheNextCall) {
    constexpr int kEnough = 1000;  // Were the call never to stop, it would stop here, and fail.
    std::vector<UINT> handled;
    int posted = 0;
    bool nested = false;
    const AppWindow* self = nullptr;
    const AppWindow window([&](UINT message) {
        handled.push_back(message);
        // Each makes another of its kind, as a handler that animates by posting does.
        if (++posted < kEnough) self->Post(message);
        // A handler's own call takes what waited as it began, and so ends the outer call's share.
        if (!std::exchange(nested, true)) ProcessPendingMessages();
    });
    self = &window;

    for (const UINT message : {WM_APP + 1, WM_APP + 2, WM_APP + 3}) window.Post(message);
    ProcessPendingMessages();
    EXPECT_THAT(handled, ElementsAre(WM_APP + 1, WM_APP + 2, WM_APP + 3, WM_APP + 1));
    handled.clear();
    ProcessPendingMessages();
    EXPECT_THAT(handled, ElementsAre(WM_APP + 2, WM_APP + 3, WM_APP + 1));

    posted = kEnough;
    ProcessPendingMessages();
    handled.clear();
    ProcessPendingMessages();
    EXPECT_THAT(handled, IsEmpty());
}

TEST(PendingMessages, TakeEachTimerOnceHoweverLongItsHandlerTakes) {
    // Each handler outlasts the period, so one timer is always due again.
    const SlowTimers timers(2);
    for (int round = 1; round <= 3; ++round) {
        timers.AwaitDue();
        const int before = timers.Calls();
        ProcessPendingMessages();
        EXPECT_THAT(timers.Calls() - before, AllOf(Ge(1), Le(2))) << "round " << round;
    }
    EXPECT_FALSE(timers.RanOut());
}

TEST(PendingMessages, AWaitSeesItsSignalWhileTheTimersKeepTheQueueFull) {
    const OwnedKernelObject signal(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    int begun = 0;
    // Signalled by a handler, so that it comes while one timer or the other is always due.
    const SlowTimers timers(2, [&] {
        if (++begun == 3) SetEvent(signal.Get());
        return false;
    });
    const HANDLE handle = signal.Get();
    while (!WaitForFirst({&handle, 1}, Milliseconds(10))) {
    }
    EXPECT_FALSE(timers.RanOut());
    EXPECT_LE(timers.Calls(), 4);
}

}  // namespace
}  // namespace limitup

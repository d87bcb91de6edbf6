#include "runtime/system.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace limitup {
namespace {

/// Posted to the thread behind the messages that wait, so that a call knows where they end. Its
/// wParam tells the calls apart.
UINT MarkerMessage() {
    static const UINT marker = RegisterWindowMessageW(L"limitup: the end of what waited");
    return marker;
}

/// The system's own timer, which blinks the caret; the headers do not name it.
constexpr UINT kSystemTimer = 0x0118;

/// The messages that the system makes when they are asked for, rather than queues: each comes
/// again as long as its cause lasts, however often it is taken.
bool IsMadeOnDemand(UINT message) {
    return message == WM_PAINT || message == WM_TIMER || message == kSystemTimer ||
           (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK) || message == WM_INPUT;
}

/// What one call of `ProcessPendingMessages` takes. Posted messages come out of the queue before
/// input, painting and timers, so the marker's arrival ends the posted part. After it, a posted
/// message was made during the call, and input, a paint or a timer that comes again for the same
/// window is new.
class WaitingMessages {
public:
    WaitingMessages() : marker_(MarkerMessage()), call_(++lastCall_) {
        markerPosted_ = marker_ && PostThreadMessageW(GetCurrentThreadId(), marker_, call_, 0);
    }

    /// Takes the next message that waited; false when none is left or a WM_QUIT is next.
    bool Take(MSG& taken) {
        for (;;) {
            MSG next;
            if (!PeekMessageW(&next, nullptr, 0, 0, PM_NOREMOVE) || next.message == WM_QUIT) {
                return false;
            }
            if (IsMarker(next)) {
                DropMarker();
                continue;
            }
            if (inPostedPart_ && !MarkerWaits()) inPostedPart_ = false;
            if (!inPostedPart_ && !IsNew(next)) return false;
            // Only that message: a sent one, delivered meanwhile, may have taken it away.
            if (!PeekMessageW(&taken, next.hwnd, next.message, next.message, PM_REMOVE)) continue;
            if (IsMarker(taken)) {
                TakeMarker(taken);
                continue;
            }
            if (!inPostedPart_ && IsMadeOnDemand(taken.message)) seen_.push_back(KeyOf(taken));
            return true;
        }
    }

private:
    /// A kind of message for one window, or one timer.
    struct Key {
        HWND window;
        UINT message;
        WPARAM timer;
        bool operator==(const Key&) const = default;
    };

    static Key KeyOf(const MSG& message) {
        const bool timer = message.message == WM_TIMER || message.message == kSystemTimer;
        return {message.hwnd, message.message, timer ? message.wParam : 0};
    }

    bool IsMarker(const MSG& message) const {
        return marker_ && message.message == marker_ && !message.hwnd;
    }

    /// Whether this call's marker, or one of an earlier call that is still ahead of it, waits. A
    /// loop that a handler ran may have taken it, and everything before it.
    bool MarkerWaits() {
        if (!markerPosted_) return ++postedWithoutMarker_ <= kMostPostedMessages;
        MSG found;
        return PeekMessageW(&found, nullptr, marker_, marker_, PM_NOREMOVE) &&
               found.wParam <= call_;
    }

    void DropMarker() {
        MSG dropped;
        if (PeekMessageW(&dropped, nullptr, marker_, marker_, PM_REMOVE)) TakeMarker(dropped);
    }

    /// Those of other calls go with it: nothing else would take them.
    void TakeMarker(const MSG& marker) {
        if (marker.wParam == call_) inPostedPart_ = false;
    }

    /// Whether a message after the posted part is one that waited when the call began.
    bool IsNew(const MSG& next) const {
        return IsMadeOnDemand(next.message) && std::ranges::find(seen_, KeyOf(next)) == seen_.end();
    }

    /// As many as a queue holds: the bound when the marker could not be posted.
    static constexpr int kMostPostedMessages = 10'000;
    static inline thread_local WPARAM lastCall_ = 0;

    const UINT marker_;
    const WPARAM call_;
    bool markerPosted_ = false;
    bool inPostedPart_ = true;
    int postedWithoutMarker_ = 0;
    std::vector<Key> seen_;
};

DWORD WaitTime(std::optional<Milliseconds> time) {
    return time ? static_cast<DWORD>(std::clamp(time->count(), 0, std::numeric_limits<int>::max()))
                : INFINITE;
}

}  // namespace

std::uint32_t TickCount() {
    return GetTickCount();
}

void SleepMs(int milliseconds) {
    Sleep(static_cast<DWORD>(std::max(milliseconds, 0)));
}

void ProcessPendingMessages() {
    MSG message;
    // Most calls find nothing, and need not mark where nothing ends.
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE) || message.message == WM_QUIT) return;
    WaitingMessages waiting;
    while (waiting.Take(message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

bool QuitMessageWaits() {
    MSG quit;
    return PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE);
}

std::optional<std::size_t> WaitForHandlesOrMessages(std::span<const HANDLE> handles,
                                                    std::optional<Milliseconds> time) {
    const auto count = static_cast<DWORD>(handles.size());
    // Messages that an earlier call left in the queue wake it as well.
    const DWORD waited = MsgWaitForMultipleObjectsEx(count, handles.data(), WaitTime(time),
                                                     QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (waited >= WAIT_OBJECT_0 && waited < WAIT_OBJECT_0 + count) return waited - WAIT_OBJECT_0;
    ProcessPendingMessages();
    return std::nullopt;
}

}  // namespace limitup

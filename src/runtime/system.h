#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "runtime/win32.h"

namespace limitup {

using Milliseconds = std::chrono::duration<int, std::milli>;

/// Milliseconds since the system started; wraps after 49 days.
std::uint32_t TickCount();

/// A negative time sleeps 0.
void SleepMs(int milliseconds);

/// Dispatches the messages that wait in the thread's queue as it is called, and returns however
/// the timers and handlers behave. It takes the posted messages that were there, then input,
/// painting and timers, and of these each kind at most once for a window and each timer at most
/// once. What is posted meanwhile, a timer that is due again, a window that asks to be painted
/// again and the next input of a kind that it has taken are left in the queue, in their order, for
/// the next call or the thread's loop. It stops at WM_QUIT, which it leaves for the loop that owns
/// it. Any handler may run meanwhile.
void ProcessPendingMessages();

/// Whether a WM_QUIT waits in the thread's queue.
bool QuitMessageWaits();

/// Waits until one of the handles is signalled, the time has passed or messages wait, and then,
/// unless a handle was signalled, dispatches the waiting messages as `ProcessPendingMessages` does.
/// No time waits for as long as it takes. The index of the handle that was signalled, if any.
std::optional<std::size_t> WaitForHandlesOrMessages(std::span<const HANDLE> handles,
                                                    std::optional<Milliseconds> time);

/// Whether the first of the handles was signalled within the time, dispatching the thread's
/// waiting messages meanwhile.
inline bool WaitForFirst(std::span<const HANDLE> handles, Milliseconds time) {
    return WaitForHandlesOrMessages(handles, time) == 0;
}

}  // namespace limitup

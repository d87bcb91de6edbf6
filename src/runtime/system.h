#pragma once

#include <cstdint>

namespace limitup {

/// Milliseconds since the system started; wraps after 49 days.
std::uint32_t TickCount();

/// A negative time sleeps 0.
void SleepMs(int milliseconds);

/// Dispatches the thread's waiting messages, and leaves WM_QUIT for the loop that owns it. Any
/// handler may run meanwhile.
void ProcessPendingMessages();

}  // namespace limitup

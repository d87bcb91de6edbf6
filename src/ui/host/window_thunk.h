#pragma once

#include "ui/framework/handles.h"
#include "ui/framework/raw_memory.h"

namespace limitup {

/// A window procedure whose first parameter is a host instead of a window.
using HostProcedure = LRESULT(CALLBACK*)(HostHandle, UINT, WPARAM, LPARAM);

/// A few instructions that serve as a window procedure: they put `host` in place of the window and
/// jump to `procedure`. Nothing returns into them, so they may be freed during a call.
ExecutableMemory MakeWndProcThunk(HostHandle host, HostProcedure procedure);

/// Sends the calls of a thunk of `MakeWndProcThunk` to another procedure, with the same host.
void RetargetWndProcThunk(const ExecutableMemory& thunk, HostProcedure procedure);

}  // namespace limitup

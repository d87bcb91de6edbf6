#pragma once

#include "runtime/win32.h"
#include "ui/framework/handles.h"
#include "ui/host/window_thunk.h"

namespace limitup {

/// A host's code in its window's chain of window procedures.
///
/// A procedure that was put in front of the host's holds the code's address, and may call it, or
/// put it back in front, whenever it likes: after the host has let go, after another procedure
/// has cut it out of the chain and put it back, and after it has ended the window while it handled
/// one of its messages. So the code stays as long as its window, and longer: once the host lets go
/// it passes each message on to the procedure that the host replaced, and the window's next host
/// takes it up again, so that rounds of attaching and letting go add nothing to the chain. Once the
/// window has ended, its place goes to the code of a later host only when the pages hold no other
/// room, the longest-ended first, and until then a late call still passes on.
struct ChainPlace {
    WNDPROC previous;  ///< What the host passes its messages on to.
    WNDPROC code;      ///< The host's code, in front of it.
};

/// Code for a host that is to join a chain: room in the pages that are there, else the place of
/// the code whose window ended longest ago, else a new page. Null when the system refuses memory.
WndProcThunk MakeHostCode(HostHandle host, HostProcedure procedure);

/// Puts the host's code in front of the window's procedure. It takes up code that an earlier host
/// of the window left in the chain when it can, and `spare`, which must not be null, otherwise.
ChainPlace JoinChain(HostHandle host, HWND window, HostProcedure procedure, WndProcThunk spare);

/// The host lets go: its code passes messages on from now on, and leaves the chain if it stands in
/// front, which gives the window its procedure back.
void LeaveChain(HostHandle host);

}  // namespace limitup

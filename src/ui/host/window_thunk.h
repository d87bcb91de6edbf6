#pragma once

#include "runtime/win32.h"
#include "ui/framework/handles.h"

namespace limitup {

/// A window procedure whose first parameter is a host instead of a window.
using HostProcedure = LRESULT(CALLBACK*)(HostHandle, UINT, WPARAM, LPARAM);

/// The sole owner of a thunk: a few instructions that serve as a window procedure, put a host in
/// place of the window and jump to a procedure. Nothing returns into them, so they may be rewritten
/// or freed during a call. Many share one page of executable memory, which goes with the last of
/// them; a freed one traps, so that a call into it faults where it happens.
class WndProcThunk {
public:
    WndProcThunk() = default;
    WndProcThunk(WndProcThunk&& other) noexcept;
    WndProcThunk& operator=(WndProcThunk&& other) noexcept;
    ~WndProcThunk();

    explicit operator bool() const { return code_ != nullptr; }
    void* Get() const { return code_; }
    WNDPROC Procedure() const { return reinterpret_cast<WNDPROC>(code_); }

    /// Sends its calls to another procedure, with another host.
    void Retarget(HostHandle host, HostProcedure procedure) const;

private:
    friend WndProcThunk MakeWndProcThunk(HostHandle host, HostProcedure procedure,
                                         bool mayTakeAPage);
    explicit WndProcThunk(void* code) : code_(code) {}
    void Free();

    void* code_ = nullptr;
};

/// Null when the system refuses memory, or when there is no room in the pages that are there and
/// `mayTakeAPage` is false.
WndProcThunk MakeWndProcThunk(HostHandle host, HostProcedure procedure, bool mayTakeAPage = true);

}  // namespace limitup

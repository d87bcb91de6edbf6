#include "ui/host/window_chain.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <utility>

namespace limitup {
namespace {

WNDPROC ReplaceProcedure(HWND window, WNDPROC procedure) {
    return reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

WNDPROC CurrentProcedure(HWND window) {
    return reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
}

/// A host's code, and what it passes messages on to once the host has let go.
struct Code {
    WndProcThunk thunk;
    HWND window;
    WNDPROC previous;
    bool serving = true;
    bool ended = false;  ///< Its window has.
};

/// The codes of the thread's windows.
struct Chains {
    /// By the host that each serves or served last: the key that its thunk hands on.
    std::unordered_map<std::uint32_t, std::unique_ptr<Code>> codes;
    /// The keys of those whose window has ended, in the order in which that was seen.
    std::deque<std::uint32_t> ended;
};

/// Never destroyed: a window may still call its code while the thread ends.
Chains& ThreadChains() {
    thread_local Chains* const chains = new Chains;
    return *chains;
}

LRESULT CALLBACK PassOnProc(HostHandle host, UINT message, WPARAM wParam, LPARAM lParam) {
    Chains& chains = ThreadChains();
    const auto found = chains.codes.find(ToParam(host));
    if (found == chains.codes.end()) return 0;
    const Code& code = *found->second;
    const HWND window = code.window;
    const WNDPROC previous = code.previous;
    // Put back in front by a procedure that went there after the host: nothing needs it there, and
    // the window's next host takes it up from behind.
    if (!code.ended && CurrentProcedure(window) == code.thunk.Procedure()) {
        ReplaceProcedure(window, previous);
    }
    return CallWindowProcW(previous, window, message, wParam, lParam);
}

void NoteTheEnded(Chains& chains) {
    for (const auto& [key, code] : chains.codes) {
        if (code->serving || code->ended || IsWindow(code->window)) continue;
        code->ended = true;
        chains.ended.push_back(key);
    }
}

}  // namespace

WndProcThunk MakeHostCode(HostHandle host, HostProcedure procedure) {
    Chains& chains = ThreadChains();
    NoteTheEnded(chains);
    if (WndProcThunk room = MakeWndProcThunk(host, procedure, false)) return room;
    if (!chains.ended.empty()) {
        const auto ended = chains.codes.extract(chains.ended.front());
        chains.ended.pop_front();
        WndProcThunk place = std::move(ended.mapped()->thunk);
        place.Retarget(host, procedure);
        return place;
    }
    return MakeWndProcThunk(host, procedure);
}

ChainPlace JoinChain(HostHandle host, HWND window, HostProcedure procedure, WndProcThunk spare) {
    Chains& chains = ThreadChains();
    const WNDPROC front = CurrentProcedure(window);
    const auto left = [&](const auto& entry) {
        const Code& code = *entry.second;
        return code.window == window && !code.serving && !code.ended;
    };
    // Code in front is taken up where it stands. Code behind the front would pass on to a procedure
    // that passes on to it, for good, so of the others only one that the front replaced goes back.
    auto found = std::ranges::find_if(chains.codes, [&](const auto& entry) {
        return left(entry) && entry.second->thunk.Procedure() == front;
    });
    const bool inFront = found != chains.codes.end();
    if (!inFront) {
        found = std::ranges::find_if(chains.codes, [&](const auto& entry) {
            return left(entry) && entry.second->previous == front;
        });
    }
    std::unique_ptr<Code> code;
    if (found != chains.codes.end()) {
        code = std::move(found->second);
        chains.codes.erase(found);
    } else {
        code = std::make_unique<Code>(Code{.thunk = std::move(spare), .window = window});
    }
    code->serving = true;
    code->thunk.Retarget(host, procedure);
    if (!inFront) code->previous = ReplaceProcedure(window, code->thunk.Procedure());
    const ChainPlace place{code->previous, code->thunk.Procedure()};
    chains.codes[ToParam(host)] = std::move(code);
    return place;
}

void LeaveChain(HostHandle host) {
    Chains& chains = ThreadChains();
    const auto found = chains.codes.find(ToParam(host));
    if (found == chains.codes.end() || !found->second->serving) return;
    Code& code = *found->second;
    code.serving = false;
    code.thunk.Retarget(host, PassOnProc);
    if (CurrentProcedure(code.window) == code.thunk.Procedure()) {
        ReplaceProcedure(code.window, code.previous);
    }
}

}  // namespace limitup

#pragma once

#include <cstdint>

namespace limitup {

class ControlBase;
class HostState;

// A handle names a control from `Create` to `Destroy`, or a host from `Attach` to `Detach`, and is
// never issued again. Any call outwards may end either, so code holds a handle across such a call
// and resolves it afterwards. A handle is a multiple of 4 and at least 0x10000: it fits a message
// parameter, and both it and the number after it are free to be timer ids.

enum class ControlHandle : std::uint32_t { None = 0 };
enum class HostHandle : std::uint32_t { None = 0 };

/// Null for a handle that is stale, or was never issued.
ControlBase* Resolve(ControlHandle control);
HostState* Resolve(HostHandle host);

/// Null also for a control of another class.
template <class Control>
Control* Resolve(ControlHandle control) {
    return dynamic_cast<Control*>(Resolve(control));
}

inline bool IsLive(ControlHandle control) {
    return Resolve(control) != nullptr;
}
inline bool IsLive(HostHandle host) {
    return Resolve(host) != nullptr;
}

/// The handle as a message parameter or a timer id.
constexpr std::uint32_t ToParam(ControlHandle control) {
    return static_cast<std::uint32_t>(control);
}
constexpr std::uint32_t ToParam(HostHandle host) {
    return static_cast<std::uint32_t>(host);
}

constexpr ControlHandle ControlFromParam(std::uintptr_t param) {
    return static_cast<ControlHandle>(param <= UINT32_MAX ? param : 0);
}
constexpr HostHandle HostFromParam(std::uintptr_t param) {
    return static_cast<HostHandle>(param <= UINT32_MAX ? param : 0);
}

ControlHandle IssueHandle(ControlBase& control);
HostHandle IssueHandle(HostState& host);
void RevokeHandle(ControlHandle control);
void RevokeHandle(HostHandle host);

}  // namespace limitup

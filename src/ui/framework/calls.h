#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "ui/framework/handles.h"

namespace limitup {

/// Calls a routine that may be empty, which answers its result type's zero. The call runs on a
/// copy, so the routine may replace itself or destroy its holder.
template <class Result, class... Parameters, class... Arguments>
Result CallByAddress(std::function<Result(Parameters...)> routine, Arguments&&... arguments) {
    return routine ? routine(std::forward<Arguments>(arguments)...) : Result();
}

/// Calls an operation of the control, or answers zero when no such control lives.
template <class Control, class Operation, class... Arguments>
auto CallSlot(ControlHandle handle, Operation Control::*operation, Arguments&&... arguments) {
    using Result = std::decay_t<std::invoke_result_t<decltype(operation), Control*, Arguments...>>;
    Control* control = Resolve<Control>(handle);
    return control ? (control->*operation)(std::forward<Arguments>(arguments)...) : Result();
}

/// Runs steps that call outwards, in order, for as long as the control outlives them. True when it
/// still lives after the last.
template <class... Steps>
bool WhileLive(ControlHandle control, Steps&&... steps) {
    return IsLive(control) && ((steps(), IsLive(control)) && ...);
}

/// An operation of the control as a routine that is safe to keep: once the control is gone it does
/// nothing. Empty for no control.
template <class Control, class Result, class... Parameters>
std::function<Result(Parameters...)> SlotAddress(ControlHandle handle,
                                                 Result (Control::*operation)(Parameters...)) {
    if (handle == ControlHandle::None) return {};
    return [=](Parameters... arguments) {
        return CallSlot(handle, operation, std::forward<Parameters>(arguments)...);
    };
}

}  // namespace limitup

#include <utility>

#include "runtime/text_operations.h"
#include "ui/framework/control_base.h"
#include "ui/framework/host_state.h"

namespace limitup {
namespace {

HostState* HostOfControl(ControlHandle control) {
    return Resolve(CallSlot(control, &ControlBase::Host));
}

}  // namespace

LRESULT DispatchControlMessage(ControlHandle control, UINT message, WPARAM wParam, LPARAM lParam) {
    ControlBase* object = Resolve(control);
    if (!object) return 0;
    Event event{object->Parent(), control, message, wParam, lParam};
    const LRESULT answer = object->HandleMessage(event);

    if (const ControlState* state = StateOf(control)) {
        event.parent = state->parent;
        CallByAddress(state->events.RoutineFor(event), event);
    }
    return answer;
}

LRESULT SendEventTo(ControlHandle control, UINT message, WPARAM wParam, LPARAM lParam) {
    HostState* host = HostOfControl(control);
    return host ? host->Send(control, {message, wParam, lParam}) : 0;
}

void PostInvalidate(ControlHandle control, RedrawMode mode) {
    if (HostState* host = HostOfControl(control)) {
        host->Post(mode, {control, StateOf(control)->bounds});
    }
}

bool RegisterMnemonic(ControlHandle control, const TextValue& caption) {
    const HostState* host = HostOfControl(control);
    if (!host) return false;
    const int ampersand = FindText(caption, "&"_t);
    const int key = ampersand > 0 ? CharCode(caption, ampersand + 1) : 0;
    return SendMessageW(host->window, HostMessage::SetMnemonic, ToParam(control), key) == 1;
}

void ControlBase::BindEvent(UINT message, EventRoutine routine) {
    state_.events.Bind(message, std::move(routine));
}

LRESULT ControlBase::SendEvent(UINT message, WPARAM wParam, LPARAM lParam) {
    return SendEventTo(Handle(), message, wParam, lParam);
}

bool ControlBase::PostEvent(UINT message, WPARAM wParam, LPARAM lParam) {
    HostState* host = Resolve(Host());
    return host && host->Post(Handle(), {message, wParam, lParam});
}

void ControlBase::Invalidate() {
    PostInvalidate(Handle(), RedrawMode::RepaintNow);
}

}  // namespace limitup

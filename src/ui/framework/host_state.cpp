#include "ui/framework/host_state.h"

#include <utility>

#include "ui/framework/composition.h"

namespace limitup {

void HostState::Forget(ControlHandle control) {
    if (pressed == control) pressCaptured = false;
    for (ControlHandle* marker : {&focused, &keyboardFocused, &hovered, &pressed}) {
        if (*marker == control) *marker = ControlHandle::None;
    }
    std::erase(residents, control);
}

void HostState::ForgetWindow() {
    RevokeHandle(std::exchange(handle, HostHandle::None));
    focused = keyboardFocused = hovered = pressed = ControlHandle::None;
    pressCaptured = beingDetached = paintingSuspended_ = false;
    topLevel.clear();
    residents.clear();
    eventBlocks_.Clear();
    repaintBlocks_.Clear();
    owedArea_ = {};
    controlClip.reset();
    FreeBackBuffer(backBuffer);
    FreeDibSurface(backgroundLayer);
    windowDc.reset();
}

void HostState::ResumePainting() {
    paintingSuspended_ = false;
    if (!owedArea_.IsEmpty()) RepaintRect(handle, MakeRectF(std::exchange(owedArea_, {})));
}

void HostState::RepaintWhenPossible(const RectF& area) {
    if (paintingSuspended_) {
        owedArea_ = Union(owedArea_, EnclosingRect(area));
    } else {
        RepaintRect(handle, area);
    }
}

template <class Block>
LRESULT HostState::SendBlock(BlockStore<Block>& store, UINT message, WPARAM wParam,
                             const Block& block) {
    const HostHandle self = handle;
    const LPARAM ticket = store.Put(block);
    const LRESULT answer = SendMessageW(window, message, wParam, ticket);
    // The block is still there when a hook has answered in the host's place.
    if (IsLive(self)) store.Take(ticket);
    return answer;
}

template <class Block>
bool HostState::PostBlock(BlockStore<Block>& store, UINT message, WPARAM wParam,
                          const Block& block) {
    const LPARAM ticket = store.Put(block);
    if (PostMessageW(window, message, wParam, ticket)) return true;
    store.Take(ticket);
    return false;
}

LRESULT HostState::Send(ControlHandle control, const EventBlock& event) {
    return SendBlock(eventBlocks_, HostMessage::DeliverEvent, ToParam(control), event);
}

bool HostState::Post(ControlHandle control, const EventBlock& event) {
    return PostBlock(eventBlocks_, HostMessage::DeliverEvent, ToParam(control), event);
}

void HostState::Send(RedrawMode mode, const RepaintBlock& repaint) {
    SendBlock(repaintBlocks_, HostMessage::QueueRepaint, static_cast<WPARAM>(mode), repaint);
}

bool HostState::Post(RedrawMode mode, const RepaintBlock& repaint) {
    return PostBlock(repaintBlocks_, HostMessage::QueueRepaint, static_cast<WPARAM>(mode), repaint);
}

HostHandle HostOf(HWND window) {
    const auto property = reinterpret_cast<std::uintptr_t>(GetPropW(window, Kv_Wnd_Control));
    // A window of another process may carry the same property with a number that means nothing
    // here.
    const HostState* host = Resolve(HostFromParam(property));
    return host && host->window == window ? host->handle : HostHandle::None;
}

HDC HostWindowDC(HostHandle host) {
    const HostState* state = Resolve(host);
    return state && state->windowDc ? state->windowDc->Get() : nullptr;
}

HDC HostBackDC(HostHandle host) {
    const HostState* state = Resolve(host);
    return state ? state->backBuffer.Dc() : nullptr;
}

GpGraphics* HostBackGraphics(HostHandle host) {
    const HostState* state = Resolve(host);
    return state ? state->backBuffer.Graphics() : nullptr;
}

ControlHandle KeyboardFocusControl(HostHandle host) {
    const HostState* state = Resolve(host);
    return state ? state->keyboardFocused : ControlHandle::None;
}

void SendRepaint(HostHandle host, const RectF& area, RedrawMode mode) {
    if (HostState* state = Resolve(host)) state->Send(mode, {.area = area});
}

bool IsBackgroundDark(HWND window, const RectF& area) {
    const HostState* host = Resolve(HostOf(window));
    if (!host) return false;
    const auto image = host->backgroundImage.lock();
    if (!image) return IsColourDark(MakeArgb(host->themeColour));

    constexpr double kSamples[] = {0.2, 0.5, 0.8};
    int darkLessLight = 0;
    for (const double across : kSamples) {
        for (const double down : kSamples) {
            const ArgbColour sample = image->Pixels().At(ToInt(area.x + across * area.width),
                                                         ToInt(area.y + down * area.height));
            darkLessLight += IsColourDark(sample) ? 1 : -1;
        }
    }
    return darkLessLight > 0;
}

ArgbColour ContrastingColour(HWND window, const RectF& area, ArgbColour colour) {
    return MakeArgb(IsBackgroundDark(window, area) ? kWhite : kBlack, SplitArgb(colour).alpha);
}

}  // namespace limitup

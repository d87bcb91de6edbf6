#include "ui/host/redraw_queue.h"

#include "ui/framework/composition.h"
#include "ui/framework/host_state.h"

namespace limitup {

void RedrawQueue::Clear() {
    entries_.clear();
    busy_ = false;
}

void RedrawQueue::Add(const RectF& area, RedrawMode mode) {
    // The queue is a member of its host, so it is there for as long as the host is live.
    const HostHandle host = host_;
    if (!IsLive(host)) return;
    switch (mode) {
        case RedrawMode::Append:
            entries_.push_back(area);
            break;
        case RedrawMode::InsertFirst:
            entries_.push_front(area);
            break;
        case RedrawMode::RepaintNow:
            RepaintRect(host, area);
            break;
    }
    if (IsLive(host)) Drain();
}

void RedrawQueue::Drain() {
    const HostHandle host = host_;
    if (busy_ || !IsLive(host)) return;
    busy_ = true;
    const bool layered = Resolve(host)->IsLayered();
    while (!entries_.empty()) {
        const RectF area = entries_.front();
        entries_.pop_front();
        RepaintRect(host, area, layered ? Present::No : Present::Yes);
        if (!IsLive(host)) return;
    }
    busy_ = false;
    if (layered) PresentControl(host, {});
}

void PaintFromBackBuffer(HWND window, HDC windowDc, HDC backDc) {
    PAINTSTRUCT paint{};
    BeginPaint(window, &paint);
    const RECT& area = paint.rcPaint;
    BitBlt(windowDc, area.left, area.top, area.right - area.left, area.bottom - area.top, backDc,
           area.left, area.top, SRCCOPY);
    EndPaint(window, &paint);
}

}  // namespace limitup

#pragma once

#include <deque>

#include "ui/framework/messages.h"

namespace limitup {

/// Puts a host's repaint requests in order. It drains at once, so requests wait only when they come
/// from the handlers that a drain itself runs. Areas are in client coordinates.
class RedrawQueue {
public:
    void Init(HostHandle host) { host_ = host; }
    /// Drops what waits, and leaves the queue idle.
    void Clear();

    /// A mode that is none of the three queues nothing. Like `Drain`, this is a call outwards.
    void Add(const RectF& area, RedrawMode mode = RedrawMode::Append);
    /// An opaque window shows each area as it is composed; a layered one is pushed once, at the
    /// end.
    void Drain();
    bool IsIdle() const { return !busy_; }

private:
    HostHandle host_ = HostHandle::None;
    std::deque<RectF> entries_;
    bool busy_ = false;
};

/// The answer to WM_PAINT: copies what the window lacks, without composing anything.
void PaintFromBackBuffer(HWND window, HDC windowDc, HDC backDc);

}  // namespace limitup

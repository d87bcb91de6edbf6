#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "ui/framework/block_store.h"
#include "ui/framework/control_state.h"
#include "ui/framework/drawing/clipping.h"
#include "ui/framework/drawing/dib_surface.h"

namespace limitup {

enum class HostProperty;

/// The window property that holds the handle of an adopted window's host.
inline constexpr wchar_t Kv_Wnd_Control[] = L"Kv_Wnd_Control";

/// Any value not named here is rounded too.
enum class FrameStyle {
    Square = 0,
    None = 1,  ///< No frame, window region, shadow or blur.
    Rounded = 7,
};

/// The alpha of a layered window's background, or `kOpaqueWindow`.
using WindowAlpha = int;
inline constexpr WindowAlpha kOpaqueWindow = -1;

/// What controls and the compositor know of the window they live in; `HostWindow` builds on it.
/// Reach it with `Resolve`, and again after every call outwards.
class HostState {
public:
    HostState(const HostState&) = delete;
    HostState& operator=(const HostState&) = delete;

    HostHandle handle = HostHandle::None;
    HWND window = nullptr;
    Size size;
    WindowAlpha windowAlpha = kOpaqueWindow;
    FrameStyle frameStyle = FrameStyle::Rounded;
    Rgb themeColour = kBlack;
    /// Weak, because it may be the picture of another host, and then goes with that host.
    std::weak_ptr<const Surface> backgroundImage;

    std::optional<WindowDc> windowDc;
    DibSurface backBuffer;                ///< What the window shows.
    DibSurface backgroundLayer;           ///< The same without the controls.
    std::optional<ClipArea> controlClip;  ///< Keeps controls inside the frame.

    ControlList topLevel;
    ControlList residents;  ///< Every live control, at any depth, linked or not.
    ControlHandle focused = ControlHandle::None;
    ControlHandle keyboardFocused = ControlHandle::None;  ///< The focus, if it came by Tab.
    ControlHandle hovered = ControlHandle::None;
    ControlHandle pressed = ControlHandle::None;
    bool pressCaptured = false;
    bool beingDetached = false;

    bool IsLayered() const { return windowAlpha != kOpaqueWindow; }
    /// Drops every mention of a control that is being destroyed.
    void Forget(ControlHandle control);

    /// While painting is suspended nothing is composed or presented, and the mouse is ignored.
    bool IsPaintingSuspended() const { return paintingSuspended_; }
    void SuspendPainting() { paintingSuspended_ = true; }
    /// Also repaints what `RepaintWhenPossible` has put off.
    void ResumePainting();
    /// Repaints and presents an area now, or else as soon as painting resumes.
    void RepaintWhenPossible(const RectF& area);

    // Events and repaint requests travel through the window, so that its hooks see them. A post
    // answers whether the message is queued.
    LRESULT Send(ControlHandle control, const EventBlock& event);
    bool Post(ControlHandle control, const EventBlock& event);
    void Send(RedrawMode mode, const RepaintBlock& repaint);
    bool Post(RedrawMode mode, const RepaintBlock& repaint);

    /// Puts the window's one tooltip on a control, with that text or else the control's own.
    virtual void SetToolTip(ControlHandle control, const std::optional<TextValue>& text) = 0;

    /// The two halves of `GetProperty` and `SetProperty`.
    virtual std::intptr_t ReadProperty(HostProperty property) const = 0;
    virtual void WriteProperty(HostProperty property, std::intptr_t value) = 0;

protected:
    HostState() = default;
    ~HostState() = default;

    /// Gives up everything that belonged to the window, and the handle.
    void ForgetWindow();

    BlockStore<EventBlock> eventBlocks_;
    BlockStore<RepaintBlock> repaintBlocks_;

private:
    template <class Block>
    LRESULT SendBlock(BlockStore<Block>& store, UINT message, WPARAM wParam, const Block& block);
    template <class Block>
    bool PostBlock(BlockStore<Block>& store, UINT message, WPARAM wParam, const Block& block);

    bool paintingSuspended_ = false;
    Rect owedArea_;
};

/// None for a window that is not adopted.
HostHandle HostOf(HWND window);

// Each of these answers null for a host that is not live.
HDC HostWindowDC(HostHandle host);
HDC HostBackDC(HostHandle host);
GpGraphics* HostBackGraphics(HostHandle host);
/// The control that draws the dashed focus frame.
ControlHandle KeyboardFocusControl(HostHandle host);

/// Asks for an area, in client coordinates, to be composed and presented: for a control that has
/// changed only part of its surface.
void SendRepaint(HostHandle host, const RectF& area, RedrawMode mode = RedrawMode::Append);

/// Whether the host's background is dark under an area in client coordinates, by nine samples of
/// its image or else by its theme colour.
bool IsBackgroundDark(HWND window, const RectF& area);

/// White or black, whichever stands out from the background there, with the alpha of `colour`.
ArgbColour ContrastingColour(HWND window, const RectF& area, ArgbColour colour);

}  // namespace limitup

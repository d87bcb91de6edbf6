#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "ui/framework/raw_memory.h"
#include "ui/host/caption_button.h"
#include "ui/host/host_options.h"
#include "ui/host/label.h"
#include "ui/host/picture_box.h"
#include "ui/host/redraw_queue.h"
#include "ui/host/tool_tip.h"
#include "ui/host/window_animation.h"

namespace limitup {

/// Adopts a top-level window and runs it: draws its background, frame and caption, routes its
/// input to the controls created in it, and presents their surfaces.
///
///     HostWindow host;
///     host.Attach(window, {.colour = RgbColour(30, 90, 150)});
///     label.Create(window, {20, 40, 200, 24}, {.text = "你好"_t});
///     host.Show(WindowAnimation::Fade);
///
/// The window stays its creator's, and each control its owner's; the host owns only the caption's
/// widgets. It detaches when the window is destroyed or when it is released, whichever comes first.
/// All places are in the window's client coordinates.
class HostWindow : private HostState {
public:
    HostWindow() = default;
    /// A copy has the source's settings, hooks and background, and is not attached.
    HostWindow(const HostWindow& other);
    HostWindow& operator=(const HostWindow&) = delete;
    virtual ~HostWindow();

    /// False when that is no window, has a host already or is being destroyed, and for a host that
    /// is being released. A host that holds another window lets go of it first, and answers false
    /// when a handler run by that releases or attaches it, or ends or takes the target.
    bool Attach(HWND target, const HostOptions& options = {});
    /// Destroys the window's controls and gives the window its own procedure back.
    void Detach();

    /// None unless attached.
    HostHandle Handle() const { return handle; }
    HWND WindowHandle() const { return window; }

    /// `duration` is in milliseconds. Messages are dispatched meanwhile.
    void Show(WindowAnimation animation, int duration = 200);
    void SetCloseAnimation(WindowAnimation animation) { settings_.closeAnimation = animation; }

    /// Rebuilds the whole picture of the window.
    void SetBackground(const BackgroundOptions& options = {});
    void LayoutCaption();
    /// Shows an area of the back buffer as it is; the whole window unless given.
    void Present(std::optional<RectF> area = {});
    void QueueRepaintRect(const RectF& area, RedrawMode mode) { redrawQueue_.Add(area, mode); }

    // These three show at the next `SetBackground`.
    limitup::FrameStyle FrameStyle() const { return frameStyle; }
    void FrameStyle(limitup::FrameStyle style) { frameStyle = style; }
    /// -1 is black, as 0 is.
    void SetShadowColour(Rgb colour) { settings_.shadowColour = colour; }

    bool Draggable() const { return settings_.draggable; }
    void Draggable(bool draggable) { settings_.draggable = draggable; }
    void SetDefaultCursor(HCURSOR cursor) { settings_.cursor = cursor; }
    void SetDefaultCursor(LPCWSTR systemCursorId);

    /// Refuses a control that is hidden, disabled, not focusable or in another window.
    void FocusControl(ControlHandle control, bool byKeyboard = false);
    /// Alt with the key clicks the control; the key 0 takes that back.
    void SetMnemonic(ControlHandle control, int key);
    void SetToolTip(ControlHandle control, const std::optional<TextValue>& text = {}) override;

    // An empty routine removes a hook. Hooks outlast `Detach`.
    void SetPaintHook(PaintHook hook) { hooks_.paint = std::move(hook); }
    void SetMessageHook(MessageHook hook) { hooks_.message = std::move(hook); }
    void SetSizeHook(SizeHook hook) { hooks_.size = std::move(hook); }
    void SetMouseDownHook(ControlHook hook) { hooks_.mouseDown = std::move(hook); }
    void SetMouseUpHook(ControlHook hook) { hooks_.mouseUp = std::move(hook); }
    void SetClickHook(ControlHook hook) { hooks_.click = std::move(hook); }
    void SetDoubleClickHook(ControlHook hook) { hooks_.doubleClick = std::move(hook); }
    void SetRightDownHook(ControlHook hook) { hooks_.rightDown = std::move(hook); }
    void SetRightUpHook(ControlHook hook) { hooks_.rightUp = std::move(hook); }
    void SetMouseLeaveHook(ControlHook hook) { hooks_.mouseLeave = std::move(hook); }
    void SetMouseEnterHook(ControlHook hook) { hooks_.mouseEnter = std::move(hook); }
    // Only a press calls these two; Tab and `FocusControl` do not.
    void SetFocusInHook(ControlHook hook) { hooks_.focusIn = std::move(hook); }
    void SetFocusOutHook(ControlHook hook) { hooks_.focusOut = std::move(hook); }

private:
    struct Settings {
        CaptionFlags caption = CaptionFlags::None;
        BackgroundImageMode imageMode = BackgroundImageMode::Natural;
        RECT margins{};
        HWND backgroundSource = nullptr;
        Rgb shadowColour = kBlack;
        HCURSOR cursor = nullptr;
        WindowAnimation closeAnimation = WindowAnimation::None;
        bool resizable = false;
        bool draggable = false;
        bool edgeGlow = false;
        bool blurBehind = false;
        bool deferPresent = false;
    };

    struct Hooks {
        PaintHook paint;
        MessageHook message;
        SizeHook size;
        ControlHook mouseDown, mouseUp, click, doubleClick, rightDown, rightUp;
        ControlHook mouseEnter, mouseLeave, focusIn, focusOut;
    };

    struct AccessKeyEntry {
        ControlHandle control;
        int key;
    };

    struct FadeIn {
        WindowTimer timer;
        DibSurface shown;  ///< What a layered window shows meanwhile.
        int alpha = 0;
    };

    /// Empty passes the message on to the window's previous procedure.
    using Answer = std::optional<LRESULT>;

    static HostWindow* Find(HostHandle host) { return static_cast<HostWindow*>(Resolve(host)); }
    /// Whether the window's WM_DESTROY or WM_NCDESTROY is under way through a host.
    static bool IsEnding(HWND window);
    bool Shows(CaptionFlags flag) const { return HasFlag(settings_.caption, flag); }

    // host_window.cpp
    void TakeOptions(const HostOptions& options);
    /// Calls outwards, and answers whether the host is still attached.
    bool StripSystemFrame();
    void MakeSurfaces();
    void CreateCaption();

    // host_window_messages.cpp
    static LRESULT CALLBACK WindowProc(HostHandle host, UINT message, WPARAM wParam, LPARAM lParam);
    Answer HandleWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);
    Answer HandleHostMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnSize(WPARAM kind);
    void OnActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    Answer OnClose();
    Answer OnSetCursor(HWND under) const;
    void OnGetMinMaxInfo(MINMAXINFO& info) const;
    Answer OnQueueRepaint(RedrawMode mode, LPARAM ticket);
    LRESULT OnControlMoved(ControlHandle control, bool repaint);
    LRESULT OnDeliverEvent(ControlHandle control, LPARAM ticket);

    // Those that answer a bool without saying otherwise call outwards, and answer whether the host
    // is still attached: after false, no member may be touched.
    bool Deliver(ControlHandle control, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    bool CallHook(const ControlHook& hook, ControlHandle control, WPARAM wParam, LPARAM lParam);

    // host_window_mouse.cpp
    struct MouseInput;
    void OnMouse(UINT message, WPARAM wParam, LPARAM lParam);
    void OnMouseLeave(WPARAM wParam, LPARAM lParam);
    void OnCaptureChanged(HWND taker);
    /// Ends the hover, for a pointer that has left the window or whose input has gone elsewhere.
    bool LeaveWindow(WPARAM wParam, LPARAM lParam);
    /// True when the message belongs to the sizing border.
    bool HitTestBorder(UINT message, LPARAM lParam);
    void RouteCaptured(const MouseInput& input);
    void RouteFree(const MouseInput& input);
    bool Leave(ControlHandle left, ControlHandle entered, const MouseInput& input);
    bool Enter(ControlHandle entered, ControlHandle left, const MouseInput& input);
    void Press(ControlHandle control, const MouseInput& input);
    void TakePress(ControlHandle control, const MouseInput& input);
    bool FocusByPress(ControlHandle control, const MouseInput& input);
    void PressWindow(ControlHandle under, const MouseInput& input);

    // host_window_keyboard.cpp
    void OnKeyDown(WPARAM key, LPARAM flags);
    /// True when the character was an access key.
    bool OnSysChar(WPARAM character, LPARAM flags);
    void ClickByKey(ControlHandle control, WPARAM wParam, LPARAM lParam);
    void FocusNext();

    // host_window_background.cpp
    void TakeImageAndColour(const BackgroundOptions& options);
    bool PaintBackgroundLayer();
    void PaintFramelessBody();
    void PaintFramedBody();
    void PaintImage(const Surface& image);
    void PaintFrame();
    void StepFadeIn();
    void EndFadeIn();
    static void CALLBACK FadeInTimerProc(HWND, UINT, UINT_PTR timerId, DWORD);

    // host_window_properties.cpp
    std::intptr_t ReadProperty(HostProperty property) const override;
    void WriteProperty(HostProperty property, std::intptr_t value) override;
    std::intptr_t ReadStructure(HostProperty property) const;
    template <class Self, class Use>
    static void VisitSetting(Self& self, HostProperty property, Use use);

    Settings settings_;
    Hooks hooks_;
    std::shared_ptr<const Surface> ownImage_;
    WNDPROC previousProcedure_ = nullptr;
    WNDPROC code_ = nullptr;  ///< In the window's chain, which owns it.
    bool trackingLeave_ = false;
    bool closing_ = false;
    bool released_ = false;  ///< Its destructor has begun.
    /// Expires with the host, for a caller that cannot tell otherwise whether it was released.
    std::shared_ptr<const bool> life_ = std::make_shared<const bool>(true);
    std::vector<AccessKeyEntry> accessKeys_;
    RedrawQueue redrawQueue_;
    ToolTipWindow toolTip_;
    FadeIn fadeIn_;
    PictureBox titleIcon_;
    Label titleLabel_;
    std::vector<CaptionButton> captionButtons_;  ///< From right to left.
};

}  // namespace limitup

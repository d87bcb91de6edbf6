#pragma once

#include <optional>
#include <utility>

#include "ui/framework/calls.h"
#include "ui/framework/control_state.h"

namespace limitup {

struct PaintContext;

/// Where a control goes: into an adopted window, or into another control.
struct ControlParent {
    ControlParent(HWND window) : window(window) {}
    ControlParent(ControlHandle control) : control(control) {}

    HWND window = nullptr;
    ControlHandle control = ControlHandle::None;
};

struct ControlOptions {
    bool visible = false;
    bool focusable = true;
    LPCWSTR cursor = nullptr;    ///< A system cursor's id, such as IDC_IBEAM.
    int transitionInterval = 0;  ///< Milliseconds; 0 never animates.
    int transitionFrames = 0;
    TransitionKind transitionKind = TransitionKind::CrossFade;
};

/// How one change of a control's content is animated.
struct Transition {
    TransitionKind kind = TransitionKind::CrossFade;
    int frames = 5;
    int interval = 60;  ///< Milliseconds.
};

/// Whether a change is shown at once, or left for a later repaint.
enum class Redraw : bool { No, Yes };

/// New bounds in the host window's client coordinates. What is left out stays.
struct Placement {
    std::optional<int> x;
    std::optional<int> y;
    std::optional<int> width;
    std::optional<int> height;
};

/// Any value but `Bottom` means the top.
enum class ZOrder { Top = 1, Bottom = 2 };

/// The base of every control. A control has no window: it lives in a tree that a host window
/// keeps, renders into a surface of its own on WM_PAINT, and the host composes the surfaces.
///
/// The object belongs to whoever declared it; the tree holds only handles. `Create` brings it to
/// life, `Destroy` or the end of its window takes that back, and it can then be created again.
///
/// Whatever delivers an event runs the user's code, which may destroy the control and release the
/// object. Keep `Handle()` in a local across such a call and ask `IsLive` before going on.
class ControlBase {
public:
    ControlBase() = default;
    /// A copy has the source's settings, and is not created.
    ControlBase(const ControlBase& other);
    ControlBase& operator=(const ControlBase&) = delete;
    /// Destroys a control that still lives, through `EndLife`, for a control created as a plain
    /// `ControlBase`.
    virtual ~ControlBase();

    /// Links the control on top of its siblings and sends it WM_CREATE and WM_PAINT. `bounds` are
    /// in the host window's client coordinates. Answers none, and changes nothing, when the parent
    /// is neither an adopted window nor a live control. A control that lives only answers its
    /// handle.
    ControlHandle Create(ControlParent parent, const RectF& bounds, ControlType type,
                         const ControlOptions& options = {});
    /// Destroys the descendants, then the control, and forgets every setting and binding.
    void Destroy();

    bool IsCreated() const { return state_.handle != ControlHandle::None; }
    ControlHandle Handle() const { return state_.handle; }
    ControlHandle Self() const { return state_.handle; }
    HWND WindowHandle() const { return state_.window; }
    HostHandle Host() const { return state_.host; }
    ControlType Type() const { return state_.type; }

    /// None at the top level.
    ControlHandle Parent() const { return state_.parent; }
    /// No control, or the host's window, means the top level; the window also moves a top-level
    /// control on top. A parent in another host or inside this control is refused.
    void Reparent(ControlParent parent);
    void SetZOrder(ZOrder position = ZOrder::Top, Redraw redraw = Redraw::Yes);
    /// Takes the control out of its parent's list until `SetZOrder` or `Reparent` puts it back.
    void Unlink();

    // Geometry, in the host window's client coordinates. Descendants move along.
    void Move(const Placement& placement, Redraw redraw = Redraw::Yes);
    RectF Bounds() const { return state_.bounds; }
    void Bounds(const RectF& bounds);
    // Each of these setters moves only when its own edge changes, and then whole numbers take the
    // place of the other three.
    int Left() const { return ToInt(state_.bounds.x); }
    void Left(int x);
    int Top() const { return ToInt(state_.bounds.y); }
    void Top(int y);
    int Width() const { return ToInt(state_.bounds.width); }
    void Width(int width);
    int Height() const { return ToInt(state_.bounds.height); }
    void Height(int height);

    bool Visible() const { return state_.visible; }
    void Visible(bool visible);
    /// A disabled control takes no input and is drawn at half its opacity.
    bool Disabled() const { return state_.disabled; }
    void Disabled(bool disabled);
    bool Focusable() const { return state_.focusable; }
    void Focusable(bool focusable) { state_.focusable = focusable; }
    /// Sends QueryFocus, so that a class can speak for its children.
    bool HasFocus() const;
    /// From 0 to 255.
    int Opacity() const { return state_.opacity; }
    void Opacity(int opacity, Redraw redraw = Redraw::Yes);
    /// Null shows the host's cursor.
    HCURSOR Cursor() const { return state_.cursor; }
    void Cursor(HCURSOR cursor) { state_.cursor = cursor; }
    void Cursor(LPCWSTR systemCursorId) { Cursor(LoadCursorW(nullptr, systemCursorId)); }
    /// Shown when the mouse next enters, or from now on with `applyNow`.
    const TextValue& ToolTip() const { return state_.toolTip; }
    void ToolTip(const TextValue& text, bool applyNow = false);
    /// Shows a text, or none, without storing it.
    void ApplyToolTip(const TextValue& text);
    /// Free for the control's user.
    const TextValue& Tag() const { return state_.tag; }
    void Tag(const TextValue& tag) { state_.tag = tag; }

    /// Has the class paint its surface again, now.
    void Render() { SendEvent(WM_PAINT); }
    /// Has the host compose the control's bounds again, from the message loop.
    void Invalidate();
    /// Between these two, paints reach the surface but not the window.
    void SuspendRedraw() { state_.redrawEnabled = false; }
    void ResumeRedraw() { state_.redrawEnabled = true; }

    // While both the frames and the interval are non-zero, each paint is animated.
    int TransitionFrames() const { return state_.transitionFrames; }
    void TransitionFrames(int frames, std::optional<int> interval = {});
    int TransitionInterval() const { return state_.transitionInterval; }
    void TransitionInterval(int milliseconds) { state_.transitionInterval = milliseconds; }
    TransitionKind TransitionStyle() const { return state_.transitionKind; }
    void TransitionStyle(TransitionKind kind) { state_.transitionKind = kind; }
    int TransitionFrame() const { return state_.transitionFrame; }
    static void CALLBACK TransitionTimerProc(HWND, UINT, UINT_PTR timerId, DWORD);

    /// The routine runs after the class has handled the message, and replaces an earlier one.
    void BindEvent(UINT message, EventRoutine routine);
    /// Delivers a message through the host window, and answers what the class answers.
    LRESULT SendEvent(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    /// False when the message could not be queued.
    bool PostEvent(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    /// The class's own handling of every message, before any bound routine.
    virtual LRESULT HandleMessage(const Event&) { return kUnhandled; }
    /// Called by `BeginControlPaint` and `EndControlPaint`, around the class's own drawing.
    virtual void OnBeforePaint(const PaintContext&) {}
    virtual void OnAfterPaint(const PaintContext&) {}

protected:
    /// Destroys a control that still lives, and takes its handle back even when a handler released
    /// the object meanwhile. A class's members go before this base does, and the handlers that a
    /// control's end runs may reach it, so every class calls this first in its destructor: they
    /// then meet the whole control, and the class gets its WM_DESTROY. The checked build stops at
    /// once when a class whose control is still created has forgotten it.
    void EndLife();

    /// Called when `Disabled` has a new value, so that a class can pass it on to its children.
    virtual void OnDisabledChanged() {}

    void Type(ControlType type) { state_.type = type; }
    /// The surface that the control renders into. A change of size replaces it.
    Surface& OwnSurface() { return state_.surface; }
    const Surface& OwnSurface() const { return state_.surface; }
    /// Stores a setting of the class's look, and paints again.
    template <class Setting, class Value>
    void Restyle(Setting& setting, Value&& value) {
        setting = std::forward<Value>(value);
        Render();
    }
    /// Starts the class's timer, whose ticks reach `HandleMessage` as WM_TIMER.
    bool StartTimer(WindowTimer& timer, int milliseconds) const;

private:
    friend ControlState* StateOf(ControlHandle control);
    friend void EndLeftoverControls(HostHandle host);

    void Link(ZOrder position);
    void MakeSurface();
    /// Ends the control and its descendants now, also where a destruction is under way lower down.
    void EndAtOnce();
    void ForgetLife();

    ControlState state_;
};

/// Hands a message to the control's class and then to the routine bound to it, and answers what
/// the class answered: 0 when no such control lives.
LRESULT DispatchControlMessage(ControlHandle control, UINT message, WPARAM wParam = 0,
                               LPARAM lParam = 0);
/// The same by way of the control's window.
LRESULT SendEventTo(ControlHandle control, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

/// Ends every control of the host that is still live, each after its descendants. A host that lets
/// go of its window passes over the controls whose end is under way, since a handler run by that
/// end is at work; they must not outlive it all the same, so they end here and their own
/// destruction, lower down, then finds them gone. A class that has not been handed WM_DESTROY yet
/// gets it now.
void EndLeftoverControls(HostHandle host);

/// Posts a request to repaint the bounds that the control has when the request is handled, or had
/// when it was posted if the control is gone by then.
void PostInvalidate(ControlHandle control, RedrawMode mode);

/// Makes the character after the caption's first "&" the control's access key; without one the
/// control has none. False when the control has no host.
bool RegisterMnemonic(ControlHandle control, const TextValue& caption);

}  // namespace limitup

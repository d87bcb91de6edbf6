#include "ui/host/host_window.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "runtime/system.h"
#include "ui/framework/composition.h"
#include "ui/host/frame_effects.h"
#include "ui/host/window_chain.h"
#include "ui/host/window_traits.h"

namespace limitup {
namespace {

constexpr CaptionButtonKind kButtonsFromTheRight[] = {
    CaptionButtonKind::Close,    CaptionButtonKind::Maximise, CaptionButtonKind::Minimise,
    CaptionButtonKind::DropDown, CaptionButtonKind::Shirt,    CaptionButtonKind::Bubble,
    CaptionButtonKind::Gear};

constexpr RectF kTitleIconBounds{11, 11, 16, 16};
constexpr int kButtonTop = 7;

CaptionFlags EffectiveCaption(HWND window, std::optional<CaptionFlags> given) {
    using enum CaptionFlags;
    CaptionFlags flags = given.value_or(None) | Shadow;
    if (!given || HasFlag(flags, FromStyles)) {
        flags = flags | Icon | Text | Close;
        if (HasStyleBits(window, WS_MAXIMIZEBOX)) flags = flags | Maximise;
        if (HasStyleBits(window, WS_MINIMIZEBOX)) flags = flags | Minimise;
    }
    return flags;
}

}  // namespace

HostWindow::HostWindow(const HostWindow& other)
    : HostState(),  // NOLINT(readability-redundant-member-init): GCC asks for it.
      settings_(other.settings_),
      hooks_(other.hooks_),
      ownImage_(other.ownImage_ ? std::make_shared<Surface>(*other.ownImage_) : nullptr),
      titleIcon_(other.titleIcon_),
      titleLabel_(other.titleLabel_),
      captionButtons_(other.captionButtons_) {
    size = other.size;
    windowAlpha = other.windowAlpha;
    frameStyle = other.frameStyle;
    themeColour = other.themeColour;
    backgroundImage = ownImage_;
}

HostWindow::~HostWindow() {
    // A handler run by the host's end may try to attach it again, and would leave a freed host in
    // the handle table.
    released_ = true;
    Detach();
}

bool HostWindow::Attach(HWND target, const HostOptions& options) {
    const auto refused = [&] {
        return released_ || !IsWindow(target) || IsEnding(target) ||
               HostOf(target) != HostHandle::None;
    };
    if (refused()) return false;
    if (IsLive(handle)) {
        // Letting go runs handlers, which may release this host or attach it elsewhere, and end the
        // target or give it another host.
        const std::weak_ptr<const bool> life = life_;
        Detach();
        if (life.expired() || IsLive(handle) || refused()) return false;
    }

    const HostHandle self = handle = IssueHandle(static_cast<HostState&>(*this));
    WndProcThunk code = MakeHostCode(self, WindowProc);
    if (!code) {
        ForgetWindow();
        return false;
    }
    window = target;
    TakeOptions(options);
    SetWindowProperty(window, Kv_Wnd_Control, self);
    // Until the host's procedure goes in, the window's own procedure is told of each change to the
    // window, and may end the window or this host.
    const auto holds = [&] {
        if (!IsLive(self)) return false;
        if (IsWindow(target)) return true;
        Detach();
        return false;
    };
    if (options.caption != CaptionFlags::None) AddStyleBits(target, WS_SYSMENU);
    if (!holds() || !StripSystemFrame() || !holds()) return false;
    size = WindowSize(window);
    windowDc.emplace(window);
    MakeSurfaces();
    if (IsLayered()) AddStyleBits(target, WS_EX_LAYERED, StyleWord::Extended);
    if (!holds()) return false;
    redrawQueue_.Init(self);
    const ChainPlace place = JoinChain(self, window, WindowProc, std::move(code));
    previousProcedure_ = place.previous;
    code_ = place.code;
    toolTip_.Create(window);
    if (!IsLive(self)) return false;

    SuspendPainting();
    CreateCaption();
    if (!IsLive(self)) return false;
    SetBackground({.image = options.image,
                   .colour = options.colour,
                   .present = IsLayered() ? PresentMode::Now : PresentMode::None});
    // The system offers sizing only to a window with this style; WM_NCCALCSIZE hides its frame.
    if (IsLive(self) && settings_.resizable) AddStyleBits(window, WS_THICKFRAME);
    return IsLive(self);
}

void HostWindow::TakeOptions(const HostOptions& options) {
    windowAlpha = options.alpha;
    frameStyle = options.frameStyle;
    settings_.caption = EffectiveCaption(window, options.caption);
    settings_.imageMode = options.imageMode;
    settings_.margins = options.margins;
    settings_.backgroundSource = options.backgroundSource;
    settings_.cursor = UiModule::DefaultCursor();
    settings_.resizable = options.resizable.value_or(HasStyleBits(window, WS_THICKFRAME));
    settings_.draggable = options.draggable;
    settings_.edgeGlow = options.edgeGlow;
    settings_.blurBehind =
        options.blurBehind ? *options.blurBehind && IsLayered() : SystemCanBlur();
    settings_.deferPresent = options.deferPresent;
}

bool HostWindow::StripSystemFrame() {
    const HostHandle self = handle;
    const HWND stripped = window;
    DWORD removed = WS_THICKFRAME | WS_DLGFRAME | WS_BORDER;
    if (!Shows(CaptionFlags::Minimise)) removed |= WS_MINIMIZEBOX;
    if (!Shows(CaptionFlags::Maximise)) removed |= WS_MAXIMIZEBOX;
    AddStyleBits(stripped, WS_POPUP);
    if (IsLive(self)) RemoveStyleBits(stripped, removed);
    // The system keeps the old client area until it is told that the frame has changed.
    if (IsLive(self)) {
        SetWindowPos(stripped, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return IsLive(self);
}

void HostWindow::MakeSurfaces() {
    CreateBackBuffer(backBuffer, size);
    CreateDibSurface(backgroundLayer, size);
    EnsureScratchSurface(size);
}

void HostWindow::CreateCaption() {
    const HostHandle self = handle;
    if (Shows(CaptionFlags::Icon)) {
        const HICON icon = WindowIcon(window);
        if (IsLive(self)) titleIcon_.CreateFromIcon(window, kTitleIconBounds, icon);
        if (!IsLive(self)) return;
        titleIcon_.Focusable(false);
    }
    if (Shows(CaptionFlags::Text)) {
        const LabelOptions title{.text = WindowTextAnsi(window),
                                 .textColour = MakeArgb(kWhite, 250),
                                 .autoContrast = true,
                                 .trimming = Gdiplus::StringTrimmingEllipsisCharacter,
                                 .effect = TextEffect::Glow};
        if (IsLive(self)) titleLabel_.Create(window, {0, 9, 0, 18}, title);
        if (!IsLive(self)) return;
    }

    // A created control must not move in memory.
    captionButtons_.clear();
    captionButtons_.reserve(std::size(kButtonsFromTheRight));
    int x = size.width - 12;
    for (const CaptionButtonKind kind : kButtonsFromTheRight) {
        if (!Shows(static_cast<CaptionFlags>(kind))) continue;
        const auto [width, height] = CaptionButtonSize(kind);
        x -= width;
        captionButtons_.emplace_back().Create(window, MakeRectF(x, kButtonTop, width, height),
                                              kind);
        if (!IsLive(self)) return;
    }
}

void HostWindow::LayoutCaption() {
    constexpr int kPitch = CaptionButtonSize(CaptionButtonKind::Maximise).width;
    constexpr int kRightMargin = 5;
    constexpr int kRoomForWiderClose = 12;

    const HostHandle self = handle;
    int x = size.width - kRightMargin - (Shows(CaptionFlags::Close) ? kRoomForWiderClose : 0);
    for (CaptionButton& button : captionButtons_) {
        x -= kPitch;
        button.Move({.x = x, .y = kButtonTop}, Redraw::No);
        if (!IsLive(self)) return;
    }
    if (Shows(CaptionFlags::Text)) {
        const int left = Shows(CaptionFlags::Icon) ? 28 : 11;
        titleLabel_.Move({left, 10, x - left, 20}, Redraw::No);
    }
}

void HostWindow::Detach() {
    const HostHandle self = handle;
    if (!IsLive(self)) return;
    beingDetached = true;
    SuspendPainting();
    // Not yet in place while the window's own procedure hears of what attaching changes.
    if (std::exchange(previousProcedure_, nullptr)) LeaveChain(self);
    code_ = nullptr;
    redrawQueue_.Clear();
    const bool holdsMouse = pressCaptured || trackingLeave_;

    // A class may detach or release the host while it is being destroyed; that finishes the job.
    DestroySiblings(FirstOf(topLevel));
    if (!IsLive(self)) return;
    for (const ControlHandle unlinked : ControlList(residents)) {
        CallSlot(unlinked, &ControlBase::Destroy);
    }
    EndLeftoverControls(self);
    if (!IsLive(self)) return;

    toolTip_.Destroy();
    if (!IsLive(self)) return;
    EndFadeIn();
    ownImage_.reset();
    accessKeys_.clear();
    captionButtons_.clear();
    settings_.caption = CaptionFlags::None;
    trackingLeave_ = closing_ = false;
    RemovePropW(window, Kv_Wnd_Control);
    ForgetWindow();
    if (holdsMouse && GetCapture() == window) ReleaseCapture();
}

void HostWindow::Show(WindowAnimation animation, int duration) {
    const HostHandle self = handle;
    ProcessPendingMessages();
    if (!IsLive(self)) return;
    if (animation == WindowAnimation::None) {
        if (settings_.blurBehind) BlurBehindBody(window, size, frameStyle, windowAlpha);
        ShowWindow(window, SW_SHOWNORMAL);
        return;
    }
    PlayOpenAnimation(self, animation, settings_.blurBehind, duration);
    if (!IsLive(self)) return;
    const HWND shown = window;
    Present();
    RedrawWindow(shown, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void HostWindow::Present(std::optional<RectF> area) {
    PresentControl(handle, area.value_or(MakeRectF(RectOf(size))));
}

void HostWindow::SetDefaultCursor(LPCWSTR systemCursorId) {
    SetDefaultCursor(LoadCursorW(nullptr, systemCursorId));
}

void HostWindow::SetToolTip(ControlHandle control, const std::optional<TextValue>& text) {
    const HostHandle self = handle;
    // The notice of the tip that goes may end the control, or attach this host again or elsewhere,
    // with a tip of its own.
    if (!toolTip_.Hide() || !IsLive(self)) return;
    if (const ControlState* state = StateOf(control)) {
        // Copied, since the control may go while the tip is shown.
        toolTip_.Show(state->bounds, text.value_or(state->toolTip));
    }
}

}  // namespace limitup

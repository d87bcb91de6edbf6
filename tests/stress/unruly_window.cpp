/*
 * Drives a window full of controls with random input while the controls' own handlers change or
 * destroy things in the middle of it. Play sends one event per round through SendEvent; handlers
 * bound by OpenWindow, Make and Connect answer through MaybeMisbehave, and a doomed child's end
 * answers through Doom. Both draw on mischiefsLeft_, which SendEvent refills and which is zero
 * during Play's own upkeep. When an event opens a popup whose loop keeps SendEvent from returning,
 * beats posted to the metronome window carry the play on inside that loop. Since handlers can free
 * nearly anything, code passes handles and resolves them again after calls that may run handlers.
 */
#include "stress/unruly_window.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "resources/pictures.h"
#include "runtime/text_operations.h"
#include "stress/guarded.h"
#include "support/host_fixture.h"
#include "support/sample_gif.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/image_button.h"
#include "ui/controls/month_calendar.h"
#include "ui/host/popup_window.h"
#include "ui/host/window_traits.h"
#include "ui/listview/list_view.h"

namespace limitup {
namespace {

constexpr Size kSize{480, 360};
constexpr UINT kBeat = WM_APP;

constexpr UINT kWatchedMessages[] = {WM_CREATE,
                                     WM_PAINT,
                                     WM_TIMER,
                                     WM_MOUSEMOVE,
                                     WM_LBUTTONDOWN,
                                     WM_LBUTTONUP,
                                     WM_RBUTTONUP,
                                     WM_MOUSEWHEEL,
                                     WM_KEYDOWN,
                                     WM_CHAR,
                                     WM_SYSCHAR,
                                     WM_COMMAND,
                                     ControlMessage::FocusIn,
                                     ControlMessage::FocusOut,
                                     ControlMessage::MouseEnter,
                                     ControlMessage::MouseLeave,
                                     ControlMessage::Click,
                                     ControlMessage::Resized,
                                     ControlMessage::Hidden,
                                     ControlMessage::Shown,
                                     ControlMessage::DrawTransitionFrame,
                                     ControlMessage::QueryPress,
                                     ControlMessage::QueryDisabledLook,
                                     ControlMessage::Moved,
                                     ControlMessage::QueryFocus,
                                     ControlMessage::OpacityChanged,
                                     ControlMessage::BackgroundChanged,
                                     ControlMessage::TransitionStarted,
                                     ControlMessage::TransitionFinished};

// SendKey sends these as the wParam of character and command messages too, not just of key
// presses. As a WM_CHAR, VK_BACK is the backspace character 8, while VK_DELETE (0x2E) is a full
// stop and VK_LEFT (0x25) a percent sign.
constexpr int kKeys[] = {VK_TAB,   VK_RETURN, VK_SPACE, VK_ESCAPE, VK_BACK, VK_DELETE, VK_LEFT,
                         VK_RIGHT, VK_UP,     VK_DOWN,  VK_HOME,   VK_END,  VK_F5,     'A',
                         'C',      'V',       'X',      'S',       '1'};

/// The front one first.
std::vector<HWND> OpenPopups() {
    std::vector<HWND> popups;
    // Without captures the lambda converts to the plain callback pointer that Windows wants, so
    // the vector travels in the LPARAM. The enumeration is synchronous, so a pointer to the local
    // vector stays valid throughout.
    const WNDENUMPROC collect = [](HWND window, LPARAM found) CALLBACK -> BOOL {
        if (WindowProperty<PopupKind>(window, Kv_Wnd_Flags) != PopupKind::None) {
            reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
        }
        return TRUE;
    };
    EnumThreadWindows(GetCurrentThreadId(), collect, Identity(&popups));
    return popups;
}

void DestroyPopups() {
    // The list is complete before the first window is destroyed. If closing one popup takes
    // another with it, the later DestroyWindow merely fails on a handle that is gone.
    for (const HWND popup : OpenPopups()) DestroyWindow(popup);
}

}  // namespace

UnrulyWindow::UnrulyWindow(std::uint32_t seed)
    : random_(seed), metronome_(CreatePopupWindow(nullptr)) {
    // The hook serves two messages: beats continue the play inside a popup's loop, and the timer
    // closes popups that no beat will reach any more.
    metronomeHost_.SetMessageHook([this](HWND, UINT message, WPARAM, LPARAM) {
        if (message == kBeat) ContinueInPopup();
        // For a popup that opened after the last beat.
        if (message == WM_TIMER) DestroyPopups();
        return kUnhandled;
    });
    metronomeHost_.Attach(metronome_.Get(), {.caption = CaptionFlags::None});
    // WM_TIMER is delivered when no posted message is waiting, so a running chain of beats goes
    // ahead of it. Without this timer, a popup opened after the chain had ended would keep its
    // loop waiting for input that does not come.
    watchdog_.Start(metronome_.Get(), 1, 200);

    UiModule::Load(&editMenu_);
    subMenu_.AddItem("&1"_t,
                     {.state = MenuItemState::Checked, .action = [this] { MaybeMisbehave(); }});
    // The two menus contain each other, so submenus can be opened to any depth. The nesting ends
    // when a beat or the timer destroys the popups.
    subMenu_.AddItem("&Self"_t, {.kind = MenuItemKind::SubMenu, .action = menu_.Handle()});
    menu_.AddItem("&Sub"_t, {.kind = MenuItemKind::SubMenu, .action = subMenu_.Handle()});
    menu_.AddSeparator();
    menu_.AddCommand("&All"_t, EditCommand::SelectAll);
    menu_.SetOnPopup([this](HWND, bool) { MaybeMisbehave(); });
}

UnrulyWindow::~UnrulyWindow() {
    // With nothing left to spend, MaybeMisbehave and Doom return at once, so the handlers that the
    // teardown sets off cannot re-create or release anything while members are going away.
    mischiefsLeft_ = 0;
    window_.Reset();
    spareHost_.reset();
    spareWindow_.Reset();
    // Handles messages still queued while the controls and the doomed children exist, before the
    // latter are released.
    Pump();
    doomed_.clear();
}

// The limit is compared with the total since construction, not with a count for this call: after
// Play(100), Play(150) adds about 50. Events sent inside popups count as well, so a round can
// overshoot.
void UnrulyWindow::Play(int events) {
    while (events_ < events) {
        // Keeps the handlers quiet while this round's upkeep opens the window or re-creates a
        // control; SendEvent grants a new allowance.
        mischiefsLeft_ = 0;
        // Elsewhere entries of doomed_ are reset in place and stay as null. They are removed here,
        // between events, when no handler further up the stack is walking the vector.
        std::erase_if(doomed_, [](const auto& child) { return !child || !child->IsCreated(); });
        if (HostOf(window_.Get()) == HostHandle::None) OpenWindow();
        // So that the window does not run empty, or end up hidden and disabled.
        if (OneIn(12)) Recreate(AnyKind());
        eventsLeftInPopups_ = Below(16);
        // Posted before the event, because SendEvent may not return until a popup closes, and that
        // popup's loop then finds the beat waiting. If no popup opens, Pump delivers it and
        // ContinueInPopup does nothing.
        PostMessageW(metronome_.Get(), kBeat, 0, 0);
        SendEvent();
        Pump();
    }
}

void UnrulyWindow::ContinueInPopup() {
    // Ends the chain: a beat that finds no popup posts no successor.
    if (OpenPopups().empty()) return;
    // The next beat must be queued before SendEvent, which may enter the loop of yet another popup
    // and stay there.
    PostMessageW(metronome_.Get(), kBeat, 0, 0);
    // With a budget of 2, two beats send events and the third closes all popups. The beat just
    // posted then finds none open and stops.
    if (eventsLeftInPopups_-- <= 0) return DestroyPopups();
    ++popupEvents_;
    SendEvent();
}

TextValue UnrulyWindow::AnyText() {
    const TextValue pieces[] = {{},         "中文 "_t, "a&b"_t,
                                "行\r\n"_t, "\n\t"_t,  TextValue::FromBytes("\xD6")};
    // Zero repeats give an empty text whichever piece is drawn; the longest is eleven copies.
    return RepeatText(Below(12), pieces[Below(std::size(pieces))]);
}

ControlHandle UnrulyWindow::AnyControlOf(HWND window) {
    const HostState* host = Resolve(HostOf(window));
    // The check for no residents also keeps Below from dividing by zero.
    if (!host || host->residents.empty()) return ControlHandle::None;
    return host->residents[Below(std::ssize(host->residents))];
}

void UnrulyWindow::OpenWindow() {
    window_ = CreatePopupWindow(nullptr,
                                {.x = 40, .y = 60, .width = kSize.width, .height = kSize.height});
    host_ = std::make_unique<Guarded<HostWindow>>();
    // Hooks are set before Attach so that messages sent while attaching already pass through them.
    host_->SetMessageHook([this](HWND, UINT message, WPARAM, LPARAM) {
        // The system's own loops would wait for a real mouse.
        if (message == WM_NCLBUTTONDOWN || message == WM_SYSCOMMAND) return LRESULT{0};
        // The allowance is tested before the draw, so a window that ends during upkeep or in the
        // destructor takes no random number and dooms nothing. The null argument says that no
        // doomed child is behind the call.
        if (message == WM_DESTROY && mischiefsLeft_ > 0 && OneIn(3))
            Doom(AnyControlOf(window_.Get()), nullptr);
        // Among them the tooltip's notices.
        if ((message >= HostMessage::RequestFocus || message == WM_NOTIFY) && OneIn(4))
            MaybeMisbehave();
        return kUnhandled;
    });
    // The setters share one member function type, which lets a braced list of them be looped over.
    // A further hook with another signature needs its own call, like the size and paint hooks
    // below.
    for (const auto setHook :
         {&HostWindow::SetMouseDownHook, &HostWindow::SetMouseUpHook, &HostWindow::SetClickHook,
          &HostWindow::SetDoubleClickHook, &HostWindow::SetRightDownHook,
          &HostWindow::SetMouseEnterHook, &HostWindow::SetMouseLeaveHook,
          &HostWindow::SetFocusInHook, &HostWindow::SetFocusOutHook}) {
        (*host_.*setHook)([this](const HookEvent&) { MaybeMisbehave(); });
    }
    host_->SetSizeHook([this](HWND, Size) { MaybeMisbehave(); });
    host_->SetPaintHook([this](HWND, GpGraphics*, Size) { MaybeMisbehave(); });
    host_->Attach(window_.Get(),
                  {.colour = kWhite, .alpha = OneIn(4) ? 200 : kOpaqueWindow, .resizable = true});
    host_->Show(WindowAnimation::None);
    for (int kind = 0; kind < static_cast<int>(Kind::Count); ++kind) Recreate(Kind{kind});
}

// Builds a control, puts it in its kind's slot, then creates and connects it. Handlers can run
// during both the release of the old control and the creation of the new one, so the returned
// handle may already be dead and callers must allow for that.
template <class Control, class... Arguments>
ControlHandle UnrulyWindow::Make(Kind kind, const Arguments&... arguments) {
    const int index = static_cast<int>(kind);
    // Lays the kinds out four to a row. Index 6 gives x = 10 + 2 * 115 = 240 and y = 30 + 1 * 80 =
    // 110; the last, index 12, ends at y = 345, still inside the height of 360.
    const RectF bounds = MakeRectF(10 + index % 4 * 115, 30 + index / 4 * 80, 110, 75);
    auto made = std::make_unique<Guarded<Control>>();
    Control& control = *made;
    // The new control is in the slot before the old one dies, as the returned temporary is
    // destroyed at the end of this statement. Handlers run by that death therefore see the new
    // owner and may replace it in turn.
    std::exchange(controls_[index], std::move(made));
    // Releasing the old control may have led to this one being replaced too.
    if (controls_[index].get() != &control) return ControlHandle::None;
    // Connect comes too late for WM_CREATE, so this handler is bound before Create. After Create
    // the control is reached through its handle, since it may have been released meanwhile.
    control.BindEvent(WM_CREATE, [this](const Event&) { MaybeMisbehave(); });
    const ControlHandle handle = control.Create(window_.Get(), bounds, arguments...);
    Connect(handle);
    if (OneIn(3)) AddDoomedChild(handle);
    return handle;
}

void UnrulyWindow::Recreate(Kind kind) {
    const ValueArray<TextValue> items{"一"_t, "二"_t, "三"_t, "四"_t,
                                      "五"_t, "六"_t, "七"_t, "八"_t};
    const auto page = [&](ScrollStyle style) {
        Make<EditBox>(kind,
                      EditOptions{.text = AnyText(), .multiLine = true, .scrollStyle = style});
    };
    const auto list = [&](ListViewMode mode) {
        const ControlHandle made = Make<ListView>(
            kind, ListViewOptions{.mode = mode, .singleSelection = OneIn(2), .checkBoxes = true});
        // Each insertion can run handlers that end the list, so every call goes through the handle
        // and not through a pointer kept across the loop.
        for (int i = 0; i < 3; ++i) CallSlot(made, &ListView::InsertColumn, ListColumnOptions{});
        for (int i = 0; i < 12; ++i)
            CallSlot(made, &ListView::InsertRow, ListRowOptions{.text = AnyText()});
    };
    // The entries must stand in the order of Kind, which is their index. The assertion below
    // compares the counts and would not notice two entries swapped.
    const std::function<void()> makers[] = {
        [&] { Make<Label>(kind, LabelOptions{.text = AnyText(), .autoContrast = true}); },
        [&] {
            Make<PictureBox>(kind, MakeGif({1, 0, 2}),
                             PictureOptions{.animate = true, .drawMode = ImageDrawMode::Centre});
        },
        [&] { Make<ImageButton>(kind, ImageButtonOptions{.caption = "&S"_t}); },
        [&] { Make<MonthCalendar>(kind, MonthCalendarOptions{.cellWidth = 15, .cellHeight = 9}); },
        [&] {
            // The range may come out reversed: the minimum is 0 to 2 and the maximum -2 to 6, so 2
            // and -2 can meet.
            Make<ScrollBar>(kind, ScrollBarOptions{.minimum = Below(3), .maximum = Below(9) - 2});
        },
        [&] {
            Make<EditBox>(kind,
                          EditOptions{.text = AnyText(), .inputMode = EditInputMode{Below(5)}});
        },
        [&] { page(ScrollStyle::Both); },
        [&] { page(ScrollStyle::Vertical); },
        [&] { Make<ComboBox>(kind, ComboBoxOptions{.items = items}); },
        [&] { Make<ComboBox>(kind, ComboBoxOptions{.items = items, .editable = true}); },
        [&] { list(ListViewMode::Report); },
        [&] { list(ListViewMode::Icons); },
        [&] { list(ListViewMode::List); }};
    static_assert(std::size(makers) == static_cast<std::size_t>(Kind::Count));
    makers[static_cast<int>(kind)]();
}

void UnrulyWindow::Connect(ControlHandle control) {
    if (!IsLive(control)) return;
    // Takes any arguments, so the one lambda fits every setter below whatever its callback
    // receives.
    const auto misbehave = [this](const auto&...) { MaybeMisbehave(); };
    for (const UINT message : kWatchedMessages) Resolve(control)->BindEvent(message, misbehave);
    // These calls are made whatever class the control has, doomed children included, and so rely
    // on CallSlot passing over a handle of another class.
    for (const auto set : {&ListView::SetOnClick, &ListView::SetOnRightClick,
                           &ListView::SetOnRowDown, &ListView::SetOnCheck}) {
        CallSlot(control, set, misbehave);
    }
    CallSlot(control, &ComboBox::SetOnDropDown, misbehave);
    CallSlot(control, &ComboBox::SetOnCloseUp, misbehave);
    CallSlot(control, &ComboBox::SetOnSelect, misbehave);
    CallSlot(control, &EditBox::SetOnChange, misbehave);
    CallSlot(control, &MonthCalendar::SetOnNavigate, misbehave);
    CallSlot(control, &MonthCalendar::SetOnDayClick, misbehave);
    CallSlot(control, &ScrollBar::SetOnScroll, misbehave);
    if (auto* button = Resolve<ImageButton>(control)) {
        // Opens the menu from inside the click handler, so the popup runs while the click is still
        // being delivered.
        button->BindEvent(ControlMessage::Click, [this](const Event&) {
            menu_.Popup(window_.Get(), {200, 200});
        });
    }
}

void UnrulyWindow::SendEvent() {
    ++events_;
    // An event sent from within a popup refills the allowance as well, although the outer event
    // has not finished.
    mischiefsLeft_ = 3;
    const std::vector<HWND> popups = OpenPopups();
    // The frontmost popup gets three events in four; the rest go to the main window behind it,
    // even while the popup is open.
    const HWND window = popups.empty() || OneIn(4) ? window_.Get() : popups.front();
    const ControlHandle control = AnyControlOf(window);
    // The thresholds are cumulative percentages: 50 mouse, 25 keys, 5 wheel, 6 timer, 4 transition
    // timer, 4 focus, 2 activation or leaving, 1 size and 3 content.
    const int choice = Below(100);
    if (choice < 50) return SendMouse(window);
    if (choice < 75) return SendKey(window);
    if (choice < 80) {
        SendMessageW(window, WM_MOUSEWHEEL, MAKEWPARAM(0, OneIn(2) ? WHEEL_DELTA : -WHEEL_DELTA),
                     0);
    } else if (choice < 86) {
        SendMessageW(window, WM_TIMER, ToParam(control), 0);
    } else if (choice < 90) {
        // Calls the timer procedure directly instead of waiting for a real timer. Its id is the
        // handle plus one, where the WM_TIMER above carries the plain handle.
        ControlBase::TransitionTimerProc(window, WM_TIMER, ToParam(control) + 1, 0);
    } else if (choice < 94) {
        SendMessageW(window, HostMessage::RequestFocus, 0, ToParam(control));
    } else if (choice < 96) {
        SendMessageW(window, OneIn(2) ? WM_ACTIVATE : WM_MOUSELEAVE, Below(2), 0);
    } else if (choice < 97) {
        // One resize in eight shrinks the window to 0 to 59 pixels a side. The others add 0 to 8
        // pixels of width, which also restores the normal size after a shrink.
        const Size size =
            OneIn(8) ? Size{Below(60), Below(60)} : Size{kSize.width + Below(9), kSize.height};
        SetWindowPos(window, nullptr, 0, 0, size.width, size.height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        ChangeContent(control);
    }
}

void UnrulyWindow::SendMouse(HWND window) {
    const ControlState* control = StateOf(AnyControlOf(window));
    // Nine times in ten the point lies within a resident's bounds. Otherwise it can fall outside
    // the window, from -50 up to 549 across and 449 down.
    const Rect area = control && !OneIn(10) ? Truncated(control->bounds) : Rect{-50, -50, 600, 500};
    // Misbehave can give a control a width or height down to -10, so the limit is raised to at
    // least 1 before Below divides by it.
    const LPARAM place = MAKELPARAM(area.x + Below(std::max(area.width, 1)),
                                    area.y + Below(std::max(area.height, 1)));
    // Some gestures press without releasing or release without pressing, so a button can stay down
    // into later events.
    const std::vector<UINT> gestures[] = {{WM_MOUSEMOVE},
                                          {WM_MOUSEMOVE},
                                          {WM_LBUTTONDOWN},
                                          {WM_LBUTTONUP},
                                          {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP},
                                          {WM_LBUTTONDBLCLK, WM_LBUTTONUP},
                                          {WM_RBUTTONDOWN, WM_RBUTTONUP}};
    // F24 is not a modifier, so half of the gestures go without Shift or Ctrl, and a quarter go
    // with each.
    const HeldKey held(OneIn(2) ? VK_F24 : OneIn(2) ? VK_SHIFT : VK_CONTROL);
    for (const UINT message : gestures[Below(std::size(gestures))])
        SendMessageW(window, message, 0, place);
}

void UnrulyWindow::SendKey(HWND window) {
    constexpr UINT kMessages[] = {WM_KEYDOWN, WM_KEYDOWN, WM_KEYDOWN, WM_CHAR,
                                  WM_SYSCHAR, WM_COMMAND, WM_KEYUP};
    const HeldKey held(OneIn(2) ? VK_F24 : OneIn(2) ? VK_SHIFT : VK_CONTROL);
    const UINT message = kMessages[Below(std::size(kMessages))];
    SendMessageW(window, message, kKeys[Below(std::size(kKeys))], 0);
}

void UnrulyWindow::MaybeMisbehave() {
    // Spending before acting bounds the recursion: handlers set off by a mischief share what is
    // left of the same allowance.
    if (mischiefsLeft_ <= 0 || !OneIn(12)) return;
    --mischiefsLeft_;
    ++mischiefs_;
    // The draws are made in turn, so of 300 mischiefs about 1 ends the host or window, 15 close
    // popups, 71 re-create a control and 213 strike a single control.
    if (OneIn(300)) {
        OneIn(2) ? host_.reset() : window_.Reset();
    } else if (OneIn(20)) {
        DestroyPopups();
    } else if (OneIn(4)) {
        Recreate(AnyKind());
    } else {
        // The control in use is the one whose end is the most dangerous.
        const HostState* host = Resolve(HostOf(window_.Get()));
        const ControlHandle used = !host      ? ControlHandle::None
                                   : OneIn(2) ? host->focused
                                              : host->hovered;
        Misbehave(OneIn(2) ? used : AnyControlOf(window_.Get()));
    }
}

void UnrulyWindow::Misbehave(ControlHandle handle) {
    ControlBase* control = Resolve(handle);
    if (!control) return;
    // Releases the first slot that holds the control itself or its parent. A doomed child is not
    // in controls_, so for it the parent goes, and the child's end follows from that.
    const auto release = [&] {
        for (auto& owner : controls_) {
            if (owner.get() == control || (owner && owner->Handle() == ParentOf(handle)))
                return owner.reset();
        }
    };
    // Listing a deed twice doubles its chance, as for content changes and releases. Just one is
    // run, because it may free the control that the others refer to.
    const std::function<void()> deeds[] = {
        [&] { control->Visible(!control->Visible()); },
        [&] { control->Disabled(!control->Disabled()); },
        [&] { control->Move({.x = Below(400), .y = Below(300)}); },
        [&] { control->Move({.width = Below(150) - 10, .height = Below(100) - 10}); },
        [&] { control->Opacity(Below(300)); },
        [&] { control->SetZOrder(ZOrder{Below(3)}); },
        [&] { control->Reparent(AnyControlOf(window_.Get())); },
        [&] { control->TransitionFrames(Below(4), 10); },
        [&] { control->Render(); },
        [&] { control->ToolTip(AnyText(), OneIn(2)); },
        [&] { control->Destroy(); },
        [&] { ChangeContent(handle); },
        [&] { ChangeContent(handle); },
        release,
        release};
    deeds[Below(std::size(deeds))]();
}

void UnrulyWindow::AddDoomedChild(ControlHandle parent) {
    const ControlState* state = StateOf(parent);
    if (!state) return;
    const RectF bounds{state->bounds.x + 2, state->bounds.y + 2, 12, 12};
    // The vector may move its elements when it grows, but the child itself stays where it is, so
    // the raw pointer holds until its owner lets go.
    Bystander* child = doomed_.emplace_back(std::make_unique<Guarded<Bystander>>()).get();
    // Its memory is never handed out again, so the address tells whether it is still owned.
    const auto owned = [&] {
        return std::ranges::any_of(doomed_,
                                   [&](const auto& owner) { return owner.get() == child; });
    };
    // Set before Create, so that a child destroyed during its own creation already calls Doom. The
    // parent is captured as a handle because it may be gone by then.
    child->onDestroy = [this, parent, child] { Doom(parent, child); };
    // Each call may release the child, through the handlers that it runs.
    const ControlHandle handle = child->Create(parent, bounds);
    if (!owned()) return;
    child->ToolTip(AnyText());
    if (!owned()) return;
    Connect(handle);
}

void UnrulyWindow::Doom(ControlHandle parent, Bystander* self) {
    // Unlike MaybeMisbehave, this makes no draw of its own: while the allowance lasts, each call
    // does something.
    if (mischiefsLeft_ <= 0) return;
    --mischiefsLeft_;
    ++mischiefs_;
    const HWND window = window_.Get();
    const auto releaseOwnerOf = [&](ControlHandle handle) {
        for (auto& owner : controls_) {
            if (owner && owner->Handle() == handle) return owner.reset();
        }
        // The parent can itself be a doomed child when the window's WM_DESTROY hook picked it at
        // random, so both owners are searched.
        for (auto& child : doomed_) {
            if (child && child->Handle() == handle) return child.reset();
        }
    };
    const std::function<void()> deeds[] = {
        [&] { releaseOwnerOf(parent); },
        [&] {
            // When self is null, this can match nothing but an empty entry, whose reset has no
            // effect. If the child is dying because its owner was reset, that owner is already
            // null and is not found.
            for (auto& child : doomed_) {
                if (child.get() == self) return child.reset();
            }
        },
        [&] { host_.reset(); },
        [&] { window_.Reset(); },
        [&] { Recreate(AnyKind()); },
        [&] { ChangeContent(parent); },
        [&] { CallSlot(parent, &ControlBase::Reparent, AnyControlOf(window)); },
        [&] {
            CallSlot(self ? self->Handle() : parent, &ControlBase::Reparent, AnyControlOf(window));
        },
        [&] {
            DispatchControlMessage(parent, kWatchedMessages[Below(std::size(kWatchedMessages))]);
        },
        [&] { SendMessageW(window, HostMessage::DeliverEvent, ToParam(parent), Below(1 << 16)); },
        [&] { SendMessageW(window, HostMessage::QueueRepaint, Below(3), Below(1 << 16)); },
        [&] { SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(Below(480), Below(360))); },
        [&] { Pump(); },
        [&] {
            menu_.Popup(window, {200, 200});
        },
        [&] { SendMessageW(window, WM_CLOSE, 0, 0); },
        [&] { DispatchControlMessage(AnyControlOf(window), WM_LBUTTONDOWN); },
        [&] {
            // The host may have been reset earlier in the same event, so the deeds that use it
            // test it first.
            if (host_) host_->Show(WindowAnimation{Below(8)}, 30);
        },
        [&] {
            if (host_) host_->SetCloseAnimation(WindowAnimation{Below(8)});
        },
        [&] {
            // Attached from the end of its window, or of its host.
            if (!spareWindow_ || !IsWindow(spareWindow_.Get())) {
                spareWindow_ = CreatePopupWindow(nullptr, {.width = 60, .height = 60});
            }
            if (!spareHost_) spareHost_ = std::make_unique<Guarded<HostWindow>>();
            // Half the time a second host is attached to the main window, possibly while that
            // window or its first host is ending.
            spareHost_->Attach(OneIn(2) ? window : spareWindow_.Get());
        },
        [&] {
            if (host_ && spareWindow_) host_->Attach(spareWindow_.Get());
        }};
    deeds[Below(std::size(deeds))]();
}

void UnrulyWindow::ChangeContent(ControlHandle control) {
    // Runs from -1 to 8 to reach both sides of the valid range. A new combo box has items 0 to 7,
    // so 8 is just past its end, and a new list has columns 0 to 2.
    const int index = Below(10) - 1;
    std::vector<std::function<void()>> changes;
    // Buttons, calendars and doomed children match no branch, nor does a dead handle; the list
    // then stays empty and nothing is changed.
    if (auto* list = Resolve<ListView>(control)) {
        changes = {[=] { list->DeleteRow(index); },
                   [=] { list->ClearRows(); },
                   [=] { list->InsertRow({.index = index, .redraw = Redraw::Yes}); },
                   [=] { list->DeleteColumn(index); },
                   [=] { list->InsertColumn({.index = index}); },
                   [=] { list->SetColumnWidth(1, index * 30); },
                   [=] { list->CurrentRow(index); },
                   [=] { list->SelectRow(index); },
                   [=] { list->EnsureVisible(index); },
                   [=] { list->HoverSelection(index > 4); },
                   [=] { list->SingleSelection(index > 4); },
                   [=, this] { list->SetCellText(index, 1, AnyText()); }};
    } else if (auto* edit = Resolve<EditBox>(control)) {
        changes = {[=, this] { edit->Text(AnyText(), CaretPlace{index & 1}); },
                   [=, this] { edit->InsertText(AnyText()); },
                   [=, this] { edit->InputMode(EditInputMode{Below(5)}); }};
    } else if (auto* combo = Resolve<ComboBox>(control)) {
        changes = {[=] { combo->DeleteItem(index); }, [=] { combo->ClearItems(); },
                   [=] { combo->CurrentIndex(index); },
                   [=, this] { combo->InsertItem(index, AnyText()); },
                   [=, this] { combo->Text(AnyText()); }};
    } else if (auto* label = Resolve<Label>(control)) {
        changes = {[=, this] { label->Text(AnyText(), Transition{TransitionKind{index}}); }};
    } else if (auto* picture = Resolve<PictureBox>(control)) {
        changes = {
            [=] { picture->Image(pictures::kMenuCheck, Transition{TransitionKind{index}}); }};
    } else if (auto* bar = Resolve<ScrollBar>(control)) {
        // The limits are set independently of each other, so a minimum of 8 can meet a maximum of
        // -1.
        changes = {[=] { bar->Maximum(index); }, [=] { bar->Minimum(index); },
                   [=] { bar->Position(index); }};
    }
    if (!changes.empty()) changes[Below(std::ssize(changes))]();
}

}  // namespace limitup

#include "ui/controls/menu/menu_item.h"

#include "resources/pictures.h"
#include "ui/controls/menu/menu_chain.h"
#include "ui/controls/menu/popup_menu.h"
#include "ui/framework/drawing/fonts.h"
#include "ui/framework/drawing/images.h"
#include "ui/framework/drawing/shapes.h"
#include "ui/framework/paint_pass.h"
#include "ui/host/popup_window.h"
#include "ui/host/window_traits.h"

namespace limitup {
namespace {

constexpr int kRestDelay = 500;
constexpr int kPauseBetweenSubMenus = 300;

constexpr RectF kIconBox{2, 1, 20, 20};
constexpr int kTextLeft = 30;
constexpr int kArrowWidth = 12;
constexpr ArgbColour kSeparatorColour = MakeArgb(RgbColour(183, 195, 204));

ArgbColour Faded(ArgbColour colour, double factor) {
    return WithAlpha(colour, ToInt(SplitArgb(colour).alpha * factor));
}

void PaintArrow(const PaintContext& paint, ArgbColour colour) {
    const float tip = paint.rect.width - 5;
    const float middle = paint.rect.height / 2 - 1;
    const PointF corners[] = {{tip, middle}, {tip - 3, middle - 3.5f}, {tip - 3, middle + 3.5f}};
    FillPolygon(paint.graphics, corners, colour);
    DrawPolygon(paint.graphics, corners, Faded(colour, 0.8));
}

}  // namespace

ControlHandle MenuItem::Create(HWND menuWindow, const RectF& bounds, const MenuItemRecord& record,
                               bool visible) {
    if (IsCreated()) return Handle();
    record_ = record;
    format_.Create(Gdiplus::StringFormatFlagsNoWrap);
    format_.Trimming(Gdiplus::StringTrimmingEllipsisCharacter);
    format_.HotkeyPrefix(Gdiplus::HotkeyPrefixShow);
    return ControlBase::Create(menuWindow, bounds, ControlType::MenuItem, {.visible = visible});
}

LRESULT MenuItem::HandleMessage(const Event& event) {
    switch (event.message) {
        case WM_CREATE:
            RegisterMnemonic(event.handle, Utf16ToText(record_.text));
            CallSlot(event.handle, &MenuItem::Paint, /*hot=*/false);
            break;
        case WM_DESTROY:
            restTimer_.Stop();
            record_ = {};
            format_.Delete();
            break;
        case WM_TIMER:
            restTimer_.Stop();
            SubMenuTracking();
            break;
        case ControlMessage::MouseEnter:
            OnMouseEnter();
            break;
        case ControlMessage::MouseLeave:
            Paint(/*hot=*/false);
            break;
        case ControlMessage::Click:
            OnClick();
            break;
    }
    return kUnhandled;
}

void MenuItem::OnMouseEnter() {
    const ControlHandle self = Handle();
    HostState* host = Resolve(Host());
    if (!host) return;
    StartTimer(restTimer_, kRestDelay);
    const ControlHandle active = std::exchange(host->focused, ControlHandle::None);
    DispatchControlMessage(active, ControlMessage::MouseLeave);
    CallSlot(self, &MenuItem::Paint, /*hot=*/true);
}

void MenuItem::OnClick() {
    if (HasSubMenu()) {
        HostState* host = Resolve(Host());
        if (!host) return;
        host->hovered = Handle();
        SubMenuTracking(/*immediate=*/true);
    } else if (record_.kind == MenuItemKind::Command) {
        RunCommand();
    }
}

void MenuItem::RunCommand() const {
    // Hiding the window already runs the owner's handlers, so everything is read first.
    const MenuAction action = record_.action;
    const HWND window = WindowHandle();
    const HWND root = RootMenuWindow(window);
    const HWND owner = MenuOwner(window);
    const auto target = WindowProperty<ControlHandle>(root, Kv_DirectUI_Event);

    ShowWindow(window, SW_HIDE);
    SetForegroundWindow(owner);
    PostClose(root);
    if (const int* command = std::get_if<int>(&action)) {
        if (owner) SendMessageW(owner, WM_COMMAND, *command, ToParam(target));
    } else if (const auto* routine = std::get_if<MenuRoutine>(&action)) {
        CallByAddress(*routine);
    }
}

void MenuItem::SubMenuTracking(bool immediate) {
    if (!IsCreated()) return;
    const ControlHandle self = Handle();
    const HWND window = WindowHandle();
    const auto subMenu = WindowProperty<HWND>(window, Kv_DirectUI_Sub);
    const auto opener = WindowProperty<ControlHandle>(window, Kv_DirectUI_Act);
    const Point cursor = CursorPosition();

    if (!IsWindow(subMenu)) {
        OpenSubMenu();
    } else if (WindowFromPoint({cursor.x, cursor.y}) == subMenu) {
        // Finding the window asks windows where they are, and their handlers may end this row.
        if (!IsLive(self) || !IsLive(opener)) return;
        if (HostState* host = Resolve(Host())) host->focused = opener;
        DispatchControlMessage(opener, ControlMessage::MouseLeave);
    } else if (IsLive(self) && ControlAtCursor(window, cursor) != opener) {
        SetForegroundWindow(window);
        SetWindowProperty(window, Kv_DirectUI_Sub, HWND{});
        PostClose(subMenu);
        if (!IsLive(self)) return;
        if (immediate) {
            OpenSubMenu();
        } else {
            StartTimer(restTimer_, kPauseBetweenSubMenus);
        }
    }
}

void MenuItem::OpenSubMenu() {
    const ControlHandle self = Handle();
    HostState* host = Resolve(Host());
    if (!host || host->hovered != self || !HasSubMenu()) return;
    host->focused = self;
    Paint(/*hot=*/false);
    if (!IsLive(self)) return;

    SetWindowProperty(WindowHandle(), Kv_DirectUI_Act, self);
    const auto* handle = std::get_if<MenuHandle>(&record_.action);
    // Not kept locked, or the handle would outlast a menu that is released while it is open.
    const PopupMenu* menu = handle ? handle->lock().get() : nullptr;
    if (menu) menu->ShowAsSubMenu(WindowHandle());
}

void MenuItem::Paint(bool hot) {
    const ControlHandle self = Handle();
    const bool looksHot = hot || (HasSubMenu() && HasFocus());
    const auto paint = BeginControlPaint(self, {.commit = true});
    if (!paint) return;
    if (record_.kind == MenuItemKind::Separator) {
        StrokeLine(paint->graphics, kSeparatorColour, {0, 1}, {paint->rect.width - 3, 1});
    } else {
        PaintItem(*paint, looksHot);
    }
    EndControlPaint(*paint);
}

void MenuItem::PaintItem(const PaintContext& paint, bool hot) const {
    ArgbColour textColour = record_.textColour;
    if (hot) {
        const ArgbColour fill = record_.hotColour != kNoColour
                                    ? record_.hotColour
                                    : MakeArgb(MenuOwnerThemeColour(paint.window), 225);
        const RectF box = AdjustRectF(paint.rect, 0, 0, -1, -1);
        FillRectF(paint.graphics, box, fill);
        DrawFrame(paint.graphics, box, BorderOfColour(Faded(fill, 0.82)));
        textColour = IsColourDark(fill) ? MakeArgb(kWhite) : MakeArgb(kBlack, 230);
    }
    PaintText(paint, textColour);
    if (HasSubMenu()) PaintArrow(paint, hot ? MakeArgb(kWhite, 230) : MakeArgb(kBlack, 120));
    PaintIcon(paint.graphics);
}

void MenuItem::PaintText(const PaintContext& paint, ArgbColour colour) const {
    GpFont* font = UiModule::DefaultFont().Get();
    const int top = ToInt((paint.rect.height - FontHeightOf(paint.graphics, font)) / 2 + 1);
    const int right = Width() - (HasSubMenu() ? kArrowWidth : 0);
    DrawTextWithEffect(paint.graphics, MakeRectF(kTextLeft, top, right - kTextLeft, Height() - top),
                       {record_.text, font, format_.Handle()}, colour, record_.effect,
                       record_.effectColour);
}

void MenuItem::PaintIcon(GpGraphics* graphics) const {
    const Surface icon = record_.state == MenuItemState::Checked
                             ? EmbeddedImage<pictures::kMenuCheck>()
                             : ImageFromBytes(record_.icon);
    SetClipRect(graphics, kIconBox);
    DrawImageAt(graphics, icon.Image(), kIconBox, ImagePlacement::Centred);
    ResetClip(graphics);
}

}  // namespace limitup

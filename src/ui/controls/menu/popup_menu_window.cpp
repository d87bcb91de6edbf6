#include <algorithm>
#include <list>

#include "ui/controls/menu/menu_chain.h"
#include "ui/controls/menu/menu_item.h"
#include "ui/controls/menu/popup_menu.h"
#include "ui/framework/drawing/shapes.h"
#include "ui/host/host_window.h"
#include "ui/host/popup_window.h"
#include "ui/host/window_traits.h"

namespace limitup {
namespace {

/// Between the window's edge and its rows. Most of it is the shadow's room.
constexpr int kMargin = 8;
constexpr int kRowHeight = 22;
constexpr int kSeparatorHeight = 3;
constexpr int kIconColumnWidth = 24;
constexpr int kMinFixedWidth = 50;
/// What the window is wider than its longest text, and wider again when a row has an arrow.
constexpr int kRoomAroundText = 50;
constexpr int kRoomForArrow = 15;
/// So much of the window's edge is only shadow, and may leave the work area.
constexpr int kShadowWidth = 5;
/// A sub-menu overlaps its parent, and its first or last row lines up with the row that opened it.
constexpr int kSubMenuOverlap = 10;
constexpr int kSubMenuRowOffset = kMargin - 1;
constexpr int kSlideDuration = 100;
constexpr WindowAlpha kWindowAlpha = 240;

struct ShadowRing {
    int corner;
    int alpha;
};

/// From the panel's outline outwards, one pixel apart.
constexpr ShadowRing kShadowRings[] = {{4, 125}, {7, 35}, {10, 15}, {13, 5}};

int HeightOf(const MenuItemRecord& item) {
    if (item.state == MenuItemState::Hidden) return 0;
    return item.kind == MenuItemKind::Separator ? kSeparatorHeight : kRowHeight;
}

Rect RowBounds(const MenuItemRecord& item, int top, int windowWidth) {
    const bool isSeparator = item.kind == MenuItemKind::Separator;
    const int left = isSeparator ? kMargin + kIconColumnWidth + 1 : kMargin;
    const int right = windowWidth - kMargin + (isSeparator ? 1 : 0);
    return {left, top, right - left, HeightOf(item)};
}

/// In the screen's font, unless the rows' own font needs more: the screen's may have no Chinese.
int TextWidth(const std::wstring& text) {
    SIZE extent{};
    GetTextExtentPoint32W(WindowDc(nullptr).Get(), text.c_str(), lstrlenW(text.c_str()), &extent);
    const Surface probe({1, 1});
    const auto drawn = MeasureString(probe.Graphics(), {text, UiModule::DefaultFont().Get()}, {});
    return std::max<int>(extent.cx, ToInt(drawn.value_or(RectF{}).width));
}

int FittingWidth(const ValueArray<MenuItemRecord>& items) {
    int width = 0;
    bool hasArrow = false;
    for (const MenuItemRecord& item : items) {
        if (item.state == MenuItemState::Hidden || item.kind == MenuItemKind::Separator) continue;
        width = std::max(width, TextWidth(item.text) + kRoomAroundText);
        hasArrow |= item.kind == MenuItemKind::SubMenu;
    }
    return width + (hasArrow ? kRoomForArrow : 0);
}

bool OverflowsRight(const Rect& window) {
    return window.Right() - kShadowWidth > WorkArea().Right();
}

bool OverflowsBottom(const Rect& window) {
    return window.Bottom() > WorkArea().Bottom();
}

Point PlaceBesideCursor(Size size) {
    const Point cursor = CursorPosition();
    const Rect usual{cursor.x, cursor.y, size.width, size.height};
    return {OverflowsRight(usual) ? cursor.x - size.width : cursor.x,
            OverflowsBottom(usual) ? cursor.y - size.height + kShadowWidth : cursor.y};
}

void StartChain(HWND window, HWND owner) {
    SetWindowProperty(window, Kv_DirectUI_Host, window);
    if (!owner) return;
    const ControlHandle target = ControlAtCursor(owner);
    SetWindowProperty(window, Kv_DirectUI_Event, target);
    SendMessageW(owner, HostMessage::RequestFocus, 0, ToParam(target));
}

void JoinChain(HWND window, HWND parent) {
    SetWindowProperty(window, Kv_DirectUI_Host, RootMenuWindow(parent));
    SetWindowProperty(parent, Kv_DirectUI_Sub, window);
}

std::list<MenuItem> CreateRows(HWND window, int width, const ValueArray<MenuItemRecord>& items) {
    std::list<MenuItem> rows;
    int top = kMargin;
    for (const MenuItemRecord& item : items) {
        if (item.state == MenuItemState::Hidden) continue;
        MenuItem& row = rows.emplace_back();
        row.Create(window, MakeRectF(RowBounds(item, top, width)), item);
        row.Disabled(item.state == MenuItemState::Disabled);
        top += HeightOf(item);
    }
    return rows;
}

}  // namespace

struct PopupMenu::Opening {
    HWND owner = nullptr;  ///< Of a sub-menu: its parent's window.
    bool topLevel = false;
    Rect bounds;  ///< In screen coordinates.
    WindowAnimation openAnimation = WindowAnimation::None;
    WindowAnimation closeAnimation = WindowAnimation::None;
};

Size PopupMenu::MeasureWindow() const {
    int height = 2 * kMargin;
    for (const MenuItemRecord& item : contents_.items) height += HeightOf(item);
    const int fixed = contents_.fixedWidth;
    return {fixed != 0 ? std::max(fixed, kMinFixedWidth) : FittingWidth(contents_.items), height};
}

void PopupMenu::Popup(HWND owner, Point position) const {
    const Size size = MeasureWindow();
    const auto [x, y] = position == Point{} ? PlaceBesideCursor(size) : position;
    ShowMenu(contents_,
             {.owner = owner, .topLevel = true, .bounds = {x, y, size.width, size.height}});
}

void PopupMenu::ShowAsSubMenu(HWND parentMenuWindow) const {
    const HostState* host = Resolve(HostOf(parentMenuWindow));
    if (!host || !IsLive(host->focused)) return;
    const Rect row = Truncated(Resolve(host->focused)->Bounds());
    const Rect parent = WindowBounds(parentMenuWindow);
    const auto [width, height] = MeasureWindow();

    Opening opening{.owner = parentMenuWindow,
                    .bounds = {parent.Right() - kSubMenuOverlap,
                               parent.y + row.y - kSubMenuRowOffset, width, height},
                    .openAnimation = WindowAnimation::LeftEdge,
                    .closeAnimation = WindowAnimation::RightEdge};
    if (OverflowsRight(opening.bounds)) {
        opening.bounds.x = parent.x - width + kSubMenuOverlap;
        std::swap(opening.openAnimation, opening.closeAnimation);
    }
    if (OverflowsBottom(opening.bounds)) {
        opening.bounds.y = parent.y + row.Bottom() - height + kSubMenuRowOffset;
    }
    ShowMenu(contents_, opening);
}

void PopupMenu::ShowMenu(Contents contents, const Opening& opening) {
    const OwnedWindow popup =
        CreateTopmostPopup(opening.owner, "Kv_DirectUI_Menu"_t, opening.bounds);
    if (!popup) return;
    const HWND window = popup.Get();
    SetWindowProperty(window, Kv_Wnd_Flags, PopupKind::Menu);
    SetWindowProperty(window, Kv_DirectUI_pWnd, contents.themeColour);
    if (opening.topLevel) {
        StartChain(window, opening.owner);
    } else {
        JoinChain(window, opening.owner);
    }

    HostWindow host;
    host.SetCloseAnimation(opening.closeAnimation);
    host.SetPaintHook(contents.painter ? contents.painter : PaintMenuBackground);
    if (!host.Attach(window, FramelessPopupOptions(kWindowAlpha, contents.themeColour))) return;
    host.SetMessageHook(PopupWindowHook);
    const std::list<MenuItem> rows = CreateRows(window, opening.bounds.width, contents.items);
    CallByAddress(contents.onPopup, window, opening.topLevel);

    host.Show(opening.openAnimation, kSlideDuration);
    SetForegroundWindow(window);
    RunPopupLoop(window);
}

void PopupMenu::PaintMenuBackground(HWND window, GpGraphics* graphics, Size size) {
    constexpr float kPanelInset = 6;
    constexpr int kColumnCorner = 3;

    GdipGraphicsClear(graphics, MakeArgb(kWhite, 0));
    RectF outline = InsetRectF(MakeRectF(RectOf(size)), kPanelInset);
    FillRoundRect(graphics, outline, kShadowRings[0].corner, MakeArgb(kWhite, 234));
    for (const ShadowRing& ring : kShadowRings) {
        DrawRoundFrame(graphics, outline, ring.corner, MakeArgb(kBlack, ring.alpha));
        outline = InsetRectF(outline, -1);
    }

    const auto theme = WindowProperty<ArgbColour>(window, Kv_DirectUI_pWnd);
    const ArgbColour tint = theme != kNoColour ? theme : MakeArgb(MenuOwnerThemeColour(window));
    const RectF column = MakeRectF(kMargin, kMargin, kIconColumnWidth, size.height - 2 * kMargin);
    FillRoundRect(graphics, column, kColumnCorner, WithAlpha(tint, 102));
    DrawRoundFrame(graphics, column, kColumnCorner, WithAlpha(tint, 51));
}

}  // namespace limitup

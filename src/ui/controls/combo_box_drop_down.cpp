#include <algorithm>

#include "ui/controls/combo_box.h"
#include "ui/host/host_window.h"
#include "ui/host/popup_window.h"
#include "ui/host/window_traits.h"
#include "ui/listview/list_view.h"

namespace limitup {
namespace {

constexpr int kRowHeight = 19;
constexpr int kRoomAroundRows = 6;
constexpr int kMaxHeight = 130;
constexpr int kRoomBesideColumn = 10;
constexpr WindowAlpha kWindowAlpha = 111;
constexpr ArgbColour kHighlight = MakeArgb(RgbColour(0, 96, 192), 190);

/// In screen coordinates, for a combo box in the owner's client coordinates.
Rect DropDownBounds(HWND owner, const RectF& comboBox, int itemCount) {
    const Rect window = WindowBounds(owner);
    const Rect box = Truncated(comboBox);
    const int height = itemCount == 0
                           ? kMaxHeight
                           : std::min(kRowHeight * itemCount + kRoomAroundRows, kMaxHeight);
    Rect list{window.x + box.x, window.y + box.Bottom(), box.width, height};
    if (list.Bottom() > WorkArea().Bottom()) list.y = window.y + box.y - height;
    return list;
}

void CreateList(ListView& list, HWND popup, const ValueArray<TextValue>& items) {
    const Size size = WindowSize(popup);
    list.Create(popup, InsetRectF(MakeRectF(RectOf(size)), 1),
                {.hideHeader = true,
                 .gridLines = GridLines::None,
                 .hoverTextColour = MakeArgb(kWhite),
                 .selectedTextColour = MakeArgb(kWhite),
                 .hoverBackgroundColour = kHighlight,
                 .selectedBackgroundColour = kHighlight,
                 .backgroundColour = MakeArgb(kWhite, 0),
                 .borderColour = kNoColour});
    list.HoverSelection(true);
    list.InsertColumn({.width = size.width - kRoomBesideColumn});
    for (const TextValue& item : items) list.InsertRow({.text = item, .redraw = Redraw::Yes});
}

}  // namespace

// NOLINTNEXTLINE(performance-unnecessary-value-param): the box may be destroyed meanwhile.
int ComboBox::ShowDropDown(HWND owner, RectF bounds, ValueArray<TextValue> items, TextValue text) {
    const Rect place = DropDownBounds(owner, bounds, items.Size());
    const OwnedWindow popup = CreateTopmostPopup(owner, "Kv_DirectUI_Combox"_t, place);
    const HWND window = popup.Get();
    HostWindow host;
    host.SetPaintHook(PaintDropDownFrame);
    if (!host.Attach(window, FramelessPopupOptions(kWindowAlpha))) return 0;
    SetWindowProperty(window, Kv_Wnd_Flags, PopupKind::DropDown);
    host.SetMessageHook(PopupWindowHook);

    int picked = 0;
    ListView list;
    CreateList(list, window, items);
    list.SetOnClick(
        [&](const ListEvent& click) { picked = OnDropDownItemClicked(list.Handle(), click.row); });
    if (const int row = text.IsEmpty() ? 0 : list.FindText(text)) {
        list.EnsureVisible(list.CurrentRow(row));
    }

    ShowWindow(window, SW_SHOWNORMAL);
    SetForegroundWindow(window);
    host.FocusControl(list.Handle());
    RunPopupLoop(window);
    return picked;
}

int ComboBox::OnDropDownItemClicked(ControlHandle list, int row) {
    PostClose(CallSlot(list, &ControlBase::WindowHandle));
    return row;
}

void ComboBox::PaintDropDownFrame(HWND, GpGraphics* graphics, Size size) {
    GdipGraphicsClear(graphics, kNoColour);
    DrawComboFrame(graphics, MakeRectF(RectOf(size)), ComboLook::Hot);
}

}  // namespace limitup

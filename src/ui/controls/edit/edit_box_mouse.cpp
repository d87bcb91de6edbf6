/*
 * Turns presses, drags, the wheel and the context menu into changes of caret, selection and scroll
 * offset. A press leaves two notes for later events: doubleClickTick_, by which the next press can
 * count as a third click, and pressedAt_, by which OnDrag ignores moves that go nowhere. Presses
 * and drags hand over to FollowCaret, which scrolls, paints and shows the caret.
 */
#include <algorithm>

#include "runtime/clipboard.h"
#include "runtime/system.h"
#include "ui/controls/edit/edit_box.h"
#include "ui/controls/menu/popup_menu.h"

namespace limitup {
namespace {

constexpr std::uint32_t kTripleClickTime = 500;
constexpr int kLinesPerNotch = 3;

/// The places of the default edit menu's items.
enum MenuRow { kCutRow = 1, kCopyRow = 2, kPasteRow = 3, kSelectAllRow = 5 };

bool IsWordCharacter(wchar_t unit) {
    return (unit >= '0' && unit <= '9') || (unit >= 'A' && unit <= 'Z') ||
           (unit >= 'a' && unit <= 'z');
}

}  // namespace

void EditBox::OnPress(const Event& event) {
    // Taken out at each press, so only the press right after a double click can select the line.
    const auto doubleClickTick = std::exchange(doubleClickTick_, std::nullopt);
    const Point point = event.Position();
    if (!IsPassword() && event.IsDoubleClick()) {
        doubleClickTick_ = TickCount();
        // Works from the caret that the first of the two presses has set.
        SelectWord();
    } else if (!IsPassword() && doubleClickTick &&
               TickCount() - *doubleClickTick <= kTripleClickTime) {
        anchor_ = {caret_.line, 0};
        caret_ = buffer_.EndOfLine(caret_.line);
    } else if (PointInRect(AdjustRectF(textRect_, Bounds().x, Bounds().y), point)) {
        anchor_ = caret_ = HitTest(point);
    }
    pressedAt_ = point;
    FollowCaret();
}

void EditBox::SelectWord() {
    const std::wstring units = buffer_.DisplayUnits(caret_.line);
    const int length = static_cast<int>(units.size());
    anchor_ = caret_;
    while (anchor_.column > 0 && IsWordCharacter(units[anchor_.column - 1])) --anchor_.column;
    while (caret_.column < length && IsWordCharacter(units[caret_.column])) ++caret_.column;
    // In a + b at column 2 no letter or digit touches the caret, so the plus sign alone is
    // selected. The limit matters at the end of the line, where nothing follows.
    if (!HasSelection()) caret_.column = std::min(caret_.column + 1, length);
}

void EditBox::OnDrag(Point point) {
    // The system reports a move whenever the capture changes; that must not undo a double click.
    if (IsPassword() || point == pressedAt_) return;
    pressedAt_.reset();
    // Pulled 20 pixels past the left edge, an offset of -50 becomes -30; 0 is the limit.
    if (point.x < Left() && scroll_.x < 0) scroll_.x = std::min(scroll_.x + Left() - point.x, 0);
    caret_ = HitTest(point);
    FollowCaret();
}

void EditBox::OnWheel(int delta) {
    if (!look_.multiLine) return;
    scroll_.y += (delta > 0 ? kLinesPerNotch : -kLinesPerNotch) * buffer_.LineHeight();
    // The sum may overshoot either end of the text; UpdateScrollPositions clamps it before
    // painting.
    WhileLive(
        Handle(), [this] { UpdateScrollPositions(); }, [this] { Paint(); });
}

void EditBox::ShowContextMenu() {
    const ControlHandle self = Handle();
    if (IsPassword()) return;
    // Another program may have to be asked for its text.
    const bool canPaste = !IsReadOnly() && !ClipboardText().IsEmpty();
    auto* menu = dynamic_cast<PopupMenu*>(UiModule::DefaultEditMenu());
    if (!menu || !IsLive(self)) return;

    const auto offer = [menu](MenuRow row, bool possible) {
        menu->ItemState(row, possible ? MenuItemState::Normal : MenuItemState::Disabled);
    };
    offer(kCutRow, HasSelection() && !IsReadOnly());
    offer(kCopyRow, HasSelection());
    offer(kPasteRow, canPaste);
    offer(kSelectAllRow, buffer_.ByteLength() > 0);
    menu->Popup(WindowHandle());
}

}  // namespace limitup

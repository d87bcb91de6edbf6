/*
 * Changes the text and caret of an edit box in answer to typing, keys, commands and input method
 * results. Edits by the user go through InsertText and DeleteSelection, which turn anchor_ and
 * caret_ into byte places, change the buffer, bring both to one place, measure, and show the edit
 * before the change is reported. The selection is whatever lies between anchor_ and caret_.
 * Painting, events and the clipboard may end the box's life, so they come last or are followed by
 * a live check.
 */
#include <algorithm>

#include "runtime/clipboard.h"
#include "runtime/text_operations.h"
#include "ui/controls/edit/edit_box.h"

namespace limitup {
namespace {

// Both ends count. Backspace (8), Tab (9) and Return (13) also arrive as characters, but lie below
// the range, so OnChar inserts nothing for them.
constexpr WPARAM kFirstTypedCode = 28;
constexpr WPARAM kLastTypedCode = '~';
constexpr LRESULT kHandled = 0;

}  // namespace

void EditBox::OnSetText(const TextValue& text, CaretPlace caret) {
    const ControlHandle self = Handle();
    // An activated window sends FocusIn to the control last pressed, wherever the focus is by then.
    if (blinkTimer_.IsRunning() && !HasFocus()) CallSlot(self, &EditBox::OnFocusOut);
    if (!IsLive(self)) return;

    buffer_.SetText(text, look_.multiLine, InputMode(), look_.passwordText);
    anchor_ = caret_ = {};
    scroll_ = {};
    // Paint measures the new text, which the move to the end relies on. A change handler may
    // destroy the box, hence the result is tested first.
    const bool live = WhileLive(
        self, [this] { Paint(Relayout::Yes); }, [this] { FireChange(); });
    if (!live || caret != CaretPlace::End) return;
    anchor_ = caret_ = buffer_.EndOfText();
    ScrollToEnd();
    FollowCaret();
}

void EditBox::InsertText(const TextValue& text) {
    if (!IsCreated() || IsReadOnly() || text.IsEmpty()) return;
    // These are references to anchor_ and caret_ themselves, so both byte places are taken before
    // the two are assigned.
    const auto [first, last] = std::minmax(anchor_, caret_);
    const int start = ByteIndexOf(first);
    const int end = ByteIndexOf(last);
    // Counted from the end, the caret's place does not depend on how much of the text is taken.
    const int tail = buffer_.ByteLength() + 1 - end;
    buffer_.DeleteRange(start, end, look_.multiLine);
    buffer_.InsertAt(start, text, look_.multiLine);
    // With bc selected in abcd, start is 2, end 4 and tail 1. Inserting XYZ gives aXYZd, 5 bytes
    // long, and 5 + 1 - 1 = 5 is the place before d.
    anchor_ = caret_ = buffer_.PositionOf(buffer_.ByteLength() + 1 - tail);

    MeasureLines();
    if (caret_.line == buffer_.LineCount()) ScrollToEnd();
    // A caret that has gone below the view takes the height of what was inserted along with it.
    if (ShowEdit(look_.multiLine ? HeightOf(text) : 0)) FireChange();
}

// A zero width or height sets no limit, so only a wrapping box passes its width on. When measuring
// fails, the height of one line is taken.
int EditBox::HeightOf(const TextValue& text) const {
    RectF bounds = textRect_;
    if (HasBar(look_.scrollStyle, ScrollStyle::Horizontal)) {
        bounds.width = 0;
    } else if (!Wraps()) {
        bounds = {};
    }
    bounds.height = 0;
    const std::wstring units = TextToUtf16(text);
    const auto measured = MeasureString(OwnSurface().Graphics(), RunOf(units), bounds);
    return measured ? ToInt(measured->height) : buffer_.LineHeight();
}

bool EditBox::DeleteSelection(Notify notify) {
    if (IsReadOnly()) return true;
    if (!HasSelection()) return false;
    const int start = ByteIndexOf(std::min(anchor_, caret_));
    buffer_.DeleteRange(ByteIndexOf(anchor_), ByteIndexOf(caret_), look_.multiLine);
    anchor_ = caret_ = buffer_.PositionOf(start);

    MeasureLines();
    if (ShowEdit() && notify == Notify::Yes) FireChange();
    return true;
}

// Needs freshly measured lines. Clamping comes first because a deletion may have left the offset
// beyond the shorter text, and the bars get their new range before FollowCaret sets their
// position.
bool EditBox::ShowEdit(int margin) {
    ClampScroll();
    return WhileLive(
        Handle(), [this] { UpdateScrollRanges(); }, [&] { FollowCaret(margin); });
}

void EditBox::OnChar(WPARAM character) {
    if (!composedEcho_.empty() && composedEcho_.front() == character) {
        composedEcho_.erase(0, 1);
    } else if (Accepts(character)) {
        composedEcho_.clear();
        InsertText(CharFromCode(static_cast<std::uint8_t>(character)));
    }
}

bool EditBox::Accepts(WPARAM character) const {
    const bool numeric = (character >= '0' && character <= '9') || character == '-';
    switch (InputMode()) {
        case EditInputMode::Integer:
            return numeric;
        case EditInputMode::Decimal:
            return numeric ||
                   (character == '.' && FindText(buffer_.FullText(), "."_t) == kNotFound);
        default:
            return character >= kFirstTypedCode && character <= kLastTypedCode;
    }
}

void EditBox::OnComposition(LPARAM flags) {
    if ((flags & GCS_RESULTSTR) == 0) return;
    const TextValue result = CompositionResultText(WindowHandle());
    // The window's default procedure sends the result once more, character by character, and its
    // ASCII part would pass for typing.
    composedEcho_ = TextToUtf16(result);
    InsertText(result);
}

LRESULT EditBox::HandleKey(WPARAM key, bool fromMenu) {
    if (key != VK_PROCESSKEY) composedEcho_.clear();
    // Menu commands and keys pressed with Ctrl share one set of codes. A password box swallows
    // them all, so its text is not copied this way.
    if (fromMenu || IsKeyDown(VK_CONTROL)) return IsPassword() ? kHandled : RunCommand(key);
    switch (key) {
        case VK_RETURN:
            if (look_.multiLine) InsertText("\r\n"_t);
            return kHandled;
        case VK_BACK:
            Backspace();
            return kHandled;
        case VK_DELETE:
            DeleteSelection();
            return kHandled;
        case VK_UP:
        case VK_DOWN:
            if (look_.multiLine) Navigate(key);
            return kHandled;
        case VK_HOME:
        case VK_END:
        case VK_LEFT:
        case VK_RIGHT:
            Navigate(key);
            return kHandled;
        case VK_SPACE:  // It arrives as WM_CHAR too, and must not click the box.
            return kHandled;
        default:
            return kUnhandled;
    }
}

LRESULT EditBox::RunCommand(WPARAM command) {
    const ControlHandle self = Handle();
    switch (command) {
        case EditCommand::SelectAll:
            anchor_ = {};
            caret_ = buffer_.EndOfText();
            ScrollToEnd();
            FollowCaret();
            return kHandled;
        case EditCommand::Copy:
            if (HasSelection()) SetClipboardText(GetSelectedText());
            return kHandled;
        case EditCommand::Cut:
            if (IsReadOnly()) return kUnhandled;
            // What did not reach the clipboard is not taken out of the text.
            if (HasSelection() && SetClipboardText(GetSelectedText()) && IsLive(self))
                DeleteSelection();
            return kHandled;
        case EditCommand::Paste:
            // The clipboard is read before the call, and the box is then reached through its
            // handle, not through this, as it may be gone by then.
            CallSlot(self, &EditBox::InsertText, ClipboardText());
            return kHandled;
        default:
            return kUnhandled;
    }
}

void EditBox::Backspace() {
    if (IsReadOnly()) return;
    if (!HasSelection()) caret_ = Before(caret_);
    DeleteSelection();
}

void EditBox::Navigate(WPARAM key) {
    const auto onLine = [this](int wanted) {
        const int line = std::clamp(wanted, 1, buffer_.LineCount());
        return TextPosition{line, std::min(caret_.column, buffer_.LineLength(line))};
    };
    switch (key) {
        case VK_HOME:
            caret_.column = 0;
            break;
        case VK_END:
            caret_ = buffer_.EndOfLine(caret_.line);
            break;
        case VK_LEFT:
            caret_ = Before(caret_);
            break;
        case VK_RIGHT:
            caret_ = After(caret_);
            break;
        default:
            caret_ = onLine(caret_.line + (key == VK_UP ? -1 : 1));
            break;
    }
    // An anchor left where it was makes the move extend the selection; a password box gets none
    // this way.
    if (IsPassword() || !IsKeyDown(VK_SHIFT)) anchor_ = caret_;
    FollowCaret();
}

TextPosition EditBox::Before(TextPosition position) const {
    if (position.column > 0) return {position.line, position.column - 1};
    return position.line > 1 ? buffer_.EndOfLine(position.line - 1) : position;
}

TextPosition EditBox::After(TextPosition position) const {
    if (position != buffer_.EndOfLine(position.line)) return {position.line, position.column + 1};
    return position.line < buffer_.LineCount() ? TextPosition{position.line + 1, 0} : position;
}

}  // namespace limitup

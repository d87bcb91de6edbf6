#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "ui/controls/edit/edit_line_buffer.h"
#include "ui/controls/edit/input_method.h"
#include "ui/framework/control_base.h"
#include "ui/framework/drawing/shapes.h"
#include "ui/framework/drawing/text_drawing.h"
#include "ui/framework/drawing/text_format.h"
#include "ui/framework/ui_module.h"
#include "ui/listview/scroll_bar.h"

namespace limitup {

struct EditOptions {
    TextValue text;
    ArgbColour textColour = MakeArgb(kBlack, 230);
    ArgbColour backgroundColour = MakeArgb(kWhite, 160);
    FontChoice font;
    bool multiLine = false;
    EditInputMode inputMode = EditInputMode::Normal;
    TextValue passwordText = "*"_t;               ///< Shown for each character of a password.
    ScrollStyle scrollStyle = ScrollStyle::Both;  ///< A single-line box ignores it.
    BorderStyle border = BorderOfColour(MakeArgb(kBlack, 80));
    bool visible = true;
};

enum class CaretPlace { Start = 0, End = 1 };

/// A box to type one or several lines into, with selection by mouse and keys, the clipboard, input
/// methods and a context menu. It paints itself after every change, and ignores `Render`.
class EditBox : public ControlBase {
public:
    ~EditBox() override { EndLife(); }
    /// `parent` is none for a box at the top level.
    using ChangeRoutine = std::function<void(ControlHandle parent, ControlHandle box)>;

    enum class Notify : bool { No, Yes };

    ControlHandle Create(ControlParent parent, const RectF& bounds,
                         const EditOptions& options = {});

    TextValue Text() const { return buffer_.FullText(); }
    /// Works in every input mode.
    void Text(const TextValue& text, CaretPlace caret = CaretPlace::Start);
    /// Puts the text in place of the selection, unless the box is read-only.
    void InsertText(const TextValue& text);
    /// False when there is no selection. A read-only box answers true and changes nothing.
    bool DeleteSelection(Notify notify = Notify::Yes);
    /// The routine runs after every change of the text, also one made by the program.
    void SetOnChange(ChangeRoutine routine) { onChange_ = std::move(routine); }

    /// The selection runs between these two, in either order.
    TextPosition Anchor() const { return anchor_; }
    TextPosition Caret() const { return caret_; }
    TextValue GetSelectedText() const;
    /// From 1, and never outside the position's line.
    int ByteIndexOf(TextPosition position) const { return buffer_.ByteIndexOf(position); }
    /// The position nearest to a point in the host window's client coordinates.
    TextPosition HitTest(Point point) const;

    void SetTextColour(ArgbColour colour);
    ArgbColour BackgroundColour() const { return look_.backgroundColour; }
    void BackgroundColour(ArgbColour colour);
    EditInputMode InputMode() const { return look_.inputMode; }
    void InputMode(EditInputMode mode);

    LRESULT HandleMessage(const Event& event) override;

protected:
    enum class Relayout : bool { No, Yes };

    /// Asked first; any answer but `kUnhandled` ends the handling.
    virtual LRESULT PreviewMessage(const Event&) { return kUnhandled; }
    /// May change the area of the text, in surface coordinates, before the bars take their strips.
    virtual void AdjustTextRect(const PaintContext&, RectF&) {}

    void Paint(Relayout relayout = Relayout::No);
    void FireChange();
    void ReleaseFont() { font_ = {}; }

private:
    bool Wraps() const { return look_.scrollStyle == ScrollStyle::Vertical; }
    bool IsPassword() const { return InputMode() == EditInputMode::Password; }
    bool IsReadOnly() const { return InputMode() == EditInputMode::ReadOnly; }
    bool HasSelection() const { return anchor_ != caret_; }
    TextRun RunOf(std::wstring_view units) const { return {units, font_.Get(), format_.Handle()}; }

    // edit_box.cpp
    void OnCreate();
    void CreateScrollBars();
    void OnDestroy();
    void OnFocusIn();
    void OnFocusOut();
    void OnOpacityChanged(int opacity);
    void SuitInputMethodToMode();

    // edit_box_layout.cpp. Rectangles are in surface coordinates.
    RectF InnerRect() const;
    void LayoutScrollBars();
    void MeasureLines();
    void UpdateScrollRanges();
    void UpdateScrollPositions();
    void ClampScroll();
    void ScrollToEnd();
    void ScrollIntoView(const RectF& caret, int margin);
    void OnVerticalScroll(int position);
    void OnHorizontalScroll(int position);
    int LineAtY(int contentY, int startLine) const;
    RectF LayoutOf(int line) const;
    RectF CaretRectFor(TextPosition position) const;

    // edit_box_paint.cpp
    void DrawVisibleLines(const PaintContext& paint);
    void DrawLine(int line, const PaintContext& paint) const;
    CharRange SelectionIn(int line, int units) const;
    OwnedRegion DrawHighlight(int line, const TextRun& run, const PaintContext& paint) const;
    void BlinkCaret(bool show);
    void PlaceCaret();
    bool FollowCaret(int margin = 0);

    // edit_box_editing.cpp
    void OnSetText(const TextValue& text, CaretPlace caret);
    bool ShowEdit(int margin = 0);
    /// In pixels, laid out as the box lays out its lines: with its line breaks, wrapped or not.
    int HeightOf(const TextValue& text) const;
    void OnChar(WPARAM character);
    bool Accepts(WPARAM character) const;
    void OnComposition(LPARAM flags);
    LRESULT HandleKey(WPARAM key, bool fromMenu = false);
    LRESULT RunCommand(WPARAM command);
    void Backspace();
    void Navigate(WPARAM key);
    TextPosition Before(TextPosition position) const;
    TextPosition After(TextPosition position) const;

    // edit_box_mouse.cpp
    void OnPress(const Event& event);
    void SelectWord();
    void OnDrag(Point point);
    void OnWheel(int delta);
    void ShowContextMenu();

    EditOptions look_;
    EditLineBuffer buffer_;
    SharedFont font_;
    TextFormat format_;
    ChangeRoutine onChange_;

    TextPosition anchor_;
    TextPosition caret_;
    RectF textRect_;
    Point scroll_;  ///< Where the text's top-left corner is, from that of `textRect_`: 0 or less.
    int firstVisibleLine_ = 1;
    ScrollBar horizontalBar_;
    ScrollBar verticalBar_;

    WindowTimer blinkTimer_;  ///< Runs while the box has the focus.
    bool caretDrawn_ = false;
    SystemCaret systemCaret_;
    DetachedInputContext savedImeContext_;
    std::wstring composedEcho_;  ///< The WM_CHARs that will repeat an input method's result.
    std::optional<std::uint32_t> doubleClickTick_;  ///< While a third click may follow.
    std::optional<Point> pressedAt_;                ///< Until the pointer has moved from there.
};

}  // namespace limitup

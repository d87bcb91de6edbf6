#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/value_array.h"
#include "ui/framework/drawing/geometry.h"

namespace limitup {

/// All but `Normal` also switch the input method off while the box has the focus.
enum class EditInputMode { Normal = 0, ReadOnly = 1, Password = 2, Integer = 3, Decimal = 4 };

/// The scroll bars of a multi-line box. Lines wrap only with `Vertical` alone.
enum class ScrollStyle { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

constexpr bool HasBar(ScrollStyle style, ScrollStyle bar) {
    return (static_cast<int>(style) & static_cast<int>(bar)) != 0;
}

/// A place between two characters.
struct TextPosition {
    int line = 1;
    int column = 0;  ///< How many characters of the line stand before it.

    friend auto operator<=>(const TextPosition&, const TextPosition&) = default;
};

enum class LineForm { Raw, Display };

/// The text of an edit box: its bytes, where its lines start, and the box of each line as last
/// measured. It knows nothing of windows, carets or scrolling.
///
/// Lines end with CR LF, and a lone LF is never stored. Lines and byte positions start at 1, and a
/// byte position names the place before that byte. Whatever lies outside the text is clamped, or
/// answered with an empty value.
class EditLineBuffer {
public:
    /// A single-line buffer keeps only the first line.
    void SetText(const TextValue& text, bool multiLine, EditInputMode mode,
                 const TextValue& passwordText);
    /// Only a password looks different. Measure again afterwards.
    void SetMode(EditInputMode mode) { mode_ = mode; }
    /// A single-line buffer takes only the first line of `text`.
    void InsertAt(int position, const TextValue& text, bool multiLine);
    /// The two positions may come in either order, here and in `RangeText`.
    void DeleteRange(int from, int to, bool multiLine);

    const TextValue& FullText() const { return text_; }
    TextValue RangeText(int from, int to) const;
    /// Valid until the text changes; null for the empty text.
    const char* Bytes() const { return text_.IsEmpty() ? nullptr : text_.Bytes().c_str(); }
    int ByteLength() const { return static_cast<int>(text_.Bytes().size()); }

    int LineCount() const { return lines_.Size(); }
    bool IsValidLine(int line) const { return lines_.Has(line); }
    int LineStart(int line) const { return IsValidLine(line) ? lines_[line].start : 0; }
    /// With `byteCount`, that many bytes from the line's start instead of the line.
    TextValue LineText(int line, LineForm form = LineForm::Raw,
                       std::optional<int> byteCount = {}) const;
    /// In characters.
    int LineLength(int line) const;
    /// What is drawn for the line: `UnitsPerCharacter` UTF-16 units for each of its characters.
    std::wstring DisplayUnits(int line) const;
    int UnitsPerCharacter() const;

    TextPosition EndOfLine(int line) const { return {line, LineLength(line)}; }
    TextPosition EndOfText() const { return EndOfLine(LineCount()); }
    int ByteIndexOf(TextPosition position) const;
    /// A byte position inside a character or a line break counts as the place after it in its line.
    TextPosition PositionOf(int byteIndex) const;

    /// Lays the lines out one below the other. Only the width of `layout` matters, when they wrap.
    void Measure(GpGraphics* graphics, const RectF& layout, GpFont* font, GpStringFormat* format,
                 ScrollStyle style);
    /// In content coordinates: pixels from the top-left corner of the whole text. Zero between a
    /// change and the next `Measure`.
    RectF LineRect(int line) const { return IsValidLine(line) ? lines_[line].rect : RectF{}; }
    int LineHeight() const { return sample_.height; }
    int SampleWidth() const { return sample_.width; }
    int TotalHeight() const { return content_.height; }
    int MaxLineWidth() const { return content_.width; }

private:
    struct LineRecord {
        int start = 1;
        RectF rect;
    };

    void Store(const TextValue& text, bool multiLine);
    std::string_view LineBytes(int line) const;
    TextValue DisplayForm(std::string_view bytes) const;

    TextValue text_;
    ValueArray<LineRecord> lines_{LineRecord{}};
    EditInputMode mode_ = EditInputMode::Normal;
    TextValue passwordText_;
    Size sample_;
    Size content_;
};

}  // namespace limitup

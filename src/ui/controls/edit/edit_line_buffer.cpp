/*
 * Keeps the text of an edit box as bytes with a record for each line, and translates between byte
 * places, character columns and drawn units. Every text change runs through Store, which filters
 * the text and rebuilds the records with empty boxes, so Measure has to follow before boxes or
 * total sizes are used. Columns are counted with CharactersOf throughout, which keeps caret
 * places, drawing and deletion in step. Even the empty text has one line.
 */
#include "ui/controls/edit/edit_line_buffer.h"

#include <algorithm>
#include <vector>

#include "runtime/text_operations.h"
#include "ui/controls/edit/text_geometry.h"

namespace limitup {
namespace {

constexpr std::string_view kLineBreak = "\r\n";
/// Its box gives the height of a line.
constexpr std::wstring_view kSampleCharacter = L"泆";
constexpr float kEmptyLineWidth = 2;

/// Stricter than `Characters`, since columns must match what is drawn: the euro sign (0x80) is a
/// single byte, and so is a lead byte that no trail byte follows.
std::vector<std::string_view> CharactersOf(std::string_view bytes) {
    const auto byte = [&](std::size_t index) { return static_cast<unsigned char>(bytes[index]); };
    std::vector<std::string_view> characters;
    while (!bytes.empty()) {
        // The bytes 41, C4 E3, 80 make three characters. A trail byte is at least 0x40, so CR, LF
        // and blanks are not swallowed as the second half of a pair.
        const bool pair = bytes.size() > 1 && byte(0) > 0x80 && byte(0) < 0xFF && byte(1) >= 0x40;
        characters.push_back(bytes.substr(0, pair ? 2 : 1));
        bytes.remove_prefix(characters.back().size());
    }
    return characters;
}

/// The text without lone LFs, and cut at its first line break unless it may have several lines.
TextValue Admitted(const TextValue& text, bool multiLine) {
    std::string_view bytes = text.Bytes();
    if (!multiLine) bytes = bytes.substr(0, bytes.find(kLineBreak));
    std::string kept;
    char previous = 0;
    for (const char byte : bytes) {
        if (byte != '\n' || previous == '\r') kept += byte;
        previous = byte;
    }
    return TextValue::FromBytes(kept);
}

}  // namespace

void EditLineBuffer::SetText(const TextValue& text, bool multiLine, EditInputMode mode,
                             const TextValue& passwordText) {
    mode_ = mode;
    passwordText_ = passwordText;
    Store(text, multiLine);
}

void EditLineBuffer::InsertAt(int position, const TextValue& text, bool multiLine) {
    // The new text is cut by itself first: x CR LF y put into ab at 2 gives axb in a single-line
    // box. If only Store cut the joined text, the b would be lost too.
    Store(
        RangeText(1, position) + Admitted(text, multiLine) + RangeText(position, ByteLength() + 1),
        multiLine);
}

void EditLineBuffer::DeleteRange(int from, int to, bool multiLine) {
    Store(RangeText(1, std::min(from, to)) + RangeText(std::max(from, to), ByteLength() + 1),
          multiLine);
}

void EditLineBuffer::Store(const TextValue& text, bool multiLine) {
    // A deletion can take a CR and leave its LF behind, so the joined text is filtered again.
    text_ = Admitted(text, multiLine);
    lines_ = {LineRecord{}};
    const std::string& bytes = text_.Bytes();
    for (auto at = bytes.find(kLineBreak); at != std::string::npos;
         at = bytes.find(kLineBreak, at)) {
        at += kLineBreak.size();
        // In ab CR LF cd the break is found at offset 2, the next line begins at offset 4, and its
        // start is stored as 5. A text that ends in a break gets an empty last line.
        lines_.Append({.start = static_cast<int>(at) + 1});
    }
}

TextValue EditLineBuffer::RangeText(int from, int to) const {
    const int first = std::clamp(std::min(from, to), 1, ByteLength() + 1);
    const int end = std::clamp(std::max(from, to), 1, ByteLength() + 1);
    return TextMid(text_, first, end - first);
}

std::string_view EditLineBuffer::LineBytes(int line) const {
    if (!IsValidLine(line)) return {};
    const std::string_view rest = std::string_view(text_.Bytes()).substr(LineStart(line) - 1);
    if (line == LineCount()) return rest;
    // Starts of 1 and 5 leave 5 - 1 - 2 = 2 bytes, the line without its break.
    return rest.substr(0, LineStart(line + 1) - LineStart(line) - kLineBreak.size());
}

TextValue EditLineBuffer::LineText(int line, LineForm form, std::optional<int> byteCount) const {
    const TextValue raw = byteCount ? TextMid(text_, LineStart(line), *byteCount)
                                    : TextValue::FromBytes(LineBytes(line));
    return form == LineForm::Raw ? raw : DisplayForm(raw.Bytes());
}

TextValue EditLineBuffer::DisplayForm(std::string_view bytes) const {
    if (mode_ == EditInputMode::Password) {
        return RepeatText(static_cast<int>(CharactersOf(bytes).size()), passwordText_);
    }
    std::string shown(bytes);
    // One byte replaces one byte, so the columns stay as they are.
    for (const char blank : {' ', '\t'}) std::ranges::replace(shown, blank, DisplayedSpace());
    return TextValue::FromBytes(shown);
}

int EditLineBuffer::LineLength(int line) const {
    return static_cast<int>(CharactersOf(LineBytes(line)).size());
}

std::wstring EditLineBuffer::DisplayUnits(int line) const {
    const TextValue shown = LineText(line, LineForm::Display);
    if (mode_ == EditInputMode::Password) return TextToUtf16(shown);
    // One at a time, because the system may make two units, or none, of bytes that are no
    // character.
    std::wstring units;
    for (const std::string_view character : CharactersOf(shown.Bytes())) {
        const std::wstring unit = TextToUtf16(TextValue::FromBytes(character));
        units += unit.size() == 1 ? unit.front() : L'?';
    }
    return units;
}

int EditLineBuffer::UnitsPerCharacter() const {
    // At least 1, because HitTest divides by it.
    return mode_ == EditInputMode::Password ? std::max(WideLength(passwordText_), 1) : 1;
}

int EditLineBuffer::ByteIndexOf(TextPosition position) const {
    const int line = std::clamp(position.line, 1, LineCount());
    int index = LineStart(line);
    int column = 0;
    for (const std::string_view character : CharactersOf(LineBytes(line))) {
        // A column past the end stops at the end of the line, before its break.
        if (column++ >= position.column) break;
        index += static_cast<int>(character.size());
    }
    return index;
}

TextPosition EditLineBuffer::PositionOf(int byteIndex) const {
    const auto next = std::ranges::upper_bound(lines_, byteIndex, {}, &LineRecord::start);
    TextPosition position{.line = std::max(static_cast<int>(next - lines_.begin()), 1)};
    int index = LineStart(position.line);
    for (const std::string_view character : CharactersOf(LineBytes(position.line))) {
        if (index >= byteIndex) break;
        index += static_cast<int>(character.size());
        ++position.column;
    }
    return position;
}

void EditLineBuffer::Measure(GpGraphics* graphics, const RectF& layout, GpFont* font,
                             GpStringFormat* format, ScrollStyle style) {
    const bool wraps = style == ScrollStyle::Vertical;
    const auto measure = [&](std::wstring_view units) {
        return MeasureString(graphics, {units, font, format}, {0, 0, wraps ? layout.width : 0, 0});
    };
    // Measured even for the empty text, because the caret takes its height from it.
    const RectF sample = measure(kSampleCharacter).value_or(RectF{});
    sample_ = {ToInt(sample.width), ToInt(sample.height)};
    content_ = {};
    if (text_.IsEmpty()) return;

    for (int line = 1; line <= LineCount(); ++line) {
        // A line that cannot be measured still takes up one line's height, so the lines below it
        // do not move up.
        const RectF box =
            measure(DisplayUnits(line)).value_or(RectF{0, 0, kEmptyLineWidth, sample.height});
        const float height = wraps ? box.height : static_cast<float>(sample_.height);
        lines_[line].rect = {0, static_cast<float>(content_.height), box.width, height};
        content_ = {std::max(content_.width, ToInt(box.width)), content_.height + ToInt(height)};
    }
}

}  // namespace limitup

#include "ui/framework/drawing/text_format.h"

#include <utility>

namespace limitup {

TextFormat::TextFormat(OwnedStringFormat format) : format_(std::move(format)) {}

TextFormat::TextFormat(const TextFormat& other) {
    GdipCloneStringFormat(other.Handle(), format_.Out());
}

TextFormat::TextFormat(TextFormat&& other) noexcept
    : format_(std::move(other.format_)), owner_(other.owner_) {}

TextFormat& TextFormat::operator=(TextFormat other) noexcept {
    std::swap(format_, other.format_);
    std::swap(owner_, other.owner_);
    return *this;
}

TextFormat::~TextFormat() {
    Destroy();
}

bool TextFormat::Create(int flags, LANGID language, Ownership owner) {
    Destroy();
    owner_ = owner;
    return GdipCreateStringFormat(flags, language, format_.Out()) == Gdiplus::Ok;
}

void TextFormat::Delete() {
    format_.Reset();
}

void TextFormat::Destroy() {
    if (owner_ == Ownership::Caller) format_.Disown();
    Delete();
}

Gdiplus::StringAlignment TextFormat::Alignment() const {
    return FormatAlignment(Handle());
}

void TextFormat::Alignment(Gdiplus::StringAlignment alignment) {
    FormatAlignment(Handle(), alignment);
}

Gdiplus::StringTrimming TextFormat::Trimming() const {
    Gdiplus::StringTrimming trimming{};
    GdipGetStringFormatTrimming(Handle(), &trimming);
    return trimming;
}

void TextFormat::Trimming(Gdiplus::StringTrimming trimming) {
    GdipSetStringFormatTrimming(Handle(), trimming);
}

Gdiplus::HotkeyPrefix TextFormat::HotkeyPrefix() const {
    INT prefix = 0;
    GdipGetStringFormatHotkeyPrefix(Handle(), &prefix);
    return static_cast<Gdiplus::HotkeyPrefix>(prefix);
}

void TextFormat::HotkeyPrefix(Gdiplus::HotkeyPrefix prefix) {
    GdipSetStringFormatHotkeyPrefix(Handle(), prefix);
}

int TextFormat::Flags() const {
    INT flags = 0;
    GdipGetStringFormatFlags(Handle(), &flags);
    return flags;
}

void TextFormat::Flags(int flags) {
    GdipSetStringFormatFlags(Handle(), flags);
}

Gdiplus::StringAlignment FormatAlignment(GpStringFormat* format) {
    Gdiplus::StringAlignment alignment{};
    GdipGetStringFormatAlign(format, &alignment);
    return alignment;
}

void FormatAlignment(GpStringFormat* format, Gdiplus::StringAlignment alignment) {
    GdipSetStringFormatAlign(format, alignment);
}

}  // namespace limitup

#pragma once

#include "ui/framework/drawing/gdiplus_objects.h"

namespace limitup {

/// Holds one GDI+ string format: how text is aligned, wrapped and trimmed.
///
/// Without a format the getters answer 0 and the setters do nothing. A copy has a format of its
/// own with the same settings.
class TextFormat {
public:
    enum class Ownership {
        Holder,  ///< The format is deleted with the holder.
        Caller,  ///< Whoever takes `Handle` deletes the format.
    };

    TextFormat() = default;
    explicit TextFormat(OwnedStringFormat format);
    TextFormat(const TextFormat& other);
    TextFormat(TextFormat&& other) noexcept;
    TextFormat& operator=(TextFormat other) noexcept;
    ~TextFormat();

    /// `flags` are Gdiplus::StringFormatFlags.
    bool Create(int flags, LANGID language = LANG_NEUTRAL, Ownership owner = Ownership::Holder);
    /// Deletes the format, whoever owns it.
    void Delete();
    /// Lets go of the format, and deletes it if it is the holder's.
    void Destroy();

    GpStringFormat* Handle() const { return format_.Get(); }

    Gdiplus::StringAlignment Alignment() const;
    void Alignment(Gdiplus::StringAlignment alignment);
    Gdiplus::StringTrimming Trimming() const;
    void Trimming(Gdiplus::StringTrimming trimming);
    Gdiplus::HotkeyPrefix HotkeyPrefix() const;
    void HotkeyPrefix(Gdiplus::HotkeyPrefix prefix);
    int Flags() const;
    void Flags(int flags);

private:
    OwnedStringFormat format_;
    Ownership owner_ = Ownership::Holder;
};

/// The horizontal alignment of a string format.
Gdiplus::StringAlignment FormatAlignment(GpStringFormat* format);
void FormatAlignment(GpStringFormat* format, Gdiplus::StringAlignment alignment);

}  // namespace limitup

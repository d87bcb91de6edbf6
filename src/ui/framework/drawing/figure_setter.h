#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ui/framework/drawing/surface.h"
#include "ui/framework/drawing/text_format.h"

namespace limitup {

/// Sets figures such as "12.35亿" from remembered pictures of their characters. A table is mostly
/// figures, made of the same few characters, and a call to GDI+ costs far more than its pixels.
///
/// That gives the pixels of GDI+ only where it puts each character on a whole pixel, so a setter
/// first tries itself against GDI+, and declines every text unless the two agree.
class FigureSetter {
public:
    /// The colour of all that is set: it is meant as a stencil.
    static constexpr ArgbColour kInk = WithAlpha(0, kOpaque);
    /// How far the coverage may differ from GDI+'s, where the soft edges of two characters meet.
    static constexpr int kTolerance = 12;

    FigureSetter() = default;
    /// `format` must not wrap. Its alignment plays no part.
    FigureSetter(SharedFont font, TextFormat format);

    /// Draws one line at the top of `box`. False, with nothing drawn, for a text that is no figure
    /// or does not fit.
    bool Draw(Surface& target, const Rect& box, std::wstring_view text,
              Gdiplus::StringAlignment alignment);

private:
    struct Glyph {
        int advance = 0;
        Size size;
        std::vector<std::uint32_t> pixels;  ///< As drawn at the start of a line.
    };

    const Glyph& GlyphOf(wchar_t character);
    float WidthOf(std::wstring_view text, const Surface& surface) const;
    bool AgreesWithGdiplus();

    SharedFont font_;
    TextFormat format_;
    std::unordered_map<wchar_t, Glyph> glyphs_;
    int margins_ = 0;  ///< What GDI+ leaves free at the two ends of a line together.
    bool trusted_ = false;
};

}  // namespace limitup

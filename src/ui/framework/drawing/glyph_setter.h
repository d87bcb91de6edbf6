#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ui/framework/drawing/surface.h"
#include "ui/framework/drawing/text_format.h"

namespace limitup {

/// Sets lines of text such as "12.35亿" or "首板" from remembered pictures of their characters. The
/// cells of a table repeat the same few characters, and a call to GDI+ costs far more than its
/// pixels.
///
/// That gives the pixels of GDI+ only where it puts each character on a whole pixel, so a setter
/// first tries itself against GDI+, on figures and then on text of every kind, and declines what
/// the two did not agree on. Even then a font may join two characters into one (as "ff"), move
/// them closer, or let their ink run into each other, so each pair of neighbours is tried too the
/// first time it comes, and a text with a pair that GDI+ draws otherwise is left to GDI+.
class GlyphSetter {
public:
    /// The colour of all that is set: it is meant as a stencil.
    static constexpr ArgbColour kInk = WithAlpha(0, kOpaque);
    /// How far the coverage may differ from GDI+'s, where the soft edges of two characters meet.
    static constexpr int kTolerance = 12;
    /// Beyond this many characters, texts with new ones are declined: their pictures would only
    /// fill the memory.
    static constexpr std::size_t kMostGlyphs = 4096;
    /// The same for pairs of neighbours.
    static constexpr std::size_t kMostPairs = 16384;

    GlyphSetter() = default;
    /// `format` must not wrap. Its alignment plays no part.
    GlyphSetter(SharedFont font, TextFormat format);

    /// Whether this GDI+ agrees with the setter at least on figures; otherwise it declines every
    /// text.
    bool InUse() const { return trust_ != Trust::None; }

    /// Draws one line at the top of `box`. False, with nothing drawn, for a box lower than the
    /// line, for a text that does not fit with a pixel to spare (GDI+ may cut off one that fills
    /// the box exactly) or whose ink would reach beyond the box, that holds a character which
    /// GDI+ might not draw on its own (a space, a control, a mark that joins the one before, or one
    /// written from right to left), one whose picture was cut off, or two neighbours that GDI+
    /// draws otherwise than side by side, that is to be centred halfway between two pixels while
    /// the margins are no whole number, or that is no figure where GDI+ agreed on figures alone.
    bool Draw(Surface& target, const Rect& box, std::wstring_view text,
              Gdiplus::StringAlignment alignment);

private:
    enum class Trust {
        None,
        Figures,  ///< Digits and signs, and perhaps one Chinese character for a unit at the end.
        Text,
    };

    struct Glyph {
        bool settable = false;
        int advance = 0;
        /// Where the picture lies, from the start of a line at the top of its box.
        Rect place;
        std::vector<std::uint32_t> pixels;  ///< As wide as `place`.
    };

    /// Puts the glyphs of `text` in `line`, and gives the room left over in a line `width` wide:
    /// below 1 for a text that does not fit with a pixel to spare, or that cannot be set.
    /// `ink` receives the rectangle around the ink of the line, from its start at the top of a box
    /// that it is set in from the left.
    int Lay(std::wstring_view text, int width, std::vector<const Glyph*>& line, Rect& ink);
    /// Draws a line laid out by `Lay` in `box`.
    static void Set(Surface& target, const Rect& box, std::span<const Glyph* const> line, int room,
                    Gdiplus::StringAlignment alignment);
    /// Null for a character that cannot be set, or that there is no room to remember.
    const Glyph* GlyphOf(wchar_t character);
    /// Whether GDI+ draws the two side by side as the setter does.
    bool IsSettablePair(wchar_t first, wchar_t second);
    Glyph Picture(wchar_t character) const;
    bool IsSettable(wchar_t character) const;
    float WidthOf(std::wstring_view text, const Surface& surface) const;
    Trust TryAgainstGdiplus();
    bool AgreesWithGdiplus(std::wstring_view trial);
    bool AgreesWithGdiplus(std::wstring_view trial, Gdiplus::StringAlignment alignment,
                           int oddness);

    SharedFont font_;
    TextFormat format_;
    std::unordered_map<wchar_t, Glyph> glyphs_;
    std::unordered_map<std::uint32_t, bool> pairs_;  ///< By the two characters, first one high.
    std::vector<const Glyph*> line_;                 ///< The glyphs of the text being set.
    float lineHeight_ = 0;                           ///< The distance from one line to the next.
    int margins_ = 0;            ///< What GDI+ leaves free at the two ends of a line together.
    bool wholeMargins_ = false;  ///< Whether they are a whole number of pixels.
    Trust trust_ = Trust::None;
};

}  // namespace limitup

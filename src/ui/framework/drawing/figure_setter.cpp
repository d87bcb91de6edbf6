/*
 * Draws short figures by blending cached pictures of single characters, and proves beforehand that
 * this matches GDI+. The constructor measures the margins, then has a trial text drawn both ways;
 * a mismatch makes Draw decline every text from then on. Draw adds up the advances before it
 * touches the target, and GlyphOf makes each picture when its character is first needed.
 */
#include "ui/framework/drawing/figure_setter.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>
#include <utility>

#include "ui/framework/drawing/fonts.h"
#include "ui/framework/drawing/text_drawing.h"

namespace limitup {
namespace {

constexpr std::wstring_view kSigns = L"0123456789.:/%-";

/// Digits and signs, and at their end perhaps one Chinese character for a unit. Names seldom come
/// twice, so their characters are not worth remembering.
bool IsFigure(std::wstring_view text) {
    // One trailing Chinese character is removed at most: "12.35亿" leaves "12.35" and passes, while
    // two such characters fail. An empty text passes as well.
    if (!text.empty() && text.back() >= L'一' && text.back() <= L'龥') text.remove_suffix(1);
    return text.find_first_not_of(kSigns) == std::wstring_view::npos;
}

int Indent(Gdiplus::StringAlignment alignment, int room) {
    // An odd pixel goes to the left: with 5 to spare the text moves in by 3, with 4 by 2.
    if (alignment == Gdiplus::StringAlignmentCenter) return (room + 1) / 2;
    return alignment == Gdiplus::StringAlignmentFar ? room : 0;
}

std::span<const std::uint32_t> AllPixels(const Surface& surface) {
    return {surface.Pixels().data, static_cast<std::size_t>(surface.Width() * surface.Height())};
}

// Both pictures are drawn in the same black ink, so comparing alpha is enough.
bool LookAlike(std::uint32_t ours, std::uint32_t theirs) {
    return std::abs(static_cast<int>(ours >> 24) - static_cast<int>(theirs >> 24)) <=
           FigureSetter::kTolerance;
}

}  // namespace

FigureSetter::FigureSetter(SharedFont font, TextFormat format)
    : font_(std::move(font)), format_(std::move(format)) {
    format_.Alignment(Gdiplus::StringAlignmentNear);
    // A measured width includes the margins and an advance does not: a "0" measured at 17 with an
    // advance of 9 gives margins of 8.
    margins_ = ToInt(WidthOf(L"0", Surface({1, 1}))) - GlyphOf(L'0').advance;
    // Draw declines while this is false, so it must be set for the trial to run at all.
    trusted_ = true;
    trusted_ = AgreesWithGdiplus();
}

bool FigureSetter::Draw(Surface& target, const Rect& box, std::wstring_view text,
                        Gdiplus::StringAlignment alignment) {
    if (!trusted_ || !IsFigure(text)) return false;
    int room = box.width - margins_;
    for (const wchar_t character : text) room -= GlyphOf(character).advance;
    if (room < 0) return false;

    // The margin before the text is not added here, because each picture already contains it.
    Point pen{box.x + Indent(alignment, room), box.y};
    for (const wchar_t character : text) {
        const Glyph& glyph = GlyphOf(character);
        // The pictures are wider than their advances and overlap. Blending keeps the neighbour's
        // pixels, where a plain copy would wipe them with transparent ones.
        BlendPixels(target.Pixels(), box, {glyph.pixels.data(), glyph.size}, pen);
        pen.x += glyph.advance;
    }
    return true;
}

const FigureSetter::Glyph& FigureSetter::GlyphOf(wchar_t character) {
    // The returned reference outlives later insertions, since an unordered_map does not move its
    // elements when it grows.
    const auto [entry, isNew] = glyphs_.try_emplace(character);
    Glyph& glyph = entry->second;
    if (!isNew) return glyph;

    // Room for the margin, and for whatever reaches beyond the character's own box.
    const int side = ToInt(FontSizeOf(font_.Get()) * 1.75);
    const Surface picture({side, side});
    const std::wstring alone(1, character);
    DrawTextWithEffect(picture.Graphics(), MakeRectF(picture.Bounds()),
                       {alone, font_.Get(), format_.Handle()}, kInk);
    const auto pixels = AllPixels(picture);
    // Measuring the character twice over and once cancels the margins: 26 for "00" less 17 for "0"
    // gives an advance of 9.
    glyph = {
        .advance = ToInt(RoundNumber(WidthOf(alone + alone, picture) - WidthOf(alone, picture))),
        .size = picture.Pixels().size,
        .pixels = {pixels.begin(), pixels.end()}};
    return glyph;
}

float FigureSetter::WidthOf(std::wstring_view text, const Surface& surface) const {
    const TextRun run{text, font_.Get(), format_.Handle()};
    return MeasureString(surface.Graphics(), run, {}).value_or(RectF{}).width;
}

bool FigureSetter::AgreesWithGdiplus() {
    // Long enough to show a drift, and with the pairs that fonts kern or let touch.
    constexpr std::wstring_view kTrial = L"-11.74%09:25/44/7386亿";
    const int em = ToInt(FontSizeOf(font_.Get()));
    TextFormat format = format_;
    for (const auto alignment : {Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentCenter,
                                 Gdiplus::StringAlignmentFar}) {
        // Even and odd widths are both tried, because centring rounds half a pixel in one of them.
        for (const int oddness : {0, 1}) {
            Surface ours({em * static_cast<int>(kTrial.size()) + oddness, 2 * em});
            const Surface theirs = ours;
            format.Alignment(alignment);
            DrawTextWithEffect(theirs.Graphics(), MakeRectF(theirs.Bounds()),
                               {kTrial, font_.Get(), format.Handle()}, kInk);
            // A trial that Draw declines, for example because it does not fit, counts as a
            // disagreement too.
            if (!Draw(ours, ours.Bounds(), kTrial, alignment) ||
                !std::ranges::equal(AllPixels(ours), AllPixels(theirs), LookAlike)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace limitup

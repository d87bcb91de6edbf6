#include "ui/framework/drawing/glyph_setter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <span>
#include <string>
#include <tuple>
#include <utility>

#include "ui/framework/drawing/fonts.h"
#include "ui/framework/drawing/text_drawing.h"

namespace limitup {
namespace {

constexpr std::wstring_view kSigns = L"0123456789.:/%-";
/// How near a width of GDI+ must be to a whole number of pixels to be taken for one.
constexpr float kWholeEnough = 1e-3F;

bool IsFigure(std::wstring_view text) {
    if (!text.empty() && text.back() >= L'一' && text.back() <= L'龥') text.remove_suffix(1);
    return text.find_first_not_of(kSigns) == std::wstring_view::npos;
}

int Indent(Gdiplus::StringAlignment alignment, int room) {
    if (alignment == Gdiplus::StringAlignmentCenter) return (room + 1) / 2;
    return alignment == Gdiplus::StringAlignmentFar ? room : 0;
}

std::span<const std::uint32_t> AllPixels(const Surface& surface) {
    return {surface.Pixels().data, static_cast<std::size_t>(surface.Width() * surface.Height())};
}

bool LookAlike(std::uint32_t ours, std::uint32_t theirs) {
    return std::abs(static_cast<int>(ours >> 24) - static_cast<int>(theirs >> 24)) <=
           GlyphSetter::kTolerance;
}

bool Holds(const Rect& outer, const Rect& inner) {
    return Intersection(outer, inner) == inner;
}

/// The smallest rectangle that holds every pixel which is not wholly transparent.
Rect InkOf(ConstPixelView pixels) {
    Rect ink;
    for (int y = 0; y < pixels.size.height; ++y) {
        for (int x = 0; x < pixels.size.width; ++x) {
            if (pixels.At(x, y) >> 24 != 0) ink = Union(ink, {x, y, 1, 1});
        }
    }
    return ink;
}

}  // namespace

GlyphSetter::GlyphSetter(SharedFont font, TextFormat format)
    : font_(std::move(font)), format_(std::move(format)) {
    format_.Alignment(Gdiplus::StringAlignmentNear);
    lineHeight_ = FontHeightOf(Surface({1, 1}).Graphics(), font_.Get());
    const Glyph* zero = GlyphOf(L'0');
    const float margins =
        WidthOf(L"0", Surface({1, 1})) - static_cast<float>(zero ? zero->advance : 0);
    margins_ = ToInt(margins);
    wholeMargins_ = std::abs(margins - static_cast<float>(margins_)) < kWholeEnough;

    // GDI+ does not change its ways, and a list is made each time a drop-down list opens.
    using Sort = std::tuple<TextValue, float, int, int, int, int>;
    static std::map<Sort, Trust> verdicts;
    GpFont* const face = font_.Get();
    const Sort sort{FontFamilyName(face), FontSizeOf(face),   FontStyleOf(face),
                    format_.Flags(),      format_.Trimming(), format_.HotkeyPrefix()};
    if (const auto known = verdicts.find(sort); known != verdicts.end()) {
        trust_ = known->second;
        return;
    }
    trust_ = TryAgainstGdiplus();
    verdicts.emplace(sort, trust_);
}

bool GlyphSetter::Draw(Surface& target, const Rect& box, std::wstring_view text,
                       Gdiplus::StringAlignment alignment) {
    if (trust_ == Trust::None || (trust_ == Trust::Figures && !IsFigure(text))) return false;
    // One GDI+ cuts a line off at the bottom of the box, another draws all of it below.
    if (static_cast<float>(box.height) < lineHeight_) return false;
    Rect ink;
    const int room = Lay(text, box.width, line_, ink);
    if (room < 1) return false;
    // Halfway between two pixels, GDI+ rounds as its arithmetic falls out unless the margins are
    // whole: one build puts such a text a pixel further left than another.
    const bool halfway = (room + margins_) % 2 != 0;
    if (alignment == Gdiplus::StringAlignmentCenter && halfway && !wholeMargins_) return false;
    // Nor is it sure whether GDI+ keeps to the box the ink that reaches beyond it, as an italic
    // letter's does, or a "j" that reaches back under the margin.
    ink.x += Indent(alignment, room);
    if (!Holds(RectOf({box.width, box.height}), ink)) return false;
    for (std::size_t next = 1; next < text.size(); ++next) {
        if (!IsSettablePair(text[next - 1], text[next])) return false;
    }
    Set(target, box, line_, room, alignment);
    return true;
}

int GlyphSetter::Lay(std::wstring_view text, int width, std::vector<const Glyph*>& line,
                     Rect& ink) {
    line.clear();
    ink = {};
    // GDI+ cuts off a text that fills the box exactly wherever its margins are no whole number.
    int room = width - margins_;
    int pen = 0;
    for (const wchar_t character : text) {
        const Glyph* glyph = GlyphOf(character);
        if (!glyph) return 0;
        room -= glyph->advance;
        // No need to learn the characters of a text that GDI+ will draw.
        if (room < 1) return 0;
        line.push_back(glyph);
        ink = Union(
            ink, {pen + glyph->place.x, glyph->place.y, glyph->place.width, glyph->place.height});
        pen += glyph->advance;
    }
    return room;
}

void GlyphSetter::Set(Surface& target, const Rect& box, std::span<const Glyph* const> line,
                      int room, Gdiplus::StringAlignment alignment) {
    Point pen{box.x + Indent(alignment, room), box.y};
    for (const Glyph* glyph : line) {
        const ConstPixelView picture{glyph->pixels.data(),
                                     {glyph->place.width, glyph->place.height}};
        BlendPixels(target.Pixels(), box, picture,
                    {pen.x + glyph->place.x, pen.y + glyph->place.y});
        pen.x += glyph->advance;
    }
}

const GlyphSetter::Glyph* GlyphSetter::GlyphOf(wchar_t character) {
    auto found = glyphs_.find(character);
    if (found == glyphs_.end()) {
        if (glyphs_.size() >= kMostGlyphs) return nullptr;
        found =
            glyphs_.emplace(character, IsSettable(character) ? Picture(character) : Glyph{}).first;
    }
    return found->second.settable ? &found->second : nullptr;
}

GlyphSetter::Glyph GlyphSetter::Picture(wchar_t character) const {
    // The character is laid out in a box that it fits with an em to spare, so that GDI+ trims
    // none of it away, and an em of room around that box holds whatever reaches beyond it.
    const std::wstring alone(1, character);
    const Surface probe({1, 1});
    const float width = WidthOf(alone, probe);
    const int em = ToInt(std::ceil(FontSizeOf(font_.Get())));
    const Rect layout{em, em, ToInt(std::ceil(width)) + em, ToInt(std::ceil(lineHeight_)) + em};
    const Surface picture({layout.Right() + em, layout.Bottom() + em});
    DrawTextWithEffect(picture.Graphics(), MakeRectF(layout),
                       {alone, font_.Get(), format_.Handle()}, kInk);

    // A picture without ink, or whose ink runs to its edge, may not be all that GDI+ draws.
    const Rect ink = InkOf(picture.Pixels());
    const Rect inside{1, 1, picture.Width() - 2, picture.Height() - 2};
    if (ink.IsEmpty() || !Holds(inside, ink)) return {};
    Glyph glyph{.settable = true,
                .advance = ToInt(RoundNumber(WidthOf(alone + alone, probe) - width)),
                .place = {ink.x - layout.x, ink.y - layout.y, ink.width, ink.height},
                .pixels = std::vector<std::uint32_t>(std::size_t{1} * ink.width * ink.height)};
    CopyPixels({glyph.pixels.data(), {ink.width, ink.height}}, RectOf({ink.width, ink.height}),
               picture.Pixels(), {-ink.x, -ink.y});
    return glyph;
}

bool GlyphSetter::IsSettablePair(wchar_t first, wchar_t second) {
    const std::uint32_t key = std::uint32_t{first} << 16 | second;
    if (const auto known = pairs_.find(key); known != pairs_.end()) return known->second;
    if (pairs_.size() >= kMostPairs) return false;
    // Laid out from the end, the pair shows a change of its width as well as of its shapes.
    const wchar_t pair[] = {first, second};
    const bool agrees = AgreesWithGdiplus({pair, 2}, Gdiplus::StringAlignmentFar, 0);
    pairs_.emplace(key, agrees);
    return agrees;
}

bool GlyphSetter::IsSettable(wchar_t character) const {
    WORD kind = 0;
    WORD direction = 0;
    WORD marks = 0;
    GetStringTypeW(CT_CTYPE1, &character, 1, &kind);
    GetStringTypeW(CT_CTYPE2, &character, 1, &direction);
    GetStringTypeW(CT_CTYPE3, &character, 1, &marks);
    constexpr WORD kAlone = C1_CNTRL | C1_SPACE | C1_BLANK;
    constexpr WORD kJoined =
        C3_NONSPACING | C3_DIACRITIC | C3_VOWELMARK | C3_HIGHSURROGATE | C3_LOWSURROGATE;
    const bool prefix = character == L'&' && format_.HotkeyPrefix() != Gdiplus::HotkeyPrefixNone;
    return (kind & C1_DEFINED) && !(kind & kAlone) && direction != C2_RIGHTTOLEFT &&
           !(marks & kJoined) && !prefix;
}

float GlyphSetter::WidthOf(std::wstring_view text, const Surface& surface) const {
    const TextRun run{text, font_.Get(), format_.Handle()};
    return MeasureString(surface.Graphics(), run, {}).value_or(RectF{}).width;
}

GlyphSetter::Trust GlyphSetter::TryAgainstGdiplus() {
    // Long enough to show a drift, and with the pairs that fonts kern or let touch: of figures
    // alone, and with the other kinds of character that a table holds.
    constexpr std::wstring_view kFigures = L"-11.74%09:25/44/7386亿";
    constexpr std::wstring_view kText = L"-11.74%09:25/44/7386亿AVe*ST首板连";
    trust_ = Trust::Figures;
    if (!AgreesWithGdiplus(kFigures)) return Trust::None;
    trust_ = Trust::Text;
    return AgreesWithGdiplus(kText) ? Trust::Text : Trust::Figures;
}

bool GlyphSetter::AgreesWithGdiplus(std::wstring_view trial) {
    for (const auto alignment : {Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentCenter,
                                 Gdiplus::StringAlignmentFar}) {
        for (const int oddness : {0, 1}) {
            if (!AgreesWithGdiplus(trial, alignment, oddness)) return false;
        }
    }
    return true;
}

bool GlyphSetter::AgreesWithGdiplus(std::wstring_view trial, Gdiplus::StringAlignment alignment,
                                    int oddness) {
    // Room enough for characters as wide as two ems.
    const int em = ToInt(FontSizeOf(font_.Get()));
    Surface ours({2 * em * static_cast<int>(trial.size()) + oddness, 2 * em});
    const Surface theirs = ours;
    TextFormat format = format_;
    format.Alignment(alignment);
    DrawTextWithEffect(theirs.Graphics(), MakeRectF(theirs.Bounds()),
                       {trial, font_.Get(), format.Handle()}, kInk);
    std::vector<const Glyph*> line;
    Rect ink;
    const int room = Lay(trial, ours.Width(), line, ink);
    if (room < 1) return false;
    Set(ours, ours.Bounds(), line, room, alignment);
    return std::ranges::equal(AllPixels(ours), AllPixels(theirs), LookAlike);
}

}  // namespace limitup

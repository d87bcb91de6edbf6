/*
 * Holds GlyphSetter to GDI+ as the reference: a text it takes must match within a tolerance, and
 * one it declines must leave the surface blank. Compare draws a text both ways and measures the
 * difference, and Set turns that into an expectation and passes on whether the text was taken. The
 * tests sweep widths, heights, alignments and fonts through these two, and a further fixture feeds
 * Compare with random texts. Setters are built from the fixture's format, so its flags and
 * trimming are settled before a setter is made.
 */
#include "ui/framework/drawing/glyph_setter.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <tuple>

#include "drawing_fixture.h"
#include "ui/framework/drawing/fonts.h"
#include "ui/framework/drawing/text_drawing.h"

namespace limitup {
namespace {

class GlyphSetterTest : public DrawingFixture {
protected:
    struct Outcome {
        bool taken = false;
        int distance = 0;  ///< From what GDI+ draws, or from nothing where the setter declined.
    };

    /// Sets the text in a box of `size`, with room around it for what GDI+ draws beyond the box.
    Outcome Compare(const SharedFont& font, GlyphSetter& setter, std::wstring_view text, Size size,
                    Gdiplus::StringAlignment alignment) {
        // With a 12 pixel font, a box of 60 by 16 sits at 24, 24 in a surface of 108 by 64. Ink
        // outside the box is thus compared too, not cut off by the edge of the surface.
        const int margin = 2 * ToInt(FontSizeOf(font.Get()));
        const Rect box{margin, margin, size.width, size.height};
        Surface ours({size.width + 2 * margin, size.height + 2 * margin});
        const Surface theirs = ours;
        const bool taken = setter.Draw(ours, box, text, alignment);
        // Only the GDI+ call reads the alignment from the shared format; the setter was given it
        // as an argument.
        format.Alignment(alignment);
        if (taken) {
            DrawTextWithEffect(theirs.Graphics(), MakeRectF(box),
                               {text, font.Get(), format.Handle()}, GlyphSetter::kInk);
        }
        // If the setter declined, `theirs` is untouched and the distance measures what the setter
        // left on `ours`.
        return {taken, ChannelDistance(ours.Pixels(), theirs.Pixels())};
    }

    /// Whether the setter took the text. Either way it must leave what GDI+ would, or nothing. The
    /// box is as high as the list's, unless `height` is given.
    bool Set(const SharedFont& font, GlyphSetter& setter, std::wstring_view text, int width,
             Gdiplus::StringAlignment alignment, int height = 0) {
        // Zero stands for the default, the line height rounded up plus 2, so a box of height zero
        // cannot be asked for.
        if (height == 0) height = ToInt(std::ceil(LineHeight(font))) + 2;
        const Outcome outcome = Compare(font, setter, text, {width, height}, alignment);
        EXPECT_LE(outcome.distance, GlyphSetter::kTolerance)
            << testing::PrintToString(std::wstring(text)) << " in " << width << " by " << height
            << ", aligned " << alignment;
        return outcome.taken;
    }

    static float LineHeight(const SharedFont& font) {
        // Measuring needs a Graphics, and a surface of one pixel supplies it. The temporary lives
        // until the end of the full expression, so it is still there during the call.
        return FontHeightOf(Surface({1, 1}).Graphics(), font.Get());
    }

    void SetUp() override { format.Create(Gdiplus::StringFormatFlagsNoWrap); }

    /// As the list sets its cells.
    void UseTheListsFormat() {
        format.Flags(Gdiplus::StringFormatFlagsNoWrap |
                     Gdiplus::StringFormatFlagsMeasureTrailingSpaces);
        // With this trimming GDI+ replaces the end of a text that is too wide by an ellipsis, and
        // without hotkey prefixes it draws an ampersand as it is.
        format.Trimming(Gdiplus::StringTrimmingEllipsisCharacter);
        format.HotkeyPrefix(Gdiplus::HotkeyPrefixNone);
    }

    TextFormat format;
};

TEST_F(GlyphSetterTest, WhatItSetsHasThePixelsOfGdiplus) {
    const SharedFont fonts[] = {MakeFont("宋体"_t, 12),
                                MakeFont("宋体"_t, 17, Gdiplus::FontStyleBold),
                                MakeFont("宋体"_t, 18, Gdiplus::FontStyleItalic),
                                MakeFont("宋体"_t, 12, Gdiplus::FontStyleUnderline),
                                MakeFont("DejaVu Sans"_t, 12),
                                MakeFont("DejaVu Serif"_t, 15, Gdiplus::FontStyleBoldItalic)};
    for (const SharedFont& font : fonts) {
        ASSERT_TRUE(font) << "A font that the tests' set-up installs is missing.";
        GlyphSetter setter(font, format);
        for (const std::wstring_view text : {L"1", L"-10.01%", L"09:25:00", L"3.5亿", L"8次",
                                             L"*ST样本", L"首板", L"Avé!", L"（Ｂ）"}) {
            // Whether a text is taken is left open here, since the narrow widths cannot hold the
            // longer ones. Set checks the pixels in either case, and the alignment moves on with
            // every step.
            for (int width = 5; width < 70; width += 3) {
                Set(font, setter, text, width,
                    static_cast<Gdiplus::StringAlignment>(width / 3 % 3));
            }
        }
    }
}

TEST_F(GlyphSetterTest, TakesOnlyTextsThatFitAndThatGdiplusDrawsCharacterByCharacter) {
    const SharedFont font = MakeFont("宋体"_t, 12);
    GlyphSetter setter(font, format);
    const auto takes = [&](std::wstring_view text) {
        return Set(font, setter, text, 60, Gdiplus::StringAlignmentCenter);
    };
    if (!takes(L"0")) GTEST_SKIP() << "This GDI+ does not keep to whole pixels.";
    // Tries 18 first characters with 20 second ones, 360 pairs in all, so that figures, Latin
    // letters and full-width characters meet as neighbours. The widest pairs take about 24 of the
    // 60 pixels.
    for (const wchar_t first : std::wstring_view(L"0123456789.:/%-*A股")) {
        for (const wchar_t second : std::wstring_view(L"0123456789.:/%-亿次板Ａz")) {
            EXPECT_TRUE(takes(std::wstring{first, second}));
        }
    }
    // Too long, or with a space, a control, a joining mark or a letter written from right to left.
    for (const std::wstring_view text :
         {L"12345678901", L"1 2", L"万\u3000科", L"1\n2", L"1\t2", L"e\u0301", L"1\u05D0"}) {
        EXPECT_FALSE(takes(text));
    }
}

TEST_F(GlyphSetterTest, LeavesToGdiplusTextsThatItWouldSetOtherwise) {
    UseTheListsFormat();
    const SharedFont boldSong = MakeFont("宋体"_t, 13, Gdiplus::FontStyleBold);
    const SharedFont dejaVu = MakeFont("DejaVu Sans"_t, 12);
    GlyphSetter boldSongSetter(boldSong, format);
    GlyphSetter dejaVuSetter(dejaVu, format);
    // Without this a setter that is not in use would take nothing, and each case that expects a
    // width would fail.
    if (!boldSongSetter.InUse() || !dejaVuSetter.InUse()) {
        GTEST_SKIP() << "This GDI+ does not keep to whole pixels.";
    }
    struct Case {
        // References, so that the cases for one font share a setter and the glyphs it remembers.
        // Font and setter are declared above the cases and outlive them.
        const SharedFont& font;
        GlyphSetter& setter;
        std::wstring_view text;
        int narrowest;  ///< Of the widths tried, up to 159.
        int takenFrom;  ///< The narrowest width that the setter takes the text in; 0 for none.
    };
    const Case cases[] = {
        // Bold glyphs whose ink runs into the next one's.
        {boldSong, boldSongSetter, L"→←", 4, 0},
        {boldSong, boldSongSetter, L"①②③", 4, 0},
        {boldSong, boldSongSetter, L"→", 4, 20},
        // GDI+ cuts this off in the one width where it just fits: its margins are 4⅓ pixels.
        {boldSong, boldSongSetter, L"000001", 50, 59},
        // A ligature, and a pair that the font leaves alone.
        {dejaVu, dejaVuSetter, L"ffi", 4, 0},
        {dejaVu, dejaVuSetter, L"fi", 4, 12},
    };
    for (const Case& sample : cases) {
        int takenFrom = 0;
        // The widths rise, so the first one taken is the narrowest. All three alignments count:
        // one of them is enough.
        for (int width = sample.narrowest; width < 160; ++width) {
            for (const auto alignment :
                 {Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentCenter,
                  Gdiplus::StringAlignmentFar}) {
                // Set stands first in the condition so that it runs for each width and alignment.
                // With the operands swapped, the pixels would go unchecked from the first width
                // taken onwards.
                if (Set(sample.font, sample.setter, sample.text, width, alignment) && !takenFrom) {
                    takenFrom = width;
                }
            }
        }
        // Fails a setter that starts too early as well as one that starts too late. For "fi" both
        // 11 and 13 would be wrong.
        EXPECT_EQ(takenFrom, sample.takenFrom) << Utf16ToText(sample.text).ToUtf8();
    }
}

TEST_F(GlyphSetterTest, LeavesToGdiplusWhatReachesBeyondThePictureOrTheBox) {
    UseTheListsFormat();
    constexpr auto kNear = Gdiplus::StringAlignmentNear;
    constexpr auto kCentre = Gdiplus::StringAlignmentCenter;
    constexpr auto kFar = Gdiplus::StringAlignmentFar;
    struct Case {
        const char* family;
        int size;
        int style;
        std::wstring_view texts;  ///< Each character alone.
        /// The alignments in which the setter takes each, in one width or more up to three ems.
        std::initializer_list<Gdiplus::StringAlignment> takenAt;
    };
    constexpr int kBold = Gdiplus::FontStyleBold;
    constexpr int kItalic = Gdiplus::FontStyleItalic;
    // Initialising the array with braces keeps the lists behind `takenAt` alive as long as the
    // array itself. A Case copied out of it would not carry its list along.
    const Case cases[] = {
        // Wider than an em and a half.
        {"DejaVu Sans", 13, kBold, L"‰Ⅻ", {kNear, kCentre, kFar}},
        {"DejaVu Serif", 13, kBold, L"‰", {kNear, kCentre, kFar}},
        {"DejaVu Sans", 13, 0, L"‱⟶⟺", {kNear, kCentre, kFar}},
        {"DejaVu Serif", 13, 0, L"‱⨌", {kNear, kCentre, kFar}},
        // Ink to the left of where GDI+ starts the line, and for "ƒ" to the right of its end too.
        {"DejaVu Serif", 20, kItalic, L"jJ", {kCentre, kFar}},
        {"DejaVu Serif", 20, kItalic, L"ƒ", {kCentre}},
        {"DejaVu Sans", 20, kItalic, L"J", {kCentre, kFar}},
        // Ink to the right of the box, once the character is pushed against its edge.
        {"AR PL UMing CN", 20, kItalic, L"W", {kNear, kCentre}},
        {"宋体", 24, kItalic, L"/", {kNear, kCentre}},
    };
    for (const Case& sample : cases) {
        const SharedFont font =
            MakeFont(TextValue::FromUtf8(sample.family), sample.size, sample.style);
        ASSERT_TRUE(font) << sample.family;
        SCOPED_TRACE(testing::Message() << sample.family << ' ' << sample.size << " px");
        GlyphSetter setter(font, format);
        // A setter that is not in use is a failure here, not a reason to skip.
        ASSERT_TRUE(setter.InUse());
        for (const wchar_t character : sample.texts) {
            // A view of the loop variable, with no terminating zero behind it, so the length has
            // to travel with the pointer.
            const std::wstring_view text{&character, 1};
            // Gathers the alignments in which at least one width was taken. For a 13 pixel font
            // the widths run from 4 to 39.
            std::set<Gdiplus::StringAlignment> taken;
            for (int width = 4; width <= 3 * sample.size; ++width) {
                for (const auto alignment : {kNear, kCentre, kFar}) {
                    if (Set(font, setter, text, width, alignment)) taken.insert(alignment);
                }
            }
            // Checks one direction only: an alignment that is taken without being listed does not
            // fail here, though Set has still compared its pixels.
            for (const auto alignment : sample.takenAt) {
                EXPECT_TRUE(taken.contains(alignment))
                    << testing::PrintToString(std::wstring(text)) << ", aligned " << alignment;
            }
        }
    }
}

TEST_F(GlyphSetterTest, LeavesToGdiplusABoxLowerThanTheLine) {
    UseTheListsFormat();
    const SharedFont fonts[] = {MakeFont("宋体"_t, 12), MakeFont("DejaVu Sans"_t, 12)};
    for (const SharedFont& font : fonts) {
        ASSERT_TRUE(font);
        GlyphSetter setter(font, format);
        ASSERT_TRUE(setter.InUse());
        const int line = ToInt(std::ceil(LineHeight(font)));
        for (const std::wstring_view text : {L"0", L"-10.01%", L"Qgjpy", L"首板"}) {
            // Only the last height holds the whole line. If the line is 15 pixels high, boxes of 1
            // to 14 must be declined and the box of 15 taken.
            for (int height = 1; height <= line; ++height) {
                EXPECT_EQ(Set(font, setter, text, 80, Gdiplus::StringAlignmentNear, height),
                          height == line)
                    << Utf16ToText(text).ToUtf8() << " in a box " << height << " high";
            }
        }
    }
}

TEST_F(GlyphSetterTest, RemembersSoManyCharactersAndThenLeavesNewOnesToGdiplus) {
    GlyphSetter setter(MakeFont("宋体"_t, 12), format);
    if (!setter.InUse()) GTEST_SKIP() << "This GDI+ does not keep to whole pixels.";
    Surface target({40, 20});
    const auto takes = [&](wchar_t character) {
        // Everything lands on the same spot of one small surface; only the answer matters here,
        // not the pixels.
        return setter.Draw(target, target.Bounds(), {&character, 1}, Gdiplus::StringAlignmentNear);
    };
    std::size_t taken = 0;
    // Goes up through consecutive characters until one is declined, and then still holds that one.
    wchar_t character = L'一';
    while (takes(character)) ++taken, ++character;
    // The loop may end before the limit, but it has to get past half of it.
    EXPECT_GT(taken, GlyphSetter::kMostGlyphs / 2);
    EXPECT_LE(taken, GlyphSetter::kMostGlyphs);
    // A character already remembered is still taken when there is no room for new ones.
    EXPECT_TRUE(takes(L'一'));
    // The character after the one that ended the loop. It is declined too, so the refusal was not
    // peculiar to a single character.
    EXPECT_FALSE(takes(++character));
}

/// Draws random texts in every installed font beside GDI+, and counts what differs. Run with
/// --gtest_shuffle, it takes its texts from GoogleTest's seed, so that --gtest_repeat draws new
/// ones each time: --gtest_repeat=40 makes 120,000 draws.
class GlyphSetterAtRandom : public GlyphSetterTest {
protected:
    // Counts the draws made, not the attempts: a family without the chosen style does not use one
    // up.
    static constexpr int kDraws = 3000;
    static constexpr int kStyles[] = {Gdiplus::FontStyleRegular, Gdiplus::FontStyleBold,
                                      Gdiplus::FontStyleItalic, Gdiplus::FontStyleBoldItalic};
    /// Blocks of characters that tables and other fonts hold, besides code page 936 and ASCII.
    static constexpr std::pair<wchar_t, wchar_t> kBlocks[] = {
        {0xA1, 0x24F},    {0x250, 0x2AF},   {0x391, 0x3C9},   {0x400, 0x45F},
        {0x2010, 0x205E}, {0x2100, 0x218F}, {0x2190, 0x23FF}, {0x2460, 0x24FF},
        {0x2500, 0x25FF}, {0x27F0, 0x27FF}, {0x2A00, 0x2AFF}, {0xFF01, 0xFF5E}};

    // One font with its setter and line height, kept for the whole test. The font may be empty,
    // where the family lacks the style.
    struct Setter {
        SharedFont font;
        std::unique_ptr<GlyphSetter> setter;
        float lineHeight = 0;
    };

    wchar_t AnyCharacter() {
        // Of ten characters, on average four come from code page 936, three from ASCII and three
        // from the blocks above.
        const int kind = Below(10);
        if (kind < 4) {
            // Of code page 936, which the list shows.
            for (;;) {
                // The first byte runs from 0x81 to 0xFE, the second from 0x40 to 0xFE. Pairs that
                // decode to a question mark or to more than one unit are drawn again. Braces
                // evaluate from left to right, so a seed always gives the same pairs.
                const char bytes[] = {static_cast<char>(0x81 + Below(0x7E)),
                                      static_cast<char>(0x40 + Below(0xBF)), 0};
                const std::wstring unit = TextToUtf16(TextValue::FromBytes(bytes));
                if (unit.size() == 1 && unit[0] != L'?') return unit[0];
            }
        }
        // From 0x20 to 0x7E, the space included.
        if (kind < 7) return static_cast<wchar_t>(0x20 + Below(0x5F));
        const auto [first, last] = kBlocks[Below(std::size(kBlocks))];
        return static_cast<wchar_t>(first + Below(last - first + 1));
    }

    std::wstring AnyText() {
        // A quarter of the texts are single characters by this choice, and the rest have 1 to 12.
        const int length = Below(4) == 0 ? 1 : 1 + Below(12);
        std::wstring text;
        while (static_cast<int>(text.size()) < length) text += AnyCharacter();
        return text;
    }

    // `end` must not be zero. The standard fixes the numbers of mt19937 but not those of its
    // distributions, so the plain remainder gives the same draws with any library.
    int Below(std::size_t end) { return static_cast<int>(random() % end); }

    // Makes the setter on first use and returns the same one afterwards, so its remembered glyphs
    // build up over many texts. The reference stays valid when others are added, because a map
    // does not move its elements.
    Setter& SetterFor(const TextValue& family, int size, int style) {
        const auto key = std::tuple(family, size, style);
        auto found = setters.find(key);
        if (found == setters.end()) {
            Setter made{.font = MakeFont(family, static_cast<float>(size), style)};
            const Surface probe({1, 1});
            made.lineHeight = FontHeightOf(probe.Graphics(), made.font.Get());
            made.setter = std::make_unique<GlyphSetter>(made.font, format);
            found = setters.emplace(key, std::move(made)).first;
        }
        return found->second;
    }

    std::mt19937 random;
    std::map<std::tuple<TextValue, int, int>, Setter> setters;
};

TEST_F(GlyphSetterAtRandom, WhatItSetsInAnyFontHasThePixelsOfGdiplus) {
    UseTheListsFormat();
    // Without shuffling the seed is 1, so an ordinary run repeats the same draws on the same
    // fonts.
    const unsigned seed =
        GTEST_FLAG_GET(shuffle) ? testing::UnitTest::GetInstance()->random_seed() : 1;
    random.seed(seed);
    const std::vector<TextValue> installed = FallbackFontFamilies();
    // The set drops duplicates and sorts, so an index means the same family whatever order the
    // fonts are listed in.
    std::set<TextValue> unique(installed.begin(), installed.end());
    unique.insert("宋体"_t);
    const std::vector<TextValue> families(unique.begin(), unique.end());
    ASSERT_GE(families.size(), 3U);

    int taken = 0;
    int differ = 0;
    for (int draw = 0; draw < kDraws;) {
        const TextValue& family = families[Below(families.size())];
        const int size = 9 + Below(16);
        const int style = kStyles[Below(std::size(kStyles))];
        const auto alignment = static_cast<Gdiplus::StringAlignment>(Below(3));
        const std::wstring text = AnyText();
        Setter& setter = SetterFor(family, size, style);
        // Some families have only some of the styles.
        if (!setter.font) continue;
        ++draw;
        // One pixel too low for the line, just high enough, and the default height that Set uses.
        const int just = static_cast<int>(std::ceil(setter.lineHeight));
        const int heights[] = {just - 1, just, just + 2};
        // Widths from 4 to 220, so many texts do not fit.
        const Size box{4 + Below(217), heights[Below(3)]};
        const Outcome outcome = Compare(setter.font, *setter.setter, text, box, alignment);
        if (!outcome.taken) continue;
        ++taken;
        const int distance = outcome.distance;
        if (distance <= GlyphSetter::kTolerance) continue;
        // Reports the first 20 differences in full and only counts the rest.
        if (++differ > 20) continue;
        ADD_FAILURE() << testing::PrintToString(text) << " in " << family.ToUtf8() << ' ' << size
                      << " px, style " << style << ", aligned " << alignment << ", box "
                      << box.width << " by " << box.height << " of a " << setter.lineHeight
                      << " px line: off by " << distance;
    }
    // Shows how many texts were taken; with few of them, a count of no differences says little.
    std::printf("Seed %u: %d draws, %d taken, %d differ.\n", seed, kDraws, taken, differ);
    EXPECT_EQ(differ, 0);
}

}  // namespace
}  // namespace limitup

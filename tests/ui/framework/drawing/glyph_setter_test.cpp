#include "ui/framework/drawing/glyph_setter.h"

#include <algorithm>

#include "drawing_fixture.h"
#include "ui/framework/drawing/fonts.h"
#include "ui/framework/drawing/text_drawing.h"

namespace limitup {
namespace {

class GlyphSetterTest : public DrawingFixture {
protected:
    /// Whether the setter took the text. Either way it must leave what GDI+ would, or nothing.
    bool Set(const SharedFont& font, GlyphSetter& setter, std::wstring_view text, int width,
             Gdiplus::StringAlignment alignment) {
        const Rect box{3, 4, width, ToInt(FontSizeOf(font.Get())) + 2};
        Surface ours({std::max(140, width + 6), 40});
        const Surface theirs = ours;
        const bool taken = setter.Draw(ours, box, text, alignment);
        format.Alignment(alignment);
        if (taken) {
            DrawTextWithEffect(theirs.Graphics(), MakeRectF(box),
                               {text, font.Get(), format.Handle()}, GlyphSetter::kInk);
        }
        EXPECT_LE(ChannelDistance(ours.Pixels(), theirs.Pixels()), GlyphSetter::kTolerance)
            << Utf16ToText(text).ToUtf8() << " in " << width << ", aligned " << alignment;
        return taken;
    }

    void SetUp() override { format.Create(Gdiplus::StringFormatFlagsNoWrap); }

    /// As the list sets its cells.
    void UseTheListsFormat() {
        format.Flags(Gdiplus::StringFormatFlagsNoWrap |
                     Gdiplus::StringFormatFlagsMeasureTrailingSpaces);
        format.Trimming(Gdiplus::StringTrimmingEllipsisCharacter);
        format.HotkeyPrefix(Gdiplus::HotkeyPrefixNone);
    }

    TextFormat format;
};

TEST_F(GlyphSetterTest, WhatItSetsHasThePixelsOfGdiplus) {
    const SharedFont fonts[] = {
        MakeFont("宋体"_t, 12), MakeFont("宋体"_t, 17, Gdiplus::FontStyleBold),
        MakeFont("宋体"_t, 18, Gdiplus::FontStyleItalic),
        MakeFont("宋体"_t, 12, Gdiplus::FontStyleUnderline), MakeFont("Tahoma"_t, 12)};
    for (const SharedFont& font : fonts) {
        GlyphSetter setter(font, format);
        for (const std::wstring_view text : {L"1", L"-10.01%", L"09:25:00", L"3.5亿", L"8次",
                                             L"*ST样本", L"首板", L"Avé!", L"（Ｂ）"}) {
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
    if (!boldSongSetter.InUse() || !dejaVuSetter.InUse()) {
        GTEST_SKIP() << "This GDI+ does not keep to whole pixels.";
    }
    struct Case {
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
        for (int width = sample.narrowest; width < 160; ++width) {
            for (const auto alignment :
                 {Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentCenter,
                  Gdiplus::StringAlignmentFar}) {
                if (Set(sample.font, sample.setter, sample.text, width, alignment) && !takenFrom) {
                    takenFrom = width;
                }
            }
        }
        EXPECT_EQ(takenFrom, sample.takenFrom) << Utf16ToText(sample.text).ToUtf8();
    }
}

TEST_F(GlyphSetterTest, RemembersSoManyCharactersAndThenLeavesNewOnesToGdiplus) {
    GlyphSetter setter(MakeFont("宋体"_t, 12), format);
    if (!setter.InUse()) GTEST_SKIP() << "This GDI+ does not keep to whole pixels.";
    Surface target({40, 20});
    const auto takes = [&](wchar_t character) {
        return setter.Draw(target, target.Bounds(), {&character, 1}, Gdiplus::StringAlignmentNear);
    };
    std::size_t taken = 0;
    wchar_t character = L'一';
    while (takes(character)) ++taken, ++character;
    EXPECT_GT(taken, GlyphSetter::kMostGlyphs / 2);
    EXPECT_LE(taken, GlyphSetter::kMostGlyphs);
    EXPECT_TRUE(takes(L'一'));
    EXPECT_FALSE(takes(++character));
}

}  // namespace
}  // namespace limitup

#include "ui/framework/drawing/glyph_setter.h"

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
        Surface ours({140, 40});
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

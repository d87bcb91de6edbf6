/*
 * Holds FigureSetter to the pixels that GDI+ draws for the same text, font, box and alignment.
 * Both tests go through Set, which draws on two surfaces that start out equal and reports whether
 * the setter took the text. One test sweeps fonts and widths for differences, the other settles
 * which texts are taken at all.
 */
#include "ui/framework/drawing/figure_setter.h"

#include "drawing_fixture.h"
#include "ui/framework/drawing/fonts.h"
#include "ui/framework/drawing/text_drawing.h"

namespace limitup {
namespace {

class FigureSetterTest : public DrawingFixture {
protected:
    /// Whether the setter took the text. Either way it must leave what GDI+ would, or nothing.
    bool Set(const SharedFont& font, FigureSetter& setter, std::wstring_view text, int width,
             Gdiplus::StringAlignment alignment) {
        const Rect box{3, 4, width, ToInt(FontSizeOf(font.Get())) + 2};
        Surface ours({140, 40});
        const Surface theirs = ours;
        // The setter gets the alignment as an argument, but GDI+ reads it from the format, which
        // is therefore set anew on each call.
        const bool taken = setter.Draw(ours, box, text, alignment);
        format.Alignment(alignment);
        // For a text that was declined, `theirs` stays blank, so the comparison below then shows
        // whether the setter left any ink behind.
        if (taken) {
            DrawTextWithEffect(theirs.Graphics(), MakeRectF(box),
                               {text, font.Get(), format.Handle()}, FigureSetter::kInk);
        }
        EXPECT_LE(ChannelDistance(ours.Pixels(), theirs.Pixels()), FigureSetter::kTolerance)
            << Utf16ToText(text).ToUtf8() << " in " << width << ", aligned " << alignment;
        return taken;
    }

    void SetUp() override { format.Create(Gdiplus::StringFormatFlagsNoWrap); }

    TextFormat format;
};

TEST_F(FigureSetterTest, WhatItSetsHasThePixelsOfGdiplus) {
    const SharedFont fonts[] = {
        MakeFont("宋体"_t, 12), MakeFont("宋体"_t, 17, Gdiplus::FontStyleBold),
        MakeFont("宋体"_t, 18, Gdiplus::FontStyleItalic),
        MakeFont("宋体"_t, 12, Gdiplus::FontStyleUnderline), MakeFont("Tahoma"_t, 12)};
    for (const SharedFont& font : fonts) {
        FigureSetter setter(font, format);
        for (const std::wstring_view text : {L"1", L"-10.01%", L"09:25:00", L"3.5亿", L"8次"}) {
            // The alignment changes with each step: width 5 gives 1, 8 gives 2 and 11 gives 0. The
            // result is dropped, as the setter may decline a narrow box.
            for (int width = 5; width < 70; width += 3) {
                Set(font, setter, text, width,
                    static_cast<Gdiplus::StringAlignment>(width / 3 % 3));
            }
        }
    }
}

TEST_F(FigureSetterTest, TakesOnlyFiguresThatFit) {
    const SharedFont font = MakeFont("宋体"_t, 12);
    FigureSetter setter(font, format);
    const auto takes = [&](std::wstring_view text) {
        return Set(font, setter, text, 60, Gdiplus::StringAlignmentCenter);
    };
    // If even a single digit is declined, the setter is not at work with this GDI+ and the checks
    // below would say nothing.
    if (!takes(L"0")) GTEST_SKIP() << "This GDI+ does not keep to whole pixels.";
    for (const wchar_t first : std::wstring_view(L"0123456789.:/%-")) {
        for (const wchar_t second : std::wstring_view(L"0123456789.:/%-亿次")) {
            EXPECT_TRUE(takes(std::wstring{first, second}));
        }
    }
    // A character that is no figure, a space, a line break, and eleven digits that do not fit in
    // 60 pixels.
    for (const std::wstring_view text : {L"首板", L"1 2", L"1\n2", L"12345678901"})
        EXPECT_FALSE(takes(text));
}

}  // namespace
}  // namespace limitup

/*
 * Checks the line model of the edit box without a box: which breaks survive, how byte indexes and
 * columns map to each other, how odd bytes are counted, and how measured lines stack and wrap. Set
 * fills the shared buffer and Measure lays it out for a width of 60; heights and widths are read
 * after both. The last two tests leave the buffer aside and check the text geometry directly.
 */
#include "ui/controls/edit/edit_line_buffer.h"

#include "support/host_fixture.h"
#include "ui/controls/edit/text_geometry.h"

namespace limitup {
namespace {

class EditLineBufferTest : public HostTest {
protected:
    void Set(const TextValue& text, bool multiLine = true,
             EditInputMode mode = EditInputMode::Normal) {
        buffer.SetText(text, multiLine, mode, "●"_t);
    }

    void Measure(ScrollStyle style) {
        // A surface of one pixel is enough, since it merely supplies the graphics object to
        // measure with. The format's wrapping and the style passed on have to agree.
        const Surface surface({1, 1});
        buffer.Measure(surface.Graphics(), {0, 0, 60, 0}, UiModule::DefaultFont().Get(),
                       MakeEditFormat(style == ScrollStyle::Vertical).Handle(), style);
    }

    EditLineBuffer buffer;
};

TEST_F(EditLineBufferTest, KeepsOnlyWholeLineBreaks) {
    struct Case {
        TextValue given;
        bool multiLine;
        TextValue kept;
        int lines;
    };
    // Text that ends in \r\n has an empty line behind it, hence 3 lines for two breaks. A lone \n
    // is dropped, while a lone \r stays as a character and starts no line.
    const Case cases[] = {{{}, true, {}, 1},
                          {"ab\r\ncd\r\n"_t, true, "ab\r\ncd\r\n"_t, 3},
                          {"ab\r\ncd"_t, false, "ab"_t, 1},
                          {"\r\nab"_t, false, {}, 1},
                          {"\na\n\nb\rc\r\n\nd"_t, true, "ab\rc\r\nd"_t, 2}};
    for (const Case& test : cases) {
        Set(test.given, test.multiLine);
        EXPECT_EQ(buffer.FullText(), test.kept);
        EXPECT_EQ(buffer.LineCount(), test.lines) << test.given.ToUtf8();
    }
}

TEST_F(EditLineBufferTest, SlicesByBytesAndClampsWhatLiesOutside) {
    Set("a中\r\ncd"_t);
    EXPECT_EQ(buffer.LineStart(2), 6);
    EXPECT_EQ(buffer.LineText(1), "a中"_t);
    EXPECT_EQ(buffer.LineText(1, LineForm::Raw, 6), "a中\r\nc"_t);
    EXPECT_EQ(buffer.LineText(3), TextValue());
    EXPECT_EQ(buffer.RangeText(99, 6), "cd"_t);
    EXPECT_EQ(buffer.ByteIndexOf({1, 2}), 4);
    EXPECT_EQ(buffer.ByteIndexOf({1, 9}), 4);

    // The bounds may come in either order, and the upper one is kept: bytes 2 to 6 go and d at 7
    // stays.
    buffer.DeleteRange(7, 2, true);
    buffer.InsertAt(99, "\r\ne"_t, true);
    EXPECT_EQ(buffer.FullText(), "ad\r\ne"_t);
}

TEST_F(EditLineBufferTest, ASingleLineTakesTheFirstLineOfAnInsertionAndKeepsItsOwnTail) {
    Set("ab"_t, false);
    // Cutting the joined text at its first break would give "a1" and lose the b.
    buffer.InsertAt(2, "1\r\n2"_t, false);
    EXPECT_EQ(buffer.FullText(), "a1b"_t);
}

TEST_F(EditLineBufferTest, EveryCharacterIsOneColumnAndOneUnitEvenWhenTheBytesAreOdd) {
    Set(
        TextValue::FromBytes("\x80"
                             "5\xD6\xD0\xD6 \xFF\xD6\r\nx"));
    EXPECT_EQ(buffer.LineLength(1), 7);
    EXPECT_EQ(buffer.DisplayUnits(1).size(), 7U);
    EXPECT_EQ(buffer.LineText(2), "x"_t);

    Set("中a "_t, false, EditInputMode::Password);
    EXPECT_EQ(buffer.DisplayUnits(1), L"●●●");
}

TEST_F(EditLineBufferTest, LinesStackAndWrapOnlyWithAVerticalBarAlone) {
    Set("一二三四五六七八九十\r\n\r\nab"_t);
    Measure(ScrollStyle::Both);
    const int line = buffer.LineHeight();
    EXPECT_EQ(buffer.TotalHeight(), 3 * line);
    EXPECT_EQ(buffer.LineRect(3).y, 2 * line);
    EXPECT_GE(buffer.MaxLineWidth(), 120);

    Measure(ScrollStyle::Vertical);
    // Ten characters that need at least 120 cannot fit in fewer than three rows of 60 once they
    // wrap.
    EXPECT_GE(buffer.LineRect(2).y, 3 * line);
    EXPECT_LE(buffer.MaxLineWidth(), 60);
}

TEST_F(EditLineBufferTest, TheCaretAdvancesOverATabThatEndsTheText) {
    const Surface surface({1, 1});
    const TextFormat format = MakeEditFormat(/*wraps=*/false);
    const TextRun run{L"a\t", UiModule::DefaultFont().Get(), format.Handle()};
    const auto caretAfter = [&](int index) {
        return BoxBeforeCaret(surface.Graphics(), run, {}, index, /*sampleWidth=*/0).Right();
    };
    EXPECT_GT(caretAfter(1), caretAfter(0));
}

TEST_F(EditLineBufferTest, ACharacterIsFoundInTheRowWhereItIsDrawn) {
    const TextFormat format = MakeEditFormat(/*wraps=*/true);
    const TextRun run{L"mmm mmm", UiModule::DefaultFont().Get(), format.Handle()};
    // The sweep runs through widths at which the text breaks differently. The last m stands in the
    // lowest row, so the lowest ink tells where its box must end; a wrong row would be off by a
    // whole line, more than the tolerance of 5.
    for (float width = 30; width < 70; ++width) {
        const Surface surface({80, 60});
        DrawTextWithEffect(surface.Graphics(), {0, 0, width, 0}, run, 0xFF000000);
        const RectF last = CharBox(surface.Graphics(), run, {0, 0, width, 0}, 6);
        EXPECT_NEAR(last.Bottom(), InkBounds(surface.Pixels()).Bottom(), 5) << width;
    }
}

}  // namespace
}  // namespace limitup

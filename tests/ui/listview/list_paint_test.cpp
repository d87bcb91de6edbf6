#include "ui/framework/drawing/fonts.h"
#include "ui/framework/drawing/image_text_layout.h"
#include "ui/framework/drawing/shapes.h"
#include "ui/framework/drawing/text_drawing.h"
#include "ui/framework/host_state.h"
#include "ui/listview/list_fixture.h"

namespace limitup {
namespace {

constexpr ArgbColour kRed = 0xFFFF0000;
constexpr ArgbColour kGreen = 0xFF00FF00;

class ListPaint : public ListTest {
protected:
    const Surface& ListSurface() const { return StateOf(list.Handle())->surface; }

    /// A report's row with nothing but GDI+: every text measured and drawn whole, in its colour.
    /// Columns past the end of `alignments` are aligned to the near side.
    Surface RowTheLongWay(int row, ArgbColour highlight, ArgbColour textColour,
                          std::initializer_list<Gdiplus::StringAlignment> alignments,
                          GpFont* font = UiModule::DefaultFont().Get()) const {
        Surface picture({list.Layout().View().width, RowHeight()});
        GpGraphics* const graphics = picture.Graphics();
        const float height = picture.Height();
        GdipGraphicsClear(graphics, highlight);
        TextFormat format;
        format.Create(0x1800);
        format.Trimming(Gdiplus::StringTrimmingEllipsisCharacter);

        float left = 0;
        for (int column = 1; column <= list.ColumnCount(); ++column) {
            const float width = list.ColumnWidth(column);
            const RectF cell{left + 1, 1, width - 3, height - 2};
            const std::wstring text = TextToUtf16(list.CellText(row, column));
            const TextRun run{text, font, format.Handle()};
            format.Alignment(column <= static_cast<int>(alignments.size())
                                 ? alignments.begin()[column - 1]
                                 : Gdiplus::StringAlignmentNear);
            const auto measured = MeasureCharRange(graphics, run, {0, int(text.size())}, cell);
            const auto places = LayoutImageAndText(nullptr, ImageTextArrangement::ImageLeftTextFill,
                                                   cell, measured.value_or(RectF{}), {1});
            DrawTextWithEffect(graphics, places->text, run, textColour);
            left += width;
            StrokeLine(graphics, MakeArgb(kBlack, 51), {left - 1, -1}, {left - 1, height});
        }
        StrokeLine(graphics, MakeArgb(kBlack, 51), {-1, height - 1}, {1000, height - 1});
        return picture;
    }

    /// How far the row on screen is from `drawn` laid over the list's background.
    int DistanceFrom(const Surface& drawn, int row, ArgbColour backgroundColour) {
        const Rect place = Place(row);
        Surface expected({place.width, place.height});
        const PixelView pixels{expected.Pixels().data, expected.Pixels().size,
                               AlphaFormat::Premultiplied};
        CopyPixels(pixels, expected.Bounds(), State().backgroundLayer.Pixels(),
                   {-place.x, -place.y});
        BlendColour(pixels, expected.Bounds(), backgroundColour);
        BlendPixels(pixels, expected.Bounds(), drawn.Pixels());
        const auto shown = Pixels(place);
        return ChannelDistance({shown.data(), pixels.size}, pixels);
    }
};

TEST_F(ListPaint, RowsLookAsIfDrawnTheLongWay) {
    const ListViewOptions options{.textColour = MakeArgb(kWhite, 180),
                                  .hoverTextColour = MakeArgb(RgbColour(255, 200, 0)),
                                  .hoverBackgroundColour = MakeArgb(RgbColour(0, 96, 192), 100),
                                  .backgroundColour = MakeArgb(0x606060, 35)};
    HostOptions dark = PlainOptions();
    dark.colour = RgbColour(40, 10, 10);
    Open(dark);
    Make(3, options);
    list.InsertColumn({.width = 55, .alignment = Gdiplus::StringAlignmentFar});
    for (int row = 1; row <= 3; ++row) list.SetCellText(row, 4, "9.98%"_t);
    list.SetCellText(1, 3, RepeatText(300, "很长i"_t));
    list.SetCellText(2, 3, "two\nlines"_t);
    Click(On(3));
    MoveTo(On(2));

    const ArgbColour highlights[] = {kNoColour, options.hoverBackgroundColour,
                                     MakeArgb(*dark.colour, 102)};
    constexpr auto kNear = Gdiplus::StringAlignmentNear;
    for (int row = 1; row <= 3; ++row) {
        const Surface drawn = RowTheLongWay(row, highlights[row - 1],
                                            row == 2 ? options.hoverTextColour : options.textColour,
                                            {kNear, kNear, kNear, Gdiplus::StringAlignmentFar});
        EXPECT_LE(DistanceFrom(drawn, row, options.backgroundColour), 4) << "row " << row;
    }
}

TEST_F(ListPaint, TextsInOtherFontsLookAsIfDrawnTheLongWay) {
    // Characters that are wider than most, or whose ink reaches beyond their box.
    struct Case {
        FontChoice font;
        const char* text;
        Gdiplus::StringAlignment alignment;
    };
    constexpr int kBold = Gdiplus::FontStyleBold;
    constexpr int kItalic = Gdiplus::FontStyleItalic;
    constexpr auto kFar = Gdiplus::StringAlignmentFar;
    const Case cases[] = {
        {{"DejaVu Sans"_t, 13, kBold}, "‰", kFar},
        {{"DejaVu Serif"_t, 13, kBold}, "‰", kFar},
        {{"DejaVu Sans"_t, 13, kBold}, "Ⅻ", Gdiplus::StringAlignmentNear},
        {{"DejaVu Serif"_t, 20, kItalic}, "j", Gdiplus::StringAlignmentNear},
        {{"AR PL UMing CN"_t, 20, kItalic}, "W", kFar},
    };
    const ListViewOptions options{.textColour = MakeArgb(kWhite),
                                  .backgroundColour = MakeArgb(0x606060, 35)};
    HostOptions dark = PlainOptions();
    dark.colour = RgbColour(40, 10, 10);
    Open(dark);
    for (const Case& sample : cases) {
        ListViewOptions chosen = options;
        chosen.font = sample.font;
        const SharedFont font = UiModule::FontFor(sample.font);
        ASSERT_EQ(FontFamilyName(font.Get()), *sample.font.family);
        for (int width = 20; width <= 80; width += 4) {
            list.Destroy();
            list.Create(window, MakeRectF(kBounds), chosen);
            // The text stands in the second column, so that ink beyond its cell is in the row.
            list.InsertColumn({.width = 40});
            list.InsertColumn({.width = width, .alignment = sample.alignment});
            list.InsertColumn({.width = 40});
            list.InsertRow({.text = "1"_t});
            list.SetCellText(1, 2, TextValue::FromUtf8(sample.text), Redraw::No);
            list.Render();
            Pump();
            const Surface drawn =
                RowTheLongWay(1, kNoColour, options.textColour,
                              {Gdiplus::StringAlignmentNear, sample.alignment}, font.Get());
            EXPECT_LE(DistanceFrom(drawn, 1, options.backgroundColour), 4)
                << sample.text << " in a column " << width << " wide";
        }
    }
}

TEST_F(ListPaint, AChangeOfStateComposesOnlyItsRows) {
    Make(40);
    MoveTo(On(2));
    constexpr ArgbColour kUntouched = 0xFF123456;
    FillPixels(State().backBuffer.Pixels(), kBounds, kUntouched);
    Click(On(4));
    for (int row = 1; row <= 6; ++row) {
        EXPECT_EQ(Pixel(On(row)) != kUntouched, row == 2 || row == 4) << "row " << row;
    }

    list.SuspendRedraw();
    list.CurrentRow(6);
    EXPECT_EQ(Pixel(On(6)), kUntouched);
}

TEST_F(ListPaint, ScrollingKeepsThePicturesOfRowsThatStay) {
    Swatches images(16, {kRed});
    Make(0);
    list.SetImageLists({.items = images.Handle()});
    for (int i = 0; i < 30; ++i) list.InsertRow({.image = 0});
    list.Render();
    const int last = list.Layout().VisibleRows().last;

    // Only a row that is drawn again can notice this.
    images.Replace(Swatches::Square(16, kGreen).Get(), 0);
    list.EnsureVisible(last + 1);
    EXPECT_THAT(Pixel(On(last, 8)), IsColour(kRed));
    EXPECT_THAT(Pixel(On(last + 1, 8)), IsColour(kGreen));
    list.Render();
    EXPECT_THAT(Pixel(On(last, 8)), IsColour(kGreen));
}

TEST_F(ListPaint, ImagesStandWhereTheModePutsThem) {
    const Swatches images(16, {kRed, kGreen});
    for (const auto mode : {ListViewMode::List, ListViewMode::Icons, ListViewMode::Report}) {
        list.Destroy();
        Make(2, {.mode = mode, .checkBoxes = mode != ListViewMode::Report});
        list.SetImageLists({.header = images.Handle(), .items = images.Handle()});
        list.SetCellImage(2, 1, 0, Redraw::Yes);
        const Rect place = Place(2);
        const Point corner = mode == ListViewMode::Icons
                                 ? Point{place.x + (place.width - 16) / 2, place.y + 4}
                                 : Point{place.x + 2, place.y + 3};
        EXPECT_THAT(Pixel(corner), IsColour(kRed));
        EXPECT_THAT(Pixel({corner.x + 15, corner.y + 15}), IsColour(kRed));
        EXPECT_EQ(list.Layout().View().y > 2, mode == ListViewMode::Report);
    }
    list.SetColumnImage(2, 1);
    EXPECT_THAT(Pixel({kBounds.x + 2 + 80 + 8, kBounds.y + 12}), IsColour(kGreen));
}

TEST_F(ListPaint, DrawsItsBorderAndHeader) {
    Make(0, {.backgroundColour = kNoColour, .borderColour = kRed});
    const ConstPixelView pixels = ListSurface().Pixels();
    const int headerBottom = list.Layout().View().y;
    EXPECT_THAT(pixels.At(0, 100), IsColour(kRed));
    EXPECT_THAT(pixels.At(1, 100), IsColour(MakeArgb(kWhite, 51)));
    EXPECT_EQ(pixels.At(2, 100), kNoColour);
    EXPECT_THAT(pixels.At(280, 3), IsColour(MakeArgb(kWhite, 202), 4));
    EXPECT_NE(pixels.At(81, 10), pixels.At(80, 10));
    EXPECT_LT(SplitArgb(pixels.At(280, headerBottom - 2)).red, 220);

    const auto titled = Pixels(kBounds);
    list.SetColumnTitle(3, ""_t);
    EXPECT_TRUE(Pixels(kBounds) != titled);
}

TEST_F(ListPaint, ARenderLeavesNothingOfWhatTheSurfaceShowedBefore) {
    for (const auto mode : {ListViewMode::Report, ListViewMode::List, ListViewMode::Icons}) {
        list.Destroy();
        Make(40, {.mode = mode});
        // A header and both bars, as far as the mode has them, and rows cut by the view's edges.
        list.SetColumnWidth(3, 300);
        list.EnsureVisible(20);
        list.Render();
        const Surface fresh = ListSurface();
        Surface& surface = StateOf(list.Handle())->surface;
        FillPixels(surface.Pixels(), surface.Bounds(), kRed);
        list.Render();
        EXPECT_EQ(ChannelDistance(ListSurface().Pixels(), fresh.Pixels()), 0)
            << static_cast<int>(mode);
    }
}

TEST_F(ListPaint, TheFocusFrameShowsOnceForEachFocusByKeyboard) {
    Make(3);
    list.CurrentRow(2);
    const auto plain = Pixels(Place(2));
    Key(VK_TAB);
    EXPECT_TRUE(Pixels(Place(2)) != plain);
    list.SetRowTextColour(2, kDefaultTextColour);
    EXPECT_TRUE(Pixels(Place(2)) == plain);
}

TEST_F(ListPaint, AHugeTextLooksLikeItsBeginning) {
    Make(2);
    list.SetCellText(1, 1, RepeatText(20, "涨a"_t));
    const auto beginning = Pixels(Place(1));
    list.SetCellText(1, 1, RepeatText(350'000, "涨a"_t));
    EXPECT_TRUE(Pixels(Place(1)) == beginning);
    EXPECT_EQ(BeginningOf("a涨停"_t, 4), "a涨"_t);
}

TEST_F(ListPaint, TheBarsShareItsOpacity) {
    Make(40);
    list.Opacity(90);
    EXPECT_EQ(list.VerticalBar().Opacity(), 90);
    EXPECT_EQ(list.HorizontalBar().Opacity(), 90);
}

}  // namespace
}  // namespace limitup

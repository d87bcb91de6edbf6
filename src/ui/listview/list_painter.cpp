/*
 * Turns a list model into surfaces: a background, a header and one picture for each row in view.
 * `Configure` comes first, since it makes the font and the format; `Measure` then sets the row
 * height, line height and indent width on which row drawing relies. `RenderRow` finds the row's
 * place in the ring and calls `DrawRow` only when the revision or the look there differs.
 * `DrawRow` lays down highlight, images, coloured text, grid and focus frame in that order.
 * `DrawCell` serves both rows and header, and its target decides where texts go, if anywhere.
 */
#include "ui/listview/list_painter.h"

#include <algorithm>
#include <utility>

#include "resources/pictures.h"
#include "runtime/text_operations.h"
#include "ui/framework/drawing/fonts.h"
#include "ui/framework/drawing/icons.h"
#include "ui/framework/drawing/image_text_layout.h"
#include "ui/framework/drawing/images.h"
#include "ui/framework/drawing/shapes.h"
#include "ui/framework/drawing/text_drawing.h"
#include "ui/listview/image_list.h"

namespace limitup {
namespace {

constexpr ArgbColour kRule = MakeArgb(kBlack, 51);
constexpr ArgbColour kInnerBorder = MakeArgb(kWhite, 51);
constexpr ArgbColour kHeaderTop = MakeArgb(kWhite, 204);
constexpr ArgbColour kHeaderBottom = MakeArgb(kWhite, 153);
// Out of 255, so a hovered row takes a fifth of the theme colour, and a selected one, at 102, two
// fifths. A background colour given in the options replaces both colour and alpha.
constexpr int kHoverAlpha = 51;
/// Gaps in a run of text that are not worth another run.
constexpr int kInkGap = 6;
constexpr int kSelectedAlpha = 102;

constexpr int kCheckBoxSide = 17;
constexpr int kCheckBoxRoom = kCheckBoxSide + 1;
// Counts frames in the sprite, which lie side by side: frame 2 starts at x = 2 * 17 = 34.
constexpr int kCheckedFrame = 2;

constexpr ImageTextSpacing kReportSpacing{.xOffset = 1};
constexpr ImageTextSpacing kListSpacing{.xOffset = 2, .gap = 2};
constexpr ImageTextSpacing kIconSpacing{.yOffset = 3, .gap = 2};

const Surface& CheckBoxSprite() {
    return EmbeddedImage<pictures::kCheckBoxes, PngSignature::Missing>();
}

ArgbColour Either(ArgbColour colour, ArgbColour otherwise) {
    return colour != kNoColour ? colour : otherwise;
}

Surface ImageOf(HIMAGELIST list, int index) {
    // `kNoImage` is negative, so a cell without an image ends here with an empty surface.
    if (!list || index < 0) return {};
    // `ImageList_GetIcon` makes an icon that the caller must destroy. The `OwnedIcon` lives until
    // the end of this statement, long enough for the conversion.
    return IconToBitmap(OwnedIcon(ImageList_GetIcon(list, index, ILD_NORMAL)).Get());
}

/// More of the text than the cell can show. GDI+ would lay out all of it, however long it is.
std::wstring ShownPart(const TextValue& text, const Rect& cell) {
    constexpr std::size_t kSpareBytes = 256;
    // A cell 100 pixels wide gets at most 256 + 200 = 456 bytes. A deep indent can make the width
    // negative; without the `max` the cast would turn that into a huge limit.
    return TextToUtf16(BeginningOf(text, kSpareBytes + 2 * std::size_t(std::max(cell.width, 0))));
}

/// Calls `visit(column, left, width)` for each column that takes room.
template <class Visit>
void ForEachShownColumn(const ListModel& model, Visit visit) {
    int left = 0;
    for (int column = 1; column <= model.Columns().Size(); ++column) {
        // A hidden column ends where it begins, so it is passed over and the next one starts at
        // the same place.
        const int right = ColumnEnd(left, model.Columns()[column].width);
        if (right > left) visit(column, left, right - left);
        left = right;
    }
}

void StrokeRule(const Surface& target, Point from, Point to) {
    const auto place = [](Point point) { return PointF{float(point.x), float(point.y)}; };
    StrokeLine(target.Graphics(), kRule, place(from), place(to));
}

}  // namespace

TextValue BeginningOf(const TextValue& text, std::size_t bytes) {
    const std::string_view all = text.Bytes();
    if (all.size() <= bytes) return text;
    std::size_t end = 0;
    // `next` steps from one character to the next, and `end` keeps the last start within the
    // limit. With two-byte characters and a limit of 5, `next` goes 0, 2, 4, 6 and the cut falls
    // at 4. The text is longer than the limit here, so `substr` never starts beyond its end.
    for (std::size_t next = 0; next <= bytes; next += FirstCharacter(all.substr(next)).size()) {
        end = next;
    }
    return TextValue::FromBytes(all.substr(0, end));
}

void ListPainter::Configure(const ListViewOptions& options) {
    // Copied before anything else, because `IsReport` reads the mode from `options_`.
    options_ = options;
    options_.hideHeader = options.hideHeader || !IsReport();
    options_.checkBoxes = options.checkBoxes && IsReport();
    options_.gridLines = options.gridLines.value_or(IsReport() ? GridLines::Both : GridLines::None);
    font_ = UiModule::FontFor(options.font);
    format_.Create(Gdiplus::StringFormatFlagsNoWrap |
                   Gdiplus::StringFormatFlagsMeasureTrailingSpaces);
    format_.Trimming(Gdiplus::StringTrimmingEllipsisCharacter);
    format_.HotkeyPrefix(Gdiplus::HotkeyPrefixNone);
    // Needs the finished font and format, so it comes last. Pictures in the ring are not dropped
    // here; `Measure` does that.
    glyphs_ = GlyphSetter(font_, format_);
}

void ListPainter::Release() {
    // The image list handles are kept, since the lists belong to their owner.
    pictures_.clear();
    ReleaseFont();
    format_.Delete();
    glyphs_ = {};
}

void ListPainter::SetImageLists(const ListImageLists& lists) {
    // A list given as null replaces the old one; only one left out keeps it. Sizes and pictures
    // still follow the old lists until `Measure` runs again.
    firstImages_ = lists.first.value_or(firstImages_);
    headerImages_ = lists.header.value_or(headerImages_);
    itemImages_ = lists.items.value_or(itemImages_);
}

ListMetrics ListPainter::Measure(Size size) {
    // The list's own surface is empty while the list has no size.
    const Surface probe({1, 1});
    const Size icon = ImageListIconSize(itemImages_);
    const auto metrics =
        ListMetrics::From({.size = size,
                           .mode = options_.mode,
                           .hideHeader = options_.hideHeader,
                           .fontHeight = FontHeightOf(probe.Graphics(), font_.Get()),
                           .headerIconHeight = ImageListIconSize(headerImages_).height,
                           .itemIconHeight = icon.height});
    // Set before the line height is measured, as the measuring rectangle is built from it. Kept
    // pictures may have the old height or images, hence the call to `ForgetRows`.
    rowHeight_ = metrics.rowHeight;
    indentWidth_ = icon.width;
    lineHeight_ = MeasureText(probe, L"0", {0, 0, 2 * rowHeight_, rowHeight_}).height;
    ForgetRows();
    return metrics;
}

void ListPainter::ForgetRows() {
    for (RowPicture& picture : pictures_) picture.revision = 0;
}

Rect ListPainter::ReportCell(const ListRow& row, int column, int left, int width) const {
    const Rect cell{left + 1, 1, width - 3, rowHeight_ - 2};
    if (column != 1) return cell;
    // Multiplied in 64 bits, as the indent is the user's number and could overflow an int, then
    // held to one column width either way. With indent 2, icons 16 wide, check boxes and a column
    // of 100, `taken` is 32 + 18 = 50, which leaves a cell at x = 51 that is 47 wide.
    const auto indent = static_cast<int>(
        std::clamp<std::int64_t>(std::int64_t{row.indent} * indentWidth_, -width, width));
    const int taken = indent + (options_.checkBoxes ? kCheckBoxRoom : 0);
    return {cell.x + taken, cell.y, cell.width - taken, cell.height};
}

Rect ListPainter::CheckBoxRect(const ListModel& model, const ListRow& row) const {
    const int width = model.Column(1) ? ColumnEnd(0, model.Column(1)->width) : 0;
    if (!options_.checkBoxes || width == 0) return {};
    const Rect cell = ReportCell(row, 1, 0, width);
    // `ReportCell` has already made room for the box, so it lies just left of the cell: for a cell
    // at x = 51 it starts at 33. In a row 23 high the cell is 21 high, and the box starts at y = 1
    // + 2 = 3.
    return {cell.x - kCheckBoxRoom, ToInt(cell.y + (cell.height - kCheckBoxSide) / 2.0),
            kCheckBoxSide, kCheckBoxSide};
}

RowLook ListPainter::LookOf(const ListRow& row, Rgb themeColour) const {
    // `focusFrame` stays false, as the row alone does not tell who has the focus; the caller sets
    // it. A normal row keeps `kNoColour` as its highlight.
    RowLook look{.textColour = row.textColour, .checked = row.checked};
    if (row.state == ListRowState::Hover) {
        look.highlight = Either(options_.hoverBackgroundColour, MakeArgb(themeColour, kHoverAlpha));
        look.textColour = Either(options_.hoverTextColour, row.textColour);
    } else if (row.state == ListRowState::Selected) {
        look.highlight =
            Either(options_.selectedBackgroundColour, MakeArgb(themeColour, kSelectedAlpha));
        look.textColour = Either(options_.selectedTextColour, row.textColour);
    }
    return look;
}

Surface ListPainter::RenderBackground(Size size) const {
    Surface background(size);
    FillPixels(background.Pixels(), background.Bounds(), options_.backgroundColour);
    const RectF edge = MakeRectF(background.Bounds());
    const BorderStyle border = BorderOfColour(options_.borderColour);
    DrawFrame(background.Graphics(), edge, border);
    if (border > BorderStyle::Dashed) {
        DrawFrame(background.Graphics(), InsetRectF(edge, 1), BorderOfColour(kInnerBorder));
    }
    return background;
}

Surface ListPainter::RenderHeader(const ListModel& model, Size size) {
    Surface header(size);
    if (!header) return header;
    FillGradient(header.Graphics(), MakeRectF(header.Bounds()), kHeaderTop, kHeaderBottom);
    if (model.Columns().IsEmpty()) return header;

    // Images and texts share one surface here, and the text is drawn in its final colour, unlike
    // that of rows.
    const CellTarget target{header, &header, Either(options_.headerTextColour, kDefaultTextColour)};
    ForEachShownColumn(model, [&](int index, int left, int width) {
        const ListColumn& column = model.Columns()[index];
        const Rect cell{left + 1, 1, width - 1, size.height - 3};
        DrawCell(target, cell, column.title, ImageOf(headerImages_, column.image),
                 column.alignment);
        // For a column at 0 that is 50 wide this is x = 49, its last pixel, where `DrawGrid` puts
        // the vertical rule of the rows.
        StrokeRule(header, {cell.Right() - 1, cell.y + 2}, {cell.Right() - 1, cell.Bottom() - 3});
    });
    StrokeRule(header, {0, size.height - 2}, {size.width, size.height - 2});
    return header;
}

const Surface& ListPainter::RenderRow(const ListModel& model, const ListLayout& layout, int row,
                                      const RowLook& look) {
    pictures_.resize(layout.MostVisibleRows());
    // Neighbouring rows take neighbouring places, so rows in view together do not collide. With 10
    // places, row 23 uses place 3, which row 13 had before. The row must be in view, as an empty
    // ring would mean a division by zero.
    RowPicture& picture = pictures_[row % pictures_.size()];
    const Rect place = layout.RowRect(row);
    if (const Size size{place.width, place.height}; picture.pixels.Pixels().size != size) {
        // The new picture has revision 0, which no row has, so it is drawn below.
        picture = {.lettering = Surface(size), .pixels = Surface(size)};
    }
    const ListRow& content = *model.Row(row);
    if (picture.revision != content.revision || picture.look != look) {
        // The look is stored here but the revision is not: `DrawRow` still needs the old one to
        // tell whether the texts must be set again.
        picture.look = look;
        DrawRow(picture, model, content);
    }
    return picture.pixels;
}

void ListPainter::DrawRow(RowPicture& picture, const ListModel& model, const ListRow& row) {
    Surface& pixels = picture.pixels;
    // Fills the whole picture, and so wipes out the images, text and rules of the last drawing.
    DrawHighlight(pixels, picture.look.highlight);

    CellTarget target{.images = pixels, .textColour = GlyphSetter::kInk};
    // Stores the new revision and compares the old one. If they are equal, only the look has
    // changed: `texts` stays null, and the lettering and its ink are used as they are.
    if (std::exchange(picture.revision, row.revision) != row.revision) {
        picture.lettering.Clear();
        target.texts = &picture.lettering;
    }
    if (IsReport()) {
        DrawReportCells(target, model, row);
    } else if (!row.cells.IsEmpty()) {
        DrawCell(target, FirstCell(pixels), row.cells[1].text,
                 ImageOf(itemImages_, row.cells[1].image), model.Columns()[1].alignment);
    }
    // Text covers a small part of a row, which a change of look then has to colour alone.
    if (target.texts) picture.ink = FindInk(picture.lettering.Pixels(), kInkGap);
    // The lettering is set in `kInk` and serves as a mask; the row's real colour comes in only
    // here.
    BlendColourThrough(pixels.Pixels(), picture.ink, picture.lettering.Pixels(),
                       picture.look.textColour);

    DrawGrid(pixels, model);
    if (picture.look.focusFrame) {
        const int width = IsReport() ? model.ColumnsWidth() : pixels.Width();
        DrawFrame(pixels.Graphics(), MakeRectF(0, 0, width, pixels.Height()), BorderStyle::Dashed);
    }
}

Rect ListPainter::FirstCell(const Surface& row) const {
    return IsIcons() ? Rect{1, 1, row.Width() - 2, row.Height() - 2} : row.Bounds();
}

void ListPainter::DrawHighlight(Surface& row, ArgbColour highlight) const {
    // The background is one colour, so one blend serves for every pixel.
    ArgbColour blended = options_.backgroundColour;
    BlendColour({&blended, {1, 1}}, {0, 0, 1, 1}, highlight);
    // In icon mode the highlight leaves a margin of one pixel, which needs the plain background.
    // In other modes `FirstCell` is the whole row.
    if (IsIcons()) FillPixels(row.Pixels(), row.Bounds(), options_.backgroundColour);
    FillPixels(row.Pixels(), FirstCell(row), blended);
}

void ListPainter::DrawReportCells(const CellTarget& target, const ListModel& model,
                                  const ListRow& row) {
    if (const Rect box = CheckBoxRect(model, row); !box.IsEmpty()) {
        const int frameLeft = row.checked ? kCheckedFrame * kCheckBoxSide : 0;
        // The last argument is where the sprite's corner would fall. Moved 34 pixels to the left
        // for a checked row, it brings frame 2 under the box, and the rectangle cuts off the rest.
        BlendPixels(target.images.Pixels(), box, CheckBoxSprite().Pixels(),
                    {box.x - frameLeft, box.y});
    }
    ForEachShownColumn(model, [&](int column, int left, int width) {
        const ListCell& cell = row.cells[column];
        DrawCell(target, ReportCell(row, column, left, width), cell.text,
                 ImageOf(itemImages_, cell.image), model.Columns()[column].alignment);
    });
}

void ListPainter::DrawCell(const CellTarget& target, const Rect& cell, const TextValue& text,
                           const Surface& image, Gdiplus::StringAlignment alignment) {
    // Without a surface for texts this stays empty, so the function returns after the image. Below
    // that return `target.texts` is therefore never null.
    const std::wstring shown = target.texts ? ShownPart(text, cell) : std::wstring();
    // Beside an image only the height of a text matters, and that of one line is known.
    const bool mustMeasure = IsIcons() || shown.find_first_of(L"\r\n") != std::wstring::npos;
    const RectF measured =
        mustMeasure ? MeasureText(target.images, shown, cell) : RectF{.height = lineHeight_};
    const auto arrangement = IsIcons() ? ImageTextArrangement::ImageTopTextBelow
                                       : ImageTextArrangement::ImageLeftTextFill;
    const auto spacing = IsReport() ? kReportSpacing : (IsIcons() ? kIconSpacing : kListSpacing);
    auto places = LayoutImageAndText(image.Image(), arrangement, MakeRectF(cell), measured, spacing)
                      .value_or(ImageTextLayout{});

    const Rect imageRect = Truncated(places.image);
    BlendPixels(target.images.Pixels(), imageRect, image.Pixels(), imageRect.Origin());

    if (!IsReport()) {
        places.text.x -= 2;
        places.text.width = static_cast<float>(cell.width);
    }
    // GDI+ takes a width of 0 for no limit at all.
    if (shown.empty() || places.text.width <= 0) return;
    // Remembered glyphs exist for `kInk` alone. When `Draw` answers false, GDI+ draws the text
    // instead.
    if (target.textColour == GlyphSetter::kInk &&
        glyphs_.Draw(*target.texts, Truncated(places.text), shown, alignment)) {
        return;
    }
    // All columns share one format, so the alignment is set anew before each drawing.
    format_.Alignment(alignment);
    DrawTextWithEffect(target.texts->Graphics(), places.text,
                       {shown, font_.Get(), format_.Handle()}, target.textColour);
}

RectF ListPainter::MeasureText(const Surface& target, const std::wstring& text,
                               const Rect& cell) const {
    // When measuring fails, the answer is an empty rectangle.
    return MeasureCharRange(target.Graphics(), {text, font_.Get(), format_.Handle()},
                            {0, static_cast<int>(text.size())}, MakeRectF(cell))
        .value_or(RectF{});
}

void ListPainter::DrawGrid(Surface& row, const ListModel& model) const {
    const auto shows = [this](GridLines lines) {
        // `Configure` has filled in `gridLines`, so the optional holds a value here.
        return options_.gridLines == lines || options_.gridLines == GridLines::Both;
    };
    if (IsReport() && shows(GridLines::Vertical)) {
        ForEachShownColumn(model, [&](int, int left, int width) {
            BlendColour(row.Pixels(), {left + width - 1, 0, 1, row.Height()}, kRule);
        });
    }
    if (!IsIcons() && shows(GridLines::Horizontal)) {
        // Runs across the whole row, also beyond the last column.
        BlendColour(row.Pixels(), {0, row.Height() - 1, row.Width(), 1}, kRule);
    }
}

}  // namespace limitup

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/framework/drawing/glyph_setter.h"
#include "ui/framework/drawing/surface.h"
#include "ui/framework/drawing/text_format.h"
#include "ui/listview/list_layout.h"
#include "ui/listview/list_model.h"

namespace limitup {

/// All that decides the picture of a row, besides its cells.
struct RowLook {
    ArgbColour highlight = kNoColour;
    ArgbColour textColour = kNoColour;
    bool checked = false;
    bool focusFrame = false;

    friend bool operator==(const RowLook&, const RowLook&) = default;
};

/// Draws the parts of a list view, and keeps the pictures of the rows in view.
///
/// Setting text is by far the dearest step, so a row's text is set once, when the row comes into
/// view. Scrolling then only copies its picture, and a highlight only colours the text again.
class ListPainter {
public:
    void Configure(const ListViewOptions& options);
    /// Gives up the font, the format and the pictures.
    void Release();

    /// With all that the mode implies filled in.
    const ListViewOptions& Options() const { return options_; }
    /// Whether texts are set from remembered glyphs, or all drawn by GDI+.
    bool SetsGlyphs() const { return glyphs_.InUse(); }
    void SetImageLists(const ListImageLists& lists);

    /// Finds the list's metrics, and keeps what it needs of them.
    ListMetrics Measure(Size size);
    /// Within the row's picture; empty when the row shows none.
    Rect CheckBoxRect(const ListModel& model, const ListRow& row) const;
    RowLook LookOf(const ListRow& row, Rgb themeColour) const;

    Surface RenderBackground(Size size) const;
    Surface RenderHeader(const ListModel& model, Size size);
    /// The picture of a row that exists and is in view, background included. It is valid until
    /// the next call.
    const Surface& RenderRow(const ListModel& model, const ListLayout& layout, int row,
                             const RowLook& look);
    /// For a change that the rows' revisions do not show: of the columns or the images. The
    /// pictures keep their memory for the rows that are drawn next.
    void ForgetRows();

private:
    struct RowPicture {
        std::uint64_t revision = 0;  ///< 0 for none: every row has a higher one.
        RowLook look;
        Surface lettering;      ///< The row's texts; only their alpha counts.
        std::vector<Rect> ink;  ///< Where the lettering is not clear.
        Surface pixels;
    };

    /// Where cells go: the images to one surface, and the texts, if they are wanted, to another.
    struct CellTarget {
        Surface& images;
        Surface* texts = nullptr;
        ArgbColour textColour = kNoColour;
    };

    bool IsReport() const { return options_.mode == ListViewMode::Report; }
    bool IsIcons() const { return options_.mode == ListViewMode::Icons; }
    void ReleaseFont() { font_ = {}; }

    // Within a row's picture.
    /// What the highlight covers, which outside a report is the one cell.
    Rect FirstCell(const Surface& row) const;
    Rect ReportCell(const ListRow& row, int column, int left, int width) const;

    void DrawRow(RowPicture& picture, const ListModel& model, const ListRow& row);
    void DrawReportCells(const CellTarget& target, const ListModel& model, const ListRow& row);
    void DrawHighlight(Surface& row, ArgbColour highlight) const;
    void DrawCell(const CellTarget& target, const Rect& cell, const TextValue& text,
                  const Surface& image, Gdiplus::StringAlignment alignment);
    RectF MeasureText(const Surface& target, const std::wstring& text, const Rect& cell) const;
    void DrawGrid(Surface& row, const ListModel& model) const;

    ListViewOptions options_;
    SharedFont font_;
    TextFormat format_;
    GlyphSetter glyphs_;
    HIMAGELIST firstImages_ = nullptr;
    HIMAGELIST headerImages_ = nullptr;
    HIMAGELIST itemImages_ = nullptr;
    float lineHeight_ = 0;  ///< As measured for any text of one line.
    int rowHeight_ = 0;
    int indentWidth_ = 0;
    std::vector<RowPicture> pictures_;  ///< A ring: rows take its places in turn.
};

/// As many whole characters as fit in that many bytes.
TextValue BeginningOf(const TextValue& text, std::size_t bytes);

}  // namespace limitup

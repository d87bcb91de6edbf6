#pragma once

#include <cstdint>
#include <vector>

#include "ui/framework/drawing/image_text_layout.h"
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
    ListPainter() = default;
    explicit ListPainter(const ListViewOptions& options);

    /// With all that the mode implies filled in.
    const ListViewOptions& Options() const { return options_; }
    void ReleaseFont() { font_ = {}; }
    void SetImageLists(const ListImageLists& lists);

    /// Finds the list's metrics, and keeps what it needs of them.
    ListMetrics Measure(GpGraphics* graphics, Size size);
    /// Within the row's picture; empty when the row shows none.
    Rect CheckBoxRect(const ListModel& model, int row) const;
    RowLook LookOf(const ListRow& row, Rgb themeColour) const;

    Surface RenderBackground(Size size) const;
    Surface RenderHeader(const ListModel& model, Size size);
    /// The picture of a row in view, with the list's background in it. Valid until the next call.
    const Surface& RenderRow(const ListModel& model, const ListLayout& layout, int row,
                             const RowLook& look);
    /// For a change that the rows' revisions do not show: of the columns or the images.
    void ForgetRows() { pictures_.clear(); }

private:
    struct RowPicture {
        std::uint64_t revision = 0;
        RowLook look;
        Surface lettering;  ///< The row's texts; only their alpha counts.
        Surface pixels;
    };

    /// Where cells go: the images to one surface, and the texts, if they are wanted, to another.
    struct CellTarget {
        Surface& images;
        Surface* texts = nullptr;
        ArgbColour textColour = kNoColour;
    };

    bool IsReport() const { return options_.mode == ListViewMode::Report; }
    Rect ReportCell(const ListRow& row, int column, int left, int width) const;
    void DrawRow(RowPicture& picture, const ListModel& model, const ListRow& row);
    void DrawReportCells(const CellTarget& target, const ListModel& model, const ListRow& row);
    void DrawFirstCell(const CellTarget& target, const ListModel& model, const ListRow& row);
    void DrawCell(const CellTarget& target, const Rect& cell, const TextValue& text,
                  const Surface& image, Gdiplus::StringAlignment alignment);
    RectF MeasureText(GpGraphics* graphics, const std::wstring& text, const Rect& cell) const;
    void DrawGrid(Surface& target, const ListModel& model) const;

    ListViewOptions options_;
    SharedFont font_;
    TextFormat format_;
    ListImageLists imageLists_{nullptr, nullptr, nullptr};
    float lineHeight_ = 0;  ///< As measured for any text of one line.
    int rowHeight_ = 0;
    int indentWidth_ = 0;
    std::vector<RowPicture> pictures_;  ///< A ring: rows take its places in turn.
};

/// As many whole characters as fit in that many bytes.
TextValue BeginningOf(const TextValue& text, std::size_t bytes);

}  // namespace limitup

#pragma once

#include <memory>
#include <vector>

#include "runtime/text_operations.h"
#include "support/host_fixture.h"
#include "ui/listview/image_list.h"
#include "ui/listview/list_view.h"

namespace limitup {

/// An image list of plain squares, one for each colour, that ends with its scope.
class Swatches : public ImageList {
public:
    Swatches(int side, std::initializer_list<ArgbColour> colours) {
        Create(side, side);
        for (const ArgbColour colour : colours) Add(Square(side, colour).Get());
    }
    ~Swatches() { Destroy(); }

    static OwnedGdiBitmap Square(int side, ArgbColour colour) {
        const std::vector<ArgbColour> pixels(std::size_t{1} * side * side, colour);
        return OwnedGdiBitmap(CreateBitmap(side, side, 1, 32, pixels.data()));
    }
};

class ListTest : public HostTest {
protected:
    static constexpr Rect kBounds{20, 30, 304, 204};

    /// A list of three columns of 80 pixels, whose cells name their row and column.
    void Make(int rows, const ListViewOptions& options = {}) {
        if (!window) Open();
        list.Create(window, MakeRectF(kBounds), options);
        for (int column = 1; column <= 3; ++column) {
            list.InsertColumn({.title = "列"_t + ToText(column), .width = 80});
        }
        Append(rows);
        list.Render();
        Pump();
    }

    void Append(int rows) {
        const TextValue label = "行"_t;
        for (int i = 0; i < rows; ++i) {
            const int row = list.InsertRow({.text = label + ToText(list.RowCount() + 1)});
            list.SetCellText(row, 2, ToText(row * 7), Redraw::No);
        }
    }

    /// In the window's coordinates, like the next.
    Rect Place(int row) const {
        const Rect place = list.Layout().RowRect(row);
        return {place.x + list.Left(), place.y + list.Top(), place.width, place.height};
    }
    Point On(int row, int x = 40) const { return {Place(row).x + x, Place(row).y + 8}; }
    int RowHeight() const { return Place(1).height; }

    std::vector<int> LitRows() const {
        std::vector<int> rows;
        for (int row = 1; row <= list.RowCount(); ++row) {
            if (list.IsRowSelected(row)) rows.push_back(row);
        }
        return rows;
    }

    /// Whether the window shows what drawing everything afresh would.
    bool IsUpToDate() {
        Pump();
        const auto shown = Pixels(kBounds);
        list.Render();
        return shown == Pixels(kBounds);
    }

    ListView list;
};

}  // namespace limitup

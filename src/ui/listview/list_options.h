#pragma once

#include <functional>
#include <optional>

#include "ui/framework/control_base.h"
#include "ui/framework/ui_module.h"

namespace limitup {

/// In place of an index into an image list.
inline constexpr int kNoImage = -1;

enum class ListViewMode {
    Report = 0,  ///< A header, and a cell for each column.
    Icons = 1,   ///< A grid of first cells, each with its image above its text.
    List = 2,    ///< The first cell alone, as wide as the view.
};

enum class GridLines { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

enum class ListRowState { Normal = 0, Hover = 1, Selected = 4 };

struct ListViewOptions {
    ListViewMode mode = ListViewMode::Report;
    bool hideHeader = false;             ///< Only a report has a header to hide.
    std::optional<GridLines> gridLines;  ///< Both in a report, else none.
    bool singleSelection = true;
    bool checkBoxes = false;  ///< In a report only.
    ArgbColour textColour = kDefaultTextColour;
    ArgbColour hoverTextColour = kNoColour;           ///< None keeps the row's own.
    ArgbColour selectedTextColour = kNoColour;        ///< None keeps the row's own.
    ArgbColour hoverBackgroundColour = kNoColour;     ///< None takes the host's theme colour.
    ArgbColour selectedBackgroundColour = kNoColour;  ///< None takes the host's theme colour.
    ArgbColour backgroundColour = MakeArgb(kWhite, 210);
    ArgbColour headerTextColour = kNoColour;  ///< None is the default text colour.
    FontChoice font;
    ArgbColour borderColour = MakeArgb(kBlack, 80);  ///< Or the number of a `BorderStyle`.
    bool visible = true;
};

/// The lists stay their owner's. Those left out stay as they are.
struct ListImageLists {
    std::optional<HIMAGELIST> first;  ///< Only kept.
    std::optional<HIMAGELIST> header;
    std::optional<HIMAGELIST> items;
};

struct ListColumnOptions {
    int index = 0;  ///< 0 appends.
    TextValue title;
    int width = 50;  ///< Pixels. 0 hides the column.
    /// Ignored for the column that is added to a list without any.
    Gdiplus::StringAlignment alignment = Gdiplus::StringAlignmentNear;
    int image = kNoImage;
};

struct ListRowOptions {
    std::optional<int> index;  ///< Appends unless given.
    TextValue text;            ///< Of the first cell, like the image.
    int image = kNoImage;
    int itemData = 0;
    int indent = 0;                        ///< In widths of an item image.
    std::optional<ArgbColour> textColour;  ///< The list's unless given.
    Redraw redraw = Redraw::No;
};

struct ListSearch {
    static constexpr int kEveryColumn = -1;

    int start = 1;
    /// The whole cell, byte for byte; or else any part of it, in either case.
    bool exact = true;
    int column = 1;  ///< Outside a report, every column means the first.
};

/// What the user did to a row.
struct ListEvent {
    ControlHandle parent = ControlHandle::None;  ///< The list's; none at the top level.
    ControlHandle handle = ControlHandle::None;  ///< The list.
    int row = 0;
    int value = 0;  ///< For a check box, 1 when it is now checked.
};

using ListRoutine = std::function<void(const ListEvent&)>;

/// What a list sends to itself when it has changed.
struct ListViewMessage {
    enum : UINT {
        RowsChanged = 0x1006,        ///< wParam: a `RowChange`; lParam: the row.
        RowsCleared = 0x1009,        ///< After `ClearRows`.
        ScrollTo = 0x1013,           ///< lParam: the vertical position.
        UpdateVerticalBar = 0x1014,  ///< wParam: 1 when it was posted.
        ColumnsChanged = 0x101A,     ///< lParam: 1 when the rows are affected too.
    };
};

enum class RowChange : WPARAM { Content = 0, Inserted = 1, Removed = 2 };

}  // namespace limitup

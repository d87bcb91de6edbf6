/*
 * Builds a plain system list view inside its own popup frame, shaped after a given `ListView`, so
 * that both can be timed on like work. The constructor takes size, font, row height and column
 * widths from the model once, and later changes to the model are not followed. The other methods
 * turn into messages to the control, and those that change it leave the painting to whoever runs
 * the message loop next.
 */
#include "system_list.h"

#include "ui/framework/drawing/fonts.h"
#include "ui/host/popup_window.h"

namespace limitup {

SystemList::SystemList(const ListView& model) {
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&classes);
    frame_ = CreatePopupWindow(
        nullptr, {.x = 0, .y = 0, .width = model.Width(), .height = model.Height(), .show = true});
    list_ = CreateWindowExW(0, WC_LISTVIEWW, L"",
                            WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_NOCOLUMNHEADER, 0, 0,
                            model.Width(), model.Height(), Window(), nullptr, nullptr, nullptr);
    SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                 LVS_EX_DOUBLEBUFFER | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);

    GpFont* font = UiModule::DefaultFont().Get();
    // A negative height asks GDI for the height of the characters rather than of the whole line
    // cell.
    LOGFONTW face{.lfHeight = -ToInt(FontSizeOf(font)), .lfCharSet = DEFAULT_CHARSET};
    // One place is left for the terminating zero, which the initialised structure already holds.
    TextToUtf16(FontFamilyName(font)).copy(face.lfFaceName, LF_FACESIZE - 1);
    // WM_SETFONT only lends the font, so it must outlive the control; `font_` is declared before
    // `frame_` and is destroyed after it.
    font_.Reset(CreateFontIndirectW(&face));
    Send(WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()));

    // The control makes a row one pixel higher than its images.
    rowImages_.Create(1, model.Layout().RowRect(1).height - 1);
    Send(LVM_SETIMAGELIST, LVSIL_SMALL, rowImages_.Handle());
    // Column 1 of the model has no counterpart here.
    for (int column = 2; column <= model.ColumnCount(); ++column) {
        const LVCOLUMNW format{.mask = LVCF_FMT | LVCF_WIDTH,
                               .fmt = LVCFMT_CENTER,
                               .cx = model.ColumnWidth(column) - 1};
        Send(LVM_INSERTCOLUMNW, column, &format);
    }
}

int SystemList::RowHeight() const {
    // The control reads from `left` which part is wanted, then overwrites the rectangle. Row 0
    // must exist, so fill the list first.
    RECT row{.left = LVIR_BOUNDS};
    Send(LVM_GETITEMRECT, 0, &row);
    return row.bottom - row.top;
}

int SystemList::TopRow() const {
    return static_cast<int>(Send(LVM_GETTOPINDEX)) + 1;
}

void SystemList::Fill(std::vector<Row>& rows) const {
    Send(WM_SETREDRAW, FALSE);
    Send(LVM_DELETEALLITEMS);
    LVITEMW item{.mask = LVIF_TEXT};
    for (Row& row : rows) {
        // The first cell inserts the row and the others fill it in: for the third row, cell 0
        // inserts item 2 and cell 1 sets its subitem 1.
        item.iSubItem = 0;
        for (std::wstring& cell : row) {
            item.pszText = cell.data();
            Send(item.iSubItem == 0 ? LVM_INSERTITEMW : LVM_SETITEMW, 0, &item);
            ++item.iSubItem;
        }
        ++item.iItem;
    }
    Send(WM_SETREDRAW, TRUE);
    // Ours goes back to the top too.
    Send(LVM_ENSUREVISIBLE, 0);
    InvalidateRect(list_, nullptr, FALSE);
}

void SystemList::Wheel(int delta) const {
    Send(WM_MOUSEWHEEL, MAKEWPARAM(0, delta));
}

void SystemList::RedrawRows(int first, int last) const {
    // `Send` takes a pointer as its last argument, and here that argument is a plain row index.
    SendMessageW(list_, LVM_REDRAWITEMS, first, last);
}

LRESULT SystemList::Send(UINT message, WPARAM wParam, const void* data) const {
    return SendMessageW(list_, message, wParam, reinterpret_cast<LPARAM>(data));
}

}  // namespace limitup

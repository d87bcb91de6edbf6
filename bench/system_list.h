#pragma once

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "app/limit_up_record.h"
#include "runtime/system_handles.h"
#include "ui/listview/image_list.h"
#include "ui/listview/list_view.h"

namespace limitup {

/// The system's own list control, double-buffered, with the size, font, row height and columns of
/// one of ours: what ours is measured against.
class SystemList {
public:
    using Row = std::array<std::wstring, std::tuple_size_v<LimitUpRow>>;

    explicit SystemList(const ListView& model);

    HWND Window() const { return frame_.Get(); }
    int RowHeight() const;
    /// Counted from 1.
    int TopRow() const;

    // Each leaves its painting to the message loop.
    void Fill(std::vector<Row>& rows) const;
    void Wheel(int delta) const;
    /// Counted from 0.
    void RedrawRows(int first, int last) const;

private:
    LRESULT Send(UINT message, WPARAM wParam = 0, const void* data = nullptr) const;

    OwnedGdiFont font_;
    ImageList rowImages_;
    OwnedWindow frame_;
    HWND list_ = nullptr;
};

}  // namespace limitup

#pragma once

#include <vector>

#include "app/limit_up_record.h"
#include "ui/listview/image_list.h"
#include "ui/listview/list_view.h"

namespace limitup {

/// The table of stocks. Its header is hidden, because the captions are part of the window's skin.
///
/// Like every control's, its operations call outwards, and stop once the list is gone.
class ResultList : public ListView {
public:
    ~ResultList() override {
        EndLife();
        rowImages_.Destroy();
    }
    /// In the main window's client coordinates.
    static constexpr RectF kBounds{10, 80, 1005, 554};

    void Create(HWND window);
    /// Replaces all rows, and scrolls to the top.
    void ShowRows(std::vector<LimitUpRow> rows);

    LRESULT HandleMessage(const Event& event) override;

private:
    /// No row shows an image: the size of these only makes the rows 25 pixels high.
    ImageList rowImages_;
};

}  // namespace limitup

#pragma once

#include <array>

#include "ui/controls/combo_box.h"
#include "ui/controls/edit/edit_box.h"
#include "ui/controls/image_button.h"
#include "ui/controls/menu/popup_menu.h"
#include "ui/controls/month_calendar.h"
#include "ui/host/host_window.h"
#include "ui/listview/image_list.h"
#include "ui/listview/list_view.h"

namespace limitup {

/// One window with every control of the library: an example of its use, and a place to try it.
class Gallery {
public:
    static constexpr Size kSize{900, 700};

    /// Adopts the window, fills it and shows it. Whatever the user does is told in a line at the
    /// bottom.
    void Build(HWND window);

private:
    void AddLabels(HWND window);
    void AddPictures(HWND window);
    void AddEditBoxes(HWND window);
    void AddChoosers(HWND window);
    void AddMenu(HWND window);
    void AddLists(HWND window);
    void Say(const TextValue& news);

    HostWindow host_;
    bool green_ = false;
    Label status_;
    std::array<Label, 4> labels_;
    std::array<PictureBox, 4> pictures_;
    std::array<EditBox, 5> lines_;
    std::array<EditBox, 2> pages_;
    std::array<ComboBox, 2> combos_;
    MonthCalendar calendar_;
    ImageButton fadeButton_;
    ImageButton menuButton_;
    PopupMenu menu_;
    PopupMenu sortMenu_;
    ImageList icons_;
    std::array<ListView, 3> lists_;
};

}  // namespace limitup

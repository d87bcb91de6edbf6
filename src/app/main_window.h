#pragma once

#include <array>

#include "app/result_list.h"
#include "runtime/date_time.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/edit/edit_box.h"
#include "ui/controls/image_button.h"
#include "ui/controls/month_calendar.h"
#include "ui/host/host_window.h"

namespace limitup {

/// The date as the date box shows it and the service takes it: "20240305".
TextValue FormatDateText(DateTimeValue date);

/// What the program's one window holds and does. The window itself is the runtime's, and this
/// object must outlive it.
class MainWindow {
public:
    static constexpr Size kSize{1024, 640};

    /// Adopts the window, builds its controls and shows it.
    void OnCreated(HWND window);
    bool CanClose() const { return true; }

    /// Replaces the list's rows by the stocks of the date in the date box, or empties it and says
    /// why. The window may be closed while this waits, and no second request starts meanwhile.
    void FetchLimitUpList();

private:
    void CreatePoolSelector(HWND window);
    void CreateDateBox(HWND window);
    void CreateSearchButton(HWND window);
    void CreateCalendar(HWND window);

    void OnPoolSelected(int index);
    void OnSearchClicked();
    void OnDateFocus();
    void OnDateBlur();
    void OnDateKeyUp(WPARAM key);
    void OnDateTextChanged() {}
    void OnDatePicked();

    ResultList list_;
    MonthCalendar calendar_;
    ImageButton search_;
    PictureBox dateCaption_;
    EditBox dateBox_;
    ComboBox poolSelector_;
    HostWindow host_;  ///< Last, so that it goes first and takes the controls with it.

    std::array<ControlHandle, 2> focusList_{};
    bool fetching_ = false;
};

}  // namespace limitup

#include "app/main_window.h"

#include <utility>

#include "app/limit_up_request.h"
#include "resources/pictures.h"
#include "runtime/text_operations.h"

namespace limitup {
namespace {

/// The one entry of the pool selector that has a list behind it.
constexpr int kLimitUpPool = 2;
constexpr ArgbColour kDateColour = MakeArgb(0x808080);

TextValue TwoDigits(int number) {
    return (number < 10 ? "0"_t : TextValue()) + ToText(number);
}

}  // namespace

TextValue FormatDateText(DateTimeValue date) {
    return ToText(YearOf(date)) + TwoDigits(MonthOf(date)) + TwoDigits(DayOf(date));
}

void MainWindow::OnCreated(HWND window) {
    host_.Attach(window, {.image = pictures::kSkin,
                          .caption = CaptionFlags::Close,
                          .resizable = false,
                          .edgeGlow = false,
                          .blurBehind = false});
    CreatePoolSelector(window);
    CreateDateBox(window);
    dateCaption_.Create(window, {200, 13, 133, 22}, pictures::kDateCaption);
    CreateSearchButton(window);
    CreateCalendar(window);
    list_.Create(window);
    dateBox_.SetZOrder(ZOrder::Top);
    poolSelector_.SetZOrder(ZOrder::Top);

    host_.Show(WindowAnimation::Centre);
    host_.SetCloseAnimation(WindowAnimation::Centre);
}

void MainWindow::CreatePoolSelector(HWND window) {
    poolSelector_.Create(window, {40, 12, 100, 24},
                         {.items = {"选择澜钧集"_t, "涨停股池"_t, "强势股池"_t, "次新股池"_t,
                                    "炸板股池"_t, "跌停股池"_t}});
    poolSelector_.SetOnSelect([this](int index) { OnPoolSelected(index); });
}

void MainWindow::CreateDateBox(HWND window) {
    focusList_.front() = dateBox_.Create(window, {245, 14, 90, 21},
                                         {.text = FormatDateText(CurrentTime()),
                                          .textColour = kDateColour,
                                          .backgroundColour = MakeArgb(kBlack, 20),
                                          .inputMode = EditInputMode::ReadOnly,
                                          .border = BorderStyle::None});
    dateBox_.SetOnChange([this](ControlHandle, ControlHandle) { OnDateTextChanged(); });
    dateBox_.BindEvent(WM_KEYUP, [this](const Event& event) { OnDateKeyUp(event.wParam); });
    dateBox_.BindEvent(ControlMessage::FocusIn, [this](const Event&) { OnDateFocus(); });
    dateBox_.BindEvent(ControlMessage::FocusOut, [this](const Event&) { OnDateBlur(); });
}

void MainWindow::CreateSearchButton(HWND window) {
    search_.Create(window, {353, 13, 77, 23});
    search_.SetSkin({.normal = pictures::kSearchButton,
                     .hover = pictures::kSearchButtonHot,
                     .pressed = pictures::kSearchButtonHot});
    search_.BindEvent(ControlMessage::Click, [this](const Event&) { OnSearchClicked(); });
}

void MainWindow::CreateCalendar(HWND window) {
    calendar_.Create(window, {242, 35, 230, 170});
    calendar_.Visible(false);
    calendar_.BindEvent(WM_LBUTTONDOWN, [this](const Event&) { OnDatePicked(); });
}

void MainWindow::OnPoolSelected(int index) {
    if (index == kLimitUpPool) FetchLimitUpList();
}

void MainWindow::OnSearchClicked() {
    OnPoolSelected(poolSelector_.CurrentIndex());
}

void MainWindow::OnDateFocus() {
    dateBox_.Text({});
    calendar_.TransitionStyle(TransitionKind::SlideFromTop);
    calendar_.Visible(true);
    calendar_.SetZOrder(ZOrder::Top);
}

// A press on the calendar takes the focus first, so this hides it before it picks its day.
void MainWindow::OnDateBlur() {
    if (dateBox_.Text().IsEmpty()) calendar_.Visible(false);
}

void MainWindow::OnDateKeyUp(WPARAM key) {
    // No control is entered after the date box, so the host's own order of Tab stands.
    if (key == VK_TAB) host_.FocusControl(focusList_.back());
}

void MainWindow::OnDatePicked() {
    dateBox_.Text(FormatDateText(calendar_.SelectedDate()));
}

void MainWindow::FetchLimitUpList() {
    if (std::exchange(fetching_, true)) return;
    LimitUpResult result = FetchLimitUpRows(LoadSettings(), dateBox_.Text());
    if (list_.IsCreated()) {
        list_.ShowRows(std::move(result.rows));
        if (result.Failed()) {
            MessageBoxW(host_.WindowHandle(), TextToUtf16(result.failure).c_str(), L"错误",
                        MB_ICONERROR);
        }
    }
    fetching_ = false;
}

}  // namespace limitup

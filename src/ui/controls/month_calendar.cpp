#include "ui/controls/month_calendar.h"

#include <algorithm>

#include "resources/pictures.h"
#include "runtime/text_operations.h"
#include "ui/controls/combo_skin.h"
#include "ui/framework/drawing/images.h"
#include "ui/framework/drawing/shapes.h"
#include "ui/framework/drawing/text_drawing.h"
#include "ui/framework/paint_pass.h"
#include "ui/framework/ui_module.h"

namespace limitup {
namespace {

constexpr int kHeaderRow = -1;
constexpr int kWeekdayRow = 0;
constexpr int kRowsAboveWeeks = 2;

constexpr int kInitialRepeatInterval = 300;
constexpr int kDefaultRepeatInterval = 200;

constexpr RectF kFrameCentre{5, 5, 3, 4};
constexpr float kHighlightCorner = 2;
constexpr ArgbColour kHoverColour = MakeArgb(RgbColour(170, 214, 247));
constexpr ArgbColour kSelectedColour = MakeArgb(RgbColour(68, 146, 190));
constexpr ArgbColour kWeekdayColour = kSelectedColour;
constexpr ArgbColour kWeekendColour = MakeArgb(RgbColour(255, 0, 0));
constexpr ArgbColour kNeighbourColour = MakeArgb(RgbColour(128, 128, 128), 160);

constexpr const char* kWeekdayNames[] = {"周日", "周一", "周二", "周三", "周四", "周五", "周六"};

bool IsWeekend(int column) {
    return column == 1 || column == std::ssize(kWeekdayNames);
}

struct Arrows {
    explicit Arrows(ByteView picture) : forward(ImageFromBytes(picture)), back(forward) {
        // Its pixels in reverse are the picture turned by half a circle.
        const PixelView pixels = back.Pixels();
        std::reverse(pixels.data, pixels.Address(0, back.Height()));
    }

    Surface forward;
    Surface back;
};

const Surface& ArrowFor(DateUnit unit, int amount) {
    static const Arrows year =
        LiveObject::Permanent([] { return Arrows(pictures::kCalendarYearArrow); });
    static const Arrows month =
        LiveObject::Permanent([] { return Arrows(pictures::kCalendarMonthArrow); });
    const Arrows& arrows = unit == DateUnit::Year ? year : month;
    return amount > 0 ? arrows.forward : arrows.back;
}

}  // namespace

ControlHandle MonthCalendar::Create(ControlParent parent, const RectF& bounds,
                                    const MonthCalendarOptions& options) {
    if (IsCreated()) return Handle();
    constexpr MonthCalendarOptions kDefaults;
    date_ = options.date.value_or(CurrentTime());
    cellSize_ = {options.cellWidth > 0 ? options.cellWidth : kDefaults.cellWidth,
                 options.cellHeight > 0 ? options.cellHeight : kDefaults.cellHeight};
    format_.Create(Gdiplus::StringFormatFlagsNoWrap);
    format_.Alignment(Gdiplus::StringAlignmentCenter);
    GdipSetStringFormatLineAlign(format_.Handle(), Gdiplus::StringAlignmentCenter);
    hover_ = {};
    pressedColumn_ = 0;
    step_.reset();
    repeatInterval_ = kInitialRepeatInterval;
    return ControlBase::Create(parent, bounds, ControlType::MonthCalendar, {.visible = true});
}

DateTimeValue MonthCalendar::SelectedDate() const {
    return MakeDateTime(YearOf(date_), MonthOf(date_), DayOf(date_));
}

int MonthCalendar::SetRepeatInterval(int milliseconds) {
    return repeatInterval_ = milliseconds != 0 ? milliseconds : kDefaultRepeatInterval;
}

void MonthCalendar::FillDayGrid() {
    const DateTimeValue first = MakeDateTime(YearOf(date_), MonthOf(date_), 1);
    const int length = DaysInMonth(YearOf(date_), MonthOf(date_));
    const int previousLength = DayOf(AddToTime(first, DateUnit::Day, -1));
    int number = 1 - (DayOfWeek(first) - 1);
    for (Day& day : days_) {
        if (number < 1) {
            day = {.number = previousLength + number};
        } else if (number > length) {
            day = {.number = number - length};
        } else {
            day = {.number = number, .inMonth = true};
        }
        ++number;
    }
}

std::optional<MonthCalendar::Step> MonthCalendar::StepOfColumn(int column) {
    switch (column) {
        case 1:
            return Step{DateUnit::Year, -1};
        case 2:
            return Step{DateUnit::Month, -1};
        case kColumns - 1:
            return Step{DateUnit::Month, +1};
        case kColumns:
            return Step{DateUnit::Year, +1};
        default:
            return std::nullopt;
    }
}

bool MonthCalendar::IsInWeeks(Cell cell) {
    return cell.column >= 1 && cell.column <= kColumns && cell.row >= 1 && cell.row <= kWeeks;
}

MonthCalendar::Cell MonthCalendar::CellAt(Point point) const {
    return {(point.x - Left()) / cellSize_.width + 1,
            (point.y - Top()) / cellSize_.height + kHeaderRow};
}

RectF MonthCalendar::CellRect(Cell cell) const {
    const auto [width, height] = cellSize_;
    return MakeRectF((cell.column - 1) * width, (cell.row - kHeaderRow) * height, width, height);
}

LRESULT MonthCalendar::HandleMessage(const Event& event) {
    switch (event.message) {
        case WM_DESTROY:
            ReleaseHeader();
            format_.Delete();
            break;
        case WM_PAINT:
            FillDayGrid();
            Paint(hover_, pressedColumn_);
            break;
        case WM_MOUSEMOVE:
            OnMouseMove(event.Position());
            break;
        case ControlMessage::MouseLeave:
            hover_ = {};
            Paint();
            break;
        case WM_LBUTTONDOWN:
            OnPress(event.Position());
            break;
        case WM_LBUTTONUP:
        case ControlMessage::FocusOut:  // A window that is deactivated never sees the release.
            ReleaseHeader();
            break;
        case WM_TIMER:
            TakeStep();
            break;
    }
    return kUnhandled;
}

void MonthCalendar::OnMouseMove(Point point) {
    const Cell cell = CellAt(point);
    if (cell == hover_) return;
    hover_ = IsInWeeks(cell) ? cell : Cell{};
    Paint(hover_, pressedColumn_);
}

void MonthCalendar::OnPress(Point point) {
    const Cell cell = CellAt(point);
    if (cell.row == kHeaderRow && cell.column <= kColumns) {
        PressHeader(cell.column);
    } else if (IsInWeeks(cell) && DayAt(cell).inMonth) {
        SelectDay(DayAt(cell).number);
    }
}

void MonthCalendar::PressHeader(int column) {
    const ControlHandle self = Handle();
    pressedColumn_ = column;
    step_ = StepOfColumn(column);
    if (step_) StartTimer(repeatTimer_, repeatInterval_);
    Paint(hover_, pressedColumn_);
    SendEventTo(self, WM_TIMER);
}

void MonthCalendar::ReleaseHeader() {
    repeatTimer_.Stop();
    pressedColumn_ = 0;
}

void MonthCalendar::TakeStep() {
    if (!step_) return;
    const ControlHandle self = Handle();
    const auto [unit, amount] = *step_;
    date_ = AddToTime(date_, unit, amount);
    Render();
    if (IsLive(self)) CallByAddress(onNavigate_, self, unit, amount);
}

void MonthCalendar::SelectDay(int day) {
    if (day == DayOf(date_)) return;
    const ControlHandle self = Handle();
    date_ = AddToTime(date_, DateUnit::Day, day - DayOf(date_));
    Render();
    if (IsLive(self)) CallByAddress(onDayClick_, self, day);
}

void MonthCalendar::Paint(Cell hover, int pressedColumn) {
    const auto paint = BeginControlPaint(Handle(), {.commit = true});
    if (!paint) return;
    const RectF frame =
        MakeRectF(0, 0, kColumns * cellSize_.width, (kRowsAboveWeeks + kWeeks) * cellSize_.height);
    DrawComboFrame(paint->graphics, frame, ComboLook::Hot, {.centre = kFrameCentre});
    PaintHeader(paint->graphics, pressedColumn);
    PaintWeekdays(paint->graphics);
    for (int row = 1; row <= kWeeks; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            const Cell cell{column, row};
            PaintDay(paint->graphics, cell, cell == hover);
        }
    }
    EndControlPaint(*paint);
}

void MonthCalendar::PaintHeader(GpGraphics* graphics, int pressedColumn) const {
    PaintText(graphics, MakeRectF(0, 0, kColumns * cellSize_.width, cellSize_.height),
              ToText(YearOf(date_)) + "年"_t + ToText(MonthOf(date_)) + "月"_t, MakeArgb(kBlack));
    for (int column = 1; column <= kColumns; ++column) {
        const auto step = StepOfColumn(column);
        if (!step) continue;
        const float shift = column == pressedColumn ? 1 : 0;
        DrawImageAt(graphics, ArrowFor(step->unit, step->amount).Image(),
                    AdjustRectF(CellRect({column, kHeaderRow}), shift, shift),
                    ImagePlacement::Centred);
    }
}

void MonthCalendar::PaintWeekdays(GpGraphics* graphics) const {
    for (int column = 1; column <= kColumns; ++column) {
        PaintText(graphics, CellRect({column, kWeekdayRow}),
                  TextValue::FromUtf8(kWeekdayNames[column - 1]),
                  IsWeekend(column) ? kWeekendColour : kWeekdayColour);
    }
}

void MonthCalendar::PaintDay(GpGraphics* graphics, Cell cell, bool hovered) const {
    const Day& day = DayAt(cell);
    const RectF rect = CellRect(cell);
    const auto write = [&](ArgbColour colour) {
        PaintText(graphics, rect, ToText(day.number), colour);
    };
    const auto highlight = [&](ArgbColour fill) {
        FillRoundRect(graphics, InsetRectF(rect, 1), kHighlightCorner, fill);
        write(MakeArgb(kWhite));
    };

    if (!day.inMonth) {
        write(kNeighbourColour);
        return;
    }
    if (hovered) highlight(kHoverColour);
    if (day.number == DayOf(date_)) {
        highlight(kSelectedColour);
    } else {
        write(IsWeekend(cell.column) ? kWeekendColour : MakeArgb(kBlack));
    }
}

void MonthCalendar::PaintText(GpGraphics* graphics, const RectF& rect, const TextValue& text,
                              ArgbColour colour) const {
    DrawTextWithEffect(graphics, rect,
                       {TextToUtf16(text), UiModule::DefaultFont().Get(), format_.Handle()},
                       colour);
}

}  // namespace limitup

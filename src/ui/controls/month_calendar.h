#pragma once

#include <array>
#include <functional>
#include <optional>
#include <utility>

#include "runtime/date_time.h"
#include "ui/framework/control_base.h"
#include "ui/framework/drawing/text_format.h"

namespace limitup {

struct MonthCalendarOptions {
    std::optional<DateTimeValue> date;  ///< Now, unless given.
    // In pixels; 0 or less means the default.
    int cellWidth = 30;
    int cellHeight = 20;
};

/// One month, in which the user picks a day. It draws seven by eight cells from its top-left
/// corner: a header whose outer buttons step by a year or a month, the weekdays from Sunday, and
/// six weeks.
///
/// A routine bound to WM_LBUTTONDOWN sees the date that the press has chosen.
class MonthCalendar : public ControlBase {
public:
    ~MonthCalendar() override { EndLife(); }
    /// Follows each step of a header button: a year or a month, by +1 or -1.
    using NavigateRoutine = std::function<void(ControlHandle, DateUnit unit, int amount)>;
    /// Follows a press that selected another day of the month.
    using DayClickRoutine = std::function<void(ControlHandle, int day)>;

    /// A place in the six weeks, counted from 1. (0, 0) is none.
    struct Cell {
        int column = 0;
        int row = 0;

        friend bool operator==(const Cell&, const Cell&) = default;
    };

    ControlHandle Create(ControlParent parent, const RectF& bounds,
                         const MonthCalendarOptions& options = {});

    /// At midnight.
    DateTimeValue SelectedDate() const;

    const NavigateRoutine& SetOnNavigate(NavigateRoutine routine) {
        return onNavigate_ = std::move(routine);
    }
    const DayClickRoutine& SetOnDayClick(DayClickRoutine routine) {
        return onDayClick_ = std::move(routine);
    }
    /// The time between the steps of a held button: 300 ms after `Create`, and 200 ms for 0.
    /// Answers what it has stored.
    int SetRepeatInterval(int milliseconds);

    /// Lays the selected date's month out over the six weeks.
    void FillDayGrid();
    /// `pressedColumn` is that of the header button that looks pressed, or 0.
    void Paint(Cell hover = {0, 0}, int pressedColumn = 0);
    LRESULT HandleMessage(const Event& event) override;

private:
    static constexpr int kColumns = 7;
    static constexpr int kWeeks = 6;

    struct Day {
        int number = 0;
        bool inMonth = false;
    };

    struct Step {
        DateUnit unit;
        int amount;
    };

    static std::optional<Step> StepOfColumn(int column);
    static bool IsInWeeks(Cell cell);
    const Day& DayAt(Cell cell) const { return days_[(cell.row - 1) * kColumns + cell.column - 1]; }

    // Here the weekday names are row 0, and the header is row -1.
    /// `point` is in the host window's client coordinates.
    Cell CellAt(Point point) const;
    /// In the surface's coordinates.
    RectF CellRect(Cell cell) const;

    void OnMouseMove(Point point);
    void OnPress(Point point);
    void PressHeader(int column);
    void ReleaseHeader();
    void TakeStep();
    void SelectDay(int day);

    void PaintHeader(GpGraphics* graphics, int pressedColumn) const;
    void PaintWeekdays(GpGraphics* graphics) const;
    void PaintDay(GpGraphics* graphics, Cell cell, bool hovered) const;
    void PaintText(GpGraphics* graphics, const RectF& rect, const TextValue& text,
                   ArgbColour colour) const;

    DateTimeValue date_;
    std::array<Day, kColumns * kWeeks> days_;
    Size cellSize_;
    TextFormat format_;
    Cell hover_;
    int pressedColumn_ = 0;
    std::optional<Step> step_;
    int repeatInterval_ = 0;
    WindowTimer repeatTimer_;
    NavigateRoutine onNavigate_;
    DayClickRoutine onDayClick_;
};

}  // namespace limitup

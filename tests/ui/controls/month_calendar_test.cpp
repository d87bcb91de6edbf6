#include "ui/controls/month_calendar.h"

#include <memory>

#include "support/host_fixture.h"

namespace limitup {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr RectF kBounds{20, 30, 230, 170};
constexpr int kHeader = -1;
constexpr int kWeekdays = 0;
constexpr std::uint32_t kSelected = 0xFF4492BE;
constexpr std::uint32_t kHovered = 0xFFAAD6F7;

/// Inside a cell of the default size, beside its text.
Point Spot(int column, int row) {
    return {20 + (column - 1) * 30 + 4, 30 + (row + 1) * 20 + 10};
}

class MonthCalendarTest : public HostTest {
protected:
    MonthCalendarTest() { Open(); }

    void Show(DateTimeValue date) {
        calendar.Destroy();
        calendar.Create(window, kBounds, {.date = date});
        calendar.SetOnDayClick([this](ControlHandle, int day) { days.push_back(day); });
        calendar.SetOnNavigate([this](ControlHandle, DateUnit unit, int amount) {
            months.push_back(unit == DateUnit::Year ? 12 * amount : amount);
        });
    }

    std::vector<std::uint32_t> CellPixels(int column, int row) const {
        return Pixels({Spot(column, row).x, Spot(column, row).y - 7, 22, 13});
    }

    MonthCalendar calendar;
    std::vector<int> days;
    std::vector<int> months;
};

TEST_F(MonthCalendarTest, OnlyTheDaysOfTheMonthCanBePickedEachInItsOwnCell) {
    struct Case {
        int year, month, firstCell, length;
    };
    for (const Case& month : {Case{2015, 2, 1, 28}, Case{2025, 3, 7, 31}}) {
        Show(MakeDateTime(month.year, month.month, 15, 14, 30, 15));
        for (int cell = 1; cell <= 42; ++cell) {
            days.clear();
            // No move comes first, so there is no hover cell to rely on.
            const Point spot = Spot((cell - 1) % 7 + 1, (cell - 1) / 7 + 1);
            Press(spot);
            Release(spot);
            const int day = cell - month.firstCell + 1;
            EXPECT_EQ(days,
                      day >= 1 && day <= month.length ? std::vector{day} : std::vector<int>{});
        }
        EXPECT_EQ(calendar.SelectedDate(), MakeDateTime(month.year, month.month, month.length));
    }
}

TEST_F(MonthCalendarTest, IgnoresPressesOnWhatIsNeitherAnotherDayNorAButton) {
    Show(MakeDateTime(2024, 5, 6));
    MoveTo(Spot(4, 3));
    for (const Point spot : {Spot(4, kWeekdays), Spot(2, 2), Spot(4, kHeader), Spot(8, kHeader),
                             Spot(8, 2), Point{40, 195}}) {
        Press(spot);
        Release(spot);
    }
    EXPECT_THAT(days, IsEmpty());
    EXPECT_THAT(months, IsEmpty());
    EXPECT_EQ(calendar.SelectedDate(), MakeDateTime(2024, 5, 6));
}

TEST_F(MonthCalendarTest, HighlightsTheSelectedDayAndTheHoveredDayOfTheMonth) {
    Show(MakeDateTime(2024, 5, 6));
    EXPECT_THAT(Pixel(Spot(2, 2)), IsColour(kSelected));
    const auto plain = Pixels(Truncated(kBounds));
    MoveTo(Spot(4, 3));
    EXPECT_THAT(Pixel(Spot(4, 3)), IsColour(kHovered));
    for (const Point spot : {Spot(1, 1), Spot(8, 3), Spot(4, kWeekdays), Point{5, 5}}) {
        MoveTo(Spot(4, 3));
        MoveTo(spot);
        EXPECT_TRUE(Pixels(Truncated(kBounds)) == plain);
    }
}

TEST_F(MonthCalendarTest, NumbersTheNeighbouringMonthsDays) {
    Show(MakeDateTime(2024, 5, 6));  // April 28 to 30 come before it, and June 1 to 8 after it.
    const auto thirty = CellPixels(3, 1);
    const auto four = CellPixels(3, 6);
    Show(MakeDateTime(2025, 1, 6));  // From December 29, and to February 8.
    EXPECT_EQ(CellPixels(2, 1), thirty);
    EXPECT_NE(CellPixels(3, 1), thirty);
    EXPECT_EQ(CellPixels(3, 6), four);
}

TEST_F(MonthCalendarTest, HeaderButtonsStepAndKeepTheDayAsFarAsTheMonthHasIt) {
    Show(MakeDateTime(2024, 1, 31));
    const std::pair<int, DateTimeValue> steps[] = {{6, MakeDateTime(2024, 2, 29)},
                                                   {7, MakeDateTime(2025, 2, 28)},
                                                   {2, MakeDateTime(2025, 1, 28)},
                                                   {1, MakeDateTime(2024, 1, 28)}};
    calendar.SetRepeatInterval(USER_TIMER_MAXIMUM);
    for (const auto& [column, date] : steps) {
        Click(Spot(column, kHeader));
        EXPECT_EQ(calendar.SelectedDate(), date);
    }
    EXPECT_THAT(months, ElementsAre(1, 12, -1, -12));
    EXPECT_THAT(Pixel(Spot(1, 5)), IsColour(kSelected));
}

TEST_F(MonthCalendarTest, AHeldButtonRepeatsUntilItIsReleasedOrTheWindowIsDeactivated) {
    Show(MakeDateTime(2024, 1, 1));
    EXPECT_EQ(calendar.SetRepeatInterval(0), 200);
    const std::function<void()> endings[] = {[&] {
                                                 Release({5, 5});
                                             },
                                             [&] { Send(WM_ACTIVATE, WA_INACTIVE); }};
    for (const auto& ending : endings) {
        months.clear();
        Press(Spot(6, kHeader));
        EXPECT_TRUE(PumpUntil([&] { return months.size() >= 2; }));
        ending();
        EXPECT_FALSE(KillTimer(window, ToParam(calendar.Handle())));
    }
}

TEST_F(MonthCalendarTest, ACellSizeWithoutAreaBecomesTheDefault) {
    calendar.Create(window, kBounds,
                    {.date = MakeDateTime(2024, 5, 6), .cellWidth = 0, .cellHeight = -4});
    Click(Spot(4, 3));
    EXPECT_EQ(calendar.SelectedDate(), MakeDateTime(2024, 5, 15));
}

TEST_F(MonthCalendarTest, ACopyWorksByItselfAndMayBeReleasedByItsRoutines) {
    Show(MakeDateTime(2024, 5, 6));
    for (const Point spot : {Spot(4, 3), Spot(1, kHeader)}) {
        auto copy = std::make_unique<MonthCalendar>(calendar);
        copy->Create(window, kBounds, {.date = MakeDateTime(2024, 5, 6)});
        copy->SetOnDayClick([&](auto...) { copy.reset(); });
        copy->SetOnNavigate([&](auto...) { copy.reset(); });
        Click(spot);
        EXPECT_FALSE(copy);
    }
    Click(Spot(4, 3));
    EXPECT_THAT(days, ElementsAre(15));
}

}  // namespace
}  // namespace limitup

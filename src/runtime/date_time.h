#pragma once

#include <compare>

#include "runtime/text_value.h"

namespace limitup {

/// An OLE automation date. It is read to the nearest second, within the years 100 to 9999.
struct DateTimeValue {
    /// Days since 1899-12-30. The fraction is the time of day, also when the value is negative.
    double days = 0;

    friend auto operator<=>(const DateTimeValue&, const DateTimeValue&) = default;
};

enum class DateUnit { Year = 1, Quarter, Month, Week, Day, Hour, Minute, Second };

/// The year, the month and the day are each limited to those that exist.
DateTimeValue MakeDateTime(int year, int month, int day, int hour = 0, int minute = 0,
                           int second = 0);
/// The local time, in whole seconds.
DateTimeValue CurrentTime();

int YearOf(DateTimeValue time);
int MonthOf(DateTimeValue time);
int DayOf(DateTimeValue time);
int HourOf(DateTimeValue time);
int MinuteOf(DateTimeValue time);
int SecondOf(DateTimeValue time);
/// 1 for Sunday to 7 for Saturday.
int DayOfWeek(DateTimeValue time);

/// 0 for a month that does not exist or a year outside 100 to 9999.
int DaysInMonth(int year, int month);

/// Steps of years, quarters and months keep the day as far as the new month has it: January 31
/// plus a month is the last day of February. A negative amount goes back.
DateTimeValue AddToTime(DateTimeValue time, DateUnit unit, int amount);

/// "2024年3月5日9时30分15秒", without the parts at the end of the time of day that are 0.
TextValue ToText(DateTimeValue time);

}  // namespace limitup

#include "runtime/date_time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

#include "runtime/text_operations.h"
#include "runtime/win32.h"

namespace limitup {
namespace {

namespace chrono = std::chrono;

/// A time on a plain scale. Automation dates are not one: before their epoch the days count
/// backwards while the time of day still counts forwards.
using Instant = chrono::sys_seconds;
using RealDays = chrono::duration<double, chrono::days::period>;

constexpr chrono::sys_days kEpoch = chrono::year{1899} / chrono::December / 30;
constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;
constexpr double kFirstDay = -657434;
constexpr double kLastDay = 2958465;
constexpr int kMonthsPerQuarter = 3;
constexpr int kMonthsPerYear = 12;

Instant ToInstant(DateTimeValue time) {
    double wholeDays = 0;
    const double days = std::isnan(time.days) ? 0 : std::min(time.days, kLastDay);
    const double fraction = std::fabs(std::modf(days, &wholeDays));
    if (wholeDays < kFirstDay) return ToInstant({kFirstDay});
    return kEpoch + chrono::round<chrono::seconds>(RealDays(wholeDays + fraction));
}

DateTimeValue FromInstant(Instant instant) {
    const auto midnight = chrono::floor<chrono::days>(instant);
    const double wholeDays = RealDays(midnight - kEpoch).count();
    const double fraction = RealDays(instant - midnight).count();
    return {wholeDays < 0 ? wholeDays - fraction : wholeDays + fraction};
}

chrono::sys_days MidnightOf(DateTimeValue time) {
    return chrono::floor<chrono::days>(ToInstant(time));
}

chrono::year_month_day DateOf(DateTimeValue time) {
    return MidnightOf(time);
}

chrono::hh_mm_ss<chrono::seconds> TimeOfDay(DateTimeValue time) {
    return chrono::hh_mm_ss(ToInstant(time) - MidnightOf(time));
}

DateTimeValue AddMonths(DateTimeValue time, std::int64_t months) {
    const std::int64_t target = YearOf(time) * kMonthsPerYear + MonthOf(time) - 1 + months;
    const std::int64_t monthIndex = (target % kMonthsPerYear + kMonthsPerYear) % kMonthsPerYear;
    const auto year = std::clamp<std::int64_t>(target / kMonthsPerYear, kFirstYear, kLastYear);
    return MakeDateTime(static_cast<int>(year), static_cast<int>(monthIndex) + 1, DayOf(time),
                        HourOf(time), MinuteOf(time), SecondOf(time));
}

DateTimeValue AddSpan(DateTimeValue time, chrono::seconds span) {
    return FromInstant(ToInstant(time) + span);
}

}  // namespace

DateTimeValue MakeDateTime(int year, int month, int day, int hour, int minute, int second) {
    year = std::clamp(year, kFirstYear, kLastYear);
    month = std::clamp(month, 1, kMonthsPerYear);
    day = std::clamp(day, 1, DaysInMonth(year, month));
    const Instant midnight = chrono::sys_days(chrono::year{year} / month / day);
    return FromInstant(midnight + chrono::hours{hour} + chrono::minutes{minute} +
                       chrono::seconds{second});
}

DateTimeValue CurrentTime() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return MakeDateTime(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
}

int YearOf(DateTimeValue time) {
    return static_cast<int>(DateOf(time).year());
}

int MonthOf(DateTimeValue time) {
    return static_cast<int>(static_cast<unsigned>(DateOf(time).month()));
}

int DayOf(DateTimeValue time) {
    return static_cast<int>(static_cast<unsigned>(DateOf(time).day()));
}

int HourOf(DateTimeValue time) {
    return static_cast<int>(TimeOfDay(time).hours().count());
}

int MinuteOf(DateTimeValue time) {
    return static_cast<int>(TimeOfDay(time).minutes().count());
}

int SecondOf(DateTimeValue time) {
    return static_cast<int>(TimeOfDay(time).seconds().count());
}

int DayOfWeek(DateTimeValue time) {
    return static_cast<int>(chrono::weekday(MidnightOf(time)).c_encoding()) + 1;
}

int DaysInMonth(int year, int month) {
    if (year < kFirstYear || year > kLastYear || month < 1 || month > kMonthsPerYear) return 0;
    const chrono::day lastDay = (chrono::year{year} / month / chrono::last).day();
    return static_cast<int>(static_cast<unsigned>(lastDay));
}

DateTimeValue AddToTime(DateTimeValue time, DateUnit unit, int amount) {
    if (amount == 0) return time;
    const std::int64_t steps = amount;
    switch (std::max(unit, DateUnit::Year)) {
        case DateUnit::Year:
            return AddMonths(time, steps * kMonthsPerYear);
        case DateUnit::Quarter:
            return AddMonths(time, steps * kMonthsPerQuarter);
        case DateUnit::Month:
            return AddMonths(time, steps);
        case DateUnit::Week:
            return AddSpan(time, chrono::weeks{amount});
        case DateUnit::Day:
            return AddSpan(time, chrono::days{amount});
        case DateUnit::Hour:
            return AddSpan(time, chrono::hours{amount});
        case DateUnit::Minute:
            return AddSpan(time, chrono::minutes{amount});
        default:
            return AddSpan(time, chrono::seconds{amount});
    }
}

TextValue ToText(DateTimeValue time) {
    TextValue text = ToText(YearOf(time)) + "年"_t + ToText(MonthOf(time)) + "月"_t +
                     ToText(DayOf(time)) + "日"_t;
    const int hour = HourOf(time);
    const int minute = MinuteOf(time);
    const int second = SecondOf(time);
    if (hour != 0 || minute != 0 || second != 0) text += ToText(hour) + "时"_t;
    if (minute != 0 || second != 0) text += ToText(minute) + "分"_t;
    if (second != 0) text += ToText(second) + "秒"_t;
    return text;
}

}  // namespace limitup

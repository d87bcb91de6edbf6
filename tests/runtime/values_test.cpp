/*
 * Pins down the edge behaviour of the basic values: rounding and reading numbers, byte sets,
 * arrays, owners and dates. Positions count from one throughout, and counts or dates beyond their
 * range are mostly cut to fit and not refused. Each test builds its own values, so they can run in
 * any order.
 */
#include <gmock/gmock.h>

#include <climits>
#include <cmath>

#include "runtime/byte_set.h"
#include "runtime/date_time.h"
#include "runtime/numbers.h"
#include "runtime/owned.h"
#include "runtime/text_operations.h"
#include "runtime/value_array.h"
#include "support/printers.h"

namespace limitup {
namespace {

using testing::ElementsAre;

TEST(NumbersTest, RoundsHalvesAwayFromZero) {
    EXPECT_EQ(RoundNumber(2.5), 3);
    EXPECT_EQ(RoundNumber(-2.5), -3);
    // A value within a hair of the half counts as the half, while the next line's, some twenty
    // times further off, does not.
    EXPECT_EQ(RoundNumber(1.4999999999995), 2);
    EXPECT_EQ(RoundNumber(1.49999999999), 1);
    // The double nearest 1.005 lies just below it, so rounding its exact value would give 1.
    EXPECT_EQ(RoundNumber(1.005, 2), 1.01);
    // Negative places round to the left of the point: 12.5 hundreds become 13.
    EXPECT_EQ(RoundNumber(1250, -2), 1300);
    // Scaling by 100 would overflow to infinity, so a number this large must come back unchanged.
    EXPECT_EQ(RoundNumber(1e308, 2), 1e308);
    // Compared as text because -0.0 equals 0 as a number but is written "-0".
    EXPECT_EQ(ToText(RoundNumber(-0.001, 2)), "0"_t);
}

TEST(NumbersTest, ConvertsAnyRealToAnInteger) {
    EXPECT_EQ(ToInt(-2.9), -2);
    // Only the low 32 bits are kept, while the values on the next line give 0.
    EXPECT_EQ(ToInt(0x1p32 + 5), 5);
    for (const double wild : {std::nan(""), HUGE_VAL, -1e30}) EXPECT_EQ(ToInt(wild), 0);
}

TEST(NumbersTest, ReadsTheLeadingNumber) {
    // The integer reading stops at the point or exponent and wraps to 32 bits: "+1.5e2-" gives 1
    // but 150 as a real, and 4294967297 gives 1. An exponent without digits is ignored, as in
    // "2e+". Full-width digits, point and spaces are read like plain ones.
    const struct {
        TextValue text;
        int integer;
        double real;
    } cases[] = {{"　１２３．５"_t, 123, 123.5},
                 {"\t -7x"_t, -7, -7},
                 {"+1.5e2-"_t, 1, 150},
                 {"2e+"_t, 2, 2},
                 {"-.5"_t, 0, -0.5},
                 {"3-4"_t, 3, 3},
                 {"--1"_t, 0, 0},
                 {"0x10"_t, 0, 0},
                 {"inf"_t, 0, 0},
                 {""_t, 0, 0},
                 {"4294967297"_t, 1, 4294967297.0},
                 {"999999999999999"_t, -1530494977, 999999999999999.0},
                 {"1234567890123456"_t, 1015724736, 1234567890123456.0}};
    for (const auto& [text, integer, real] : cases) {
        EXPECT_EQ(ToInt(text), integer) << text.ToUtf8();
        EXPECT_EQ(ToNumber(text), real) << text.ToUtf8();
    }
    // The sign needs its own check, since -0.0 compares equal to 0.
    EXPECT_TRUE(std::signbit(ToNumber("-0"_t)));
}

TEST(NumbersTest, KeepsSignsAndLowBits) {
    // Division drops the fraction towards zero, and the remainder takes the dividend's sign: -3 *
    // 2 - 1 = -7.
    EXPECT_EQ(IntDivide(-7, 2), -3);
    EXPECT_EQ(Remainder(-7, 2), -1);
    // The shift count is taken modulo 32, so 33 shifts by 1, and the sign is kept.
    EXPECT_EQ(ShiftRight(-8, 33), -4);
    EXPECT_EQ(BitOr(1, 2, 8), 11);
    EXPECT_EQ(BitAnd(15, 7, BitNot(1)), 6);
    // 300 is 0x12C: red becomes 0x2C and nothing is carried into green, which stays 1.
    EXPECT_EQ(RgbColour(300, 1, 2), 0x02012CU);
    EXPECT_EQ(Choose(2, {5, 6}), 6);
}

TEST(ByteSetTest, LimitsPositionsAndCounts) {
    const ByteSet bytes{1, 2, 3, 2};
    EXPECT_THAT(BytesLeft(bytes, -1), ElementsAre());
    EXPECT_THAT(BytesRight(bytes, 2), ElementsAre(3, 2));
    // A start before the first byte counts as the first.
    EXPECT_THAT(BytesMid(bytes, INT_MIN, 2), ElementsAre(1, 2));
    EXPECT_THAT(BytesMid(bytes, 4, INT_MAX), ElementsAre(2));
    EXPECT_THAT(ReplaceBytes(bytes, 2, 2, ByteSet{9}), ElementsAre(1, 9, 2));
    // A position past the end appends the new bytes.
    EXPECT_THAT(ReplaceBytes(bytes, 9, 1, ByteSet{9}), ElementsAre(1, 2, 3, 2, 9));
    EXPECT_THAT(ReplaceBytes(bytes, 2, 9), ElementsAre(1));
    EXPECT_EQ(FindBytes(bytes, ByteSet{2}, 3), 4);
    EXPECT_EQ(FindBytes(bytes, ByteSet{2, 1}), kNotFound);
    EXPECT_EQ(FindBytes(bytes, {}), kNotFound);
    EXPECT_THAT(ZeroBytes(-1), ElementsAre());
}

TEST(ByteSetTest, CrossesToValuesAndMemory) {
    EXPECT_THAT(ToBytes(0x01020304), ElementsAre(4, 3, 2, 1));
    // Missing high bytes count as zero, and on the next line the fifth byte is ignored.
    EXPECT_EQ(ReadValue(ByteSet{1, 2}, ValueKind::Int).AsInt(), 0x0201);
    EXPECT_EQ(ReadValue(ByteSet{1, 0, 0, 0, 9}, ValueKind::Int).AsInt(), 1);
    EXPECT_EQ(ReadValue(ToBytes("涨"_t), ValueKind::Text).AsText(), "涨"_t);
    EXPECT_EQ(ByteSetData({}), nullptr);

    ByteSet memory = ZeroBytes(3);
    // A count of -1 copies the whole set, giving 1, 2, 0; the next call then overwrites one byte
    // with 7.
    CopyToMemory(memory.data(), ByteSet{1, 2}, -1);
    CopyToMemory(memory.data(), ByteSet{7, 8}, 1);
    EXPECT_THAT(memory, ElementsAre(7, 2, 0));
}

TEST(ValueArrayTest, CountsFromOne) {
    ValueArray<int> array{1, 2};
    array.Insert(1, 0);
    // One past the last element is still a valid place to insert, and appends.
    array.Insert(4, 3);
    EXPECT_THAT(array, ElementsAre(0, 1, 2, 3));
    array.Remove(3, 9);
    // Redefining keeps the two elements left and fills the third with zero.
    array.Redefine(3);
    EXPECT_THAT(array, ElementsAre(0, 1, 0));

    auto grid = ValueArray<int>::WithDimensions({2, 3});
    // The last dimension varies fastest: (2 - 1) * 3 + 1 = 4.
    grid.At({2, 1}) = 7;
    EXPECT_EQ(grid[4], 7);
}

// The release routine handed to `Owned`: the owned pointer is itself the counter, so the count
// outlives the owner.
void CountRelease(int* releases) {
    ++*releases;
}

TEST(OwnedTest, ReleasesOnceUnlessDisowned) {
    using Owner = Owned<int*, CountRelease>;
    const int liveBefore = LiveObject::Count();
    int releases = 0;
    {
        Owner first;
        // Fills the owner through an output parameter, as a C function would.
        [&](int** out) { *out = &releases; }(first.Out());
        const Shared<Owner> shared(std::move(first));
        const Shared<Owner> copy = shared;
        EXPECT_EQ(copy.Get(), &releases);
        // The copy shares the one live object, and the moved-from `first` has nothing left to
        // release.
        EXPECT_EQ(LiveObject::Count(), liveBefore + 1);
        Owner(&releases).Disown();
    }
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(LiveObject::Count(), liveBefore);
}

TEST(DateTimeTest, IsAnAutomationDate) {
    EXPECT_EQ(MakeDateTime(2020, 1, 1, 18).days, 43831.75);
    // Before day zero the whole part is the day and the fraction still counts forward from
    // midnight, so 6:00 on day -1 is -1.25 and not -0.75.
    EXPECT_EQ(MakeDateTime(1899, 12, 29, 6).days, -1.25);
    EXPECT_EQ(ToText(DateTimeValue{-1.25}), "1899年12月29日6时"_t);
    // This is under a hundredth of a second before midnight, so rounding to seconds carries into
    // the next day.
    EXPECT_EQ(ToText(DateTimeValue{43831.9999999}), "2020年1月2日"_t);
    EXPECT_EQ(ToText(MakeDateTime(2024, 3, 5, 0, 30)), "2024年3月5日0时30分"_t);
    EXPECT_EQ(ToText(MakeDateTime(2024, 3, 5, 9, 0, 15)), "2024年3月5日9时0分15秒"_t);
    EXPECT_EQ(ToText(DateTimeValue{-HUGE_VAL}), "100年1月1日"_t);
    EXPECT_EQ(ToText(DateTimeValue{1e99}), "9999年12月31日"_t);
    EXPECT_EQ(YearOf({std::nan("")}), 1899);
    EXPECT_EQ(DayOfWeek(MakeDateTime(2024, 3, 3)), 1);
    // Noon on day -7 is -7.5. Rounding down would give day -8, a Friday, so the fraction has to be
    // cut off.
    EXPECT_EQ(DayOfWeek(MakeDateTime(1899, 12, 23, 12)), 7);
}

TEST(DateTimeTest, KnowsTheLengthsOfMonths) {
    // A century year is a leap year only when 400 divides it.
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DaysInMonth(99, 1), 0);
    EXPECT_EQ(DaysInMonth(2000, 13), 0);
}

TEST(DateTimeTest, Adds) {
    const DateTimeValue start = MakeDateTime(2020, 1, 31, 9);
    // Months, quarters and years keep the day where they can and otherwise take the month's last:
    // 31 January plus one month is 29 February. Going back 43862 days crosses day zero, where
    // plain subtraction would give -0.625, read as 15:00 on day 0, and not -1.375, which is 9:00
    // on day -1. Unit 0 acts as years and unit 9 as seconds.
    const struct {
        DateUnit unit;
        int amount;
        DateTimeValue expected;
    } cases[] = {{DateUnit::Month, 1, MakeDateTime(2020, 2, 29, 9)},
                 {DateUnit::Month, -2, MakeDateTime(2019, 11, 30, 9)},
                 {DateUnit::Quarter, 1, MakeDateTime(2020, 4, 30, 9)},
                 {DateUnit::Year, INT_MAX, MakeDateTime(9999, 1, 31, 9)},
                 {DateUnit{0}, INT_MIN, MakeDateTime(100, 1, 31, 9)},
                 {DateUnit::Week, 1, MakeDateTime(2020, 2, 7, 9)},
                 {DateUnit::Day, -43862, MakeDateTime(1899, 12, 29, 9)},
                 {DateUnit::Hour, -10, MakeDateTime(2020, 1, 30, 23)},
                 {DateUnit::Minute, 61, MakeDateTime(2020, 1, 31, 10, 1)},
                 {DateUnit{9}, 1, MakeDateTime(2020, 1, 31, 9, 0, 1)}};
    for (const auto& [unit, amount, expected] : cases) {
        EXPECT_EQ(AddToTime(start, unit, amount), expected);
    }
}

}  // namespace
}  // namespace limitup

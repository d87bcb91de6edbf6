/*
 * Carries the members of one JSON element into a record and from there into a row of display
 * texts. A single table pairs paths with fields, and its order ties the two halves together: texts
 * must reach `MakeLimitUpRecord` in the order in which `LimitUpMemberPaths` lists the paths. The
 * record keeps them as they came; units, rounding and clock format are added only in
 * `FormatLimitUpRow`.
 */
#include "app/limit_up_record.h"

#include <cstddef>
#include <utility>

#include "runtime/numbers.h"
#include "runtime/text_operations.h"

namespace limitup {
namespace {

constexpr int kDecimals = 2;
constexpr double kThousand = 1e3;
constexpr double kHundredMillion = 1e8;
constexpr int kShortClockLength = 5;

struct Member {
    const char* path;
    TextValue LimitUpRecord::*field;
};

// An entry's place here is also the place of its text, so adding or moving one changes both the
// paths and how texts are assigned.
constexpr Member kMembers[] = {
    {"c", &LimitUpRecord::code},
    {"n", &LimitUpRecord::name},
    {"zdp", &LimitUpRecord::change},
    {"p", &LimitUpRecord::price},
    {"ltsz", &LimitUpRecord::floatValue},
    {"hs", &LimitUpRecord::turnover},
    {"fund", &LimitUpRecord::sealingFunds},
    {"fbt", &LimitUpRecord::firstSealTime},
    {"lbt", &LimitUpRecord::lastSealTime},
    {"zbc", &LimitUpRecord::brokenSeals},
    {"zttj.ct", &LimitUpRecord::limitUpCount},
    {"zttj.days", &LimitUpRecord::limitUpDays},
    {"lbc", &LimitUpRecord::boards},
    {"hybk", &LimitUpRecord::industry},
};

// Divides before rounding, so the decimals count in the target unit: 12340 with a unit of 1000
// gives 12.34.
TextValue Rounded(const TextValue& number, double unit = 1) {
    return ToText(RoundNumber(ToNumber(number) / unit, kDecimals));
}

TextValue PerCent(const TextValue& number) {
    return Rounded(number) + "%"_t;
}

// Made once: each literal is converted to code page 936 where it stands.
TextValue HundredMillions(const TextValue& yuan) {
    static const TextValue unit = "亿"_t;
    return Rounded(yuan, kHundredMillion) + unit;
}

TextValue Times(const TextValue& count) {
    static const TextValue unit = "次"_t;
    return count + unit;
}

TextValue Boards(const TextValue& count) {
    static const TextValue first = "首板"_t;
    static const TextValue more = "连板"_t;
    // "3" becomes "3连板", while 1 or less shows no count.
    return ToInt(count) <= 1 ? first : count + more;
}

}  // namespace

std::span<const TextValue> LimitUpMemberPaths() {
    // Built on the first call and kept until the program ends, so the returned span stays valid.
    static const auto paths = [] {
        std::array<TextValue, std::size(kMembers)> texts;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            texts[i] = TextValue::FromUtf8(kMembers[i].path);
        }
        return texts;
    }();
    return paths;
}

LimitUpRecord MakeLimitUpRecord(std::span<TextValue> texts) {
    LimitUpRecord record;
    // Stops at the shorter of the two: missing texts leave their fields as constructed, and extra
    // ones are ignored. The texts are moved out of the caller's array.
    for (std::size_t i = 0; i < std::size(kMembers) && i < texts.size(); ++i) {
        record.*kMembers[i].field = std::move(texts[i]);
    }
    return record;
}

LimitUpRow FormatLimitUpRow(int sequenceNumber, const LimitUpRecord& record) {
    return {
        ToText(sequenceNumber),
        record.code,
        record.name,
        PerCent(record.change),
        Rounded(record.price, kThousand),
        HundredMillions(record.floatValue),
        PerCent(record.turnover),
        HundredMillions(record.sealingFunds),
        FormatClockText(record.firstSealTime),
        FormatClockText(record.lastSealTime),
        Times(record.brokenSeals),
        record.limitUpCount + "/"_t + record.limitUpDays,
        Boards(record.boards),
        record.industry,
    };
}

TextValue FormatClockText(const TextValue& digits) {
    // A morning hour comes without its zero: "92500" is padded to "092500" and gives "09:25:00".
    // Any other length is cut as it stands.
    const TextValue padded = TextLength(digits) == kShortClockLength ? "0"_t + digits : digits;
    return TextMid(padded, 1, 2) + ":"_t + TextMid(padded, 3, 2) + ":"_t + TextMid(padded, 5, 2);
}

}  // namespace limitup

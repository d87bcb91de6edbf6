#include "app/limit_up_record.h"

#include "runtime/numbers.h"
#include "runtime/text_operations.h"

namespace limitup {
namespace {

constexpr int kDecimals = 2;
constexpr double kThousand = 1e3;
constexpr double kHundredMillion = 1e8;
constexpr int kShortClockLength = 5;

TextValue Rounded(const TextValue& number, double unit = 1) {
    return ToText(RoundNumber(ToNumber(number) / unit, kDecimals));
}

TextValue PerCent(const TextValue& number) {
    return Rounded(number) + "%"_t;
}

TextValue HundredMillions(const TextValue& yuan) {
    return Rounded(yuan, kHundredMillion) + "亿"_t;
}

TextValue Boards(const TextValue& count) {
    return ToInt(count) <= 1 ? "首板"_t : count + "连板"_t;
}

}  // namespace

LimitUpRecord ReadLimitUpRecord(const JsonDocument& element) {
    return {
        .code = element.Text("c"_t),
        .name = element.Text("n"_t),
        .change = element.Text("zdp"_t),
        .price = element.Text("p"_t),
        .floatValue = element.Text("ltsz"_t),
        .turnover = element.Text("hs"_t),
        .sealingFunds = element.Text("fund"_t),
        .firstSealTime = element.Text("fbt"_t),
        .lastSealTime = element.Text("lbt"_t),
        .brokenSeals = element.Text("zbc"_t),
        .limitUpCount = element.Text("zttj.ct"_t),
        .limitUpDays = element.Text("zttj.days"_t),
        .boards = element.Text("lbc"_t),
        .industry = element.Text("hybk"_t),
    };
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
        record.brokenSeals + "次"_t,
        record.limitUpCount + "/"_t + record.limitUpDays,
        Boards(record.boards),
        record.industry,
    };
}

TextValue FormatClockText(const TextValue& digits) {
    const TextValue padded = TextLength(digits) == kShortClockLength ? "0"_t + digits : digits;
    return TextMid(padded, 1, 2) + ":"_t + TextMid(padded, 3, 2) + ":"_t + TextMid(padded, 5, 2);
}

}  // namespace limitup

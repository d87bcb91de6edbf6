#pragma once

#include <array>
#include <span>

#include "runtime/text_value.h"

namespace limitup {

/// One stock as the service describes it. Each member is the text of the JSON value, whatever its
/// type turned out to be, and "" when it is missing.
struct LimitUpRecord {
    TextValue code;
    TextValue name;
    TextValue change;         ///< Per cent.
    TextValue price;          ///< Thousandths of a yuan.
    TextValue floatValue;     ///< Yuan.
    TextValue turnover;       ///< Per cent.
    TextValue sealingFunds;   ///< Yuan.
    TextValue firstSealTime;  ///< HMMSS or HHMMSS.
    TextValue lastSealTime;   ///< HMMSS or HHMMSS.
    TextValue brokenSeals;
    TextValue limitUpCount;  ///< Within the last `limitUpDays` days.
    TextValue limitUpDays;
    TextValue boards;  ///< Consecutive days at the limit.
    TextValue industry;
};

/// The texts of a row's visible cells, from the sequence number to the industry.
using LimitUpRow = std::array<TextValue, 14>;

/// The paths below an element of the reply's pool that a record is read from.
std::span<const TextValue> LimitUpMemberPaths();

/// Takes the texts found at those paths, in their order.
LimitUpRecord MakeLimitUpRecord(std::span<TextValue> texts);

/// Numbers show at most two decimals, and what is no number counts as 0.
LimitUpRow FormatLimitUpRow(int sequenceNumber, const LimitUpRecord& record);

/// "92500" gives "09:25:00" and "142501" gives "14:25:01". Missing digits are left out.
TextValue FormatClockText(const TextValue& digits);

}  // namespace limitup

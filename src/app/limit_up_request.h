#pragma once

#include <vector>

#include "app/limit_up_record.h"
#include "app/settings.h"
#include "runtime/byte_set.h"
#include "runtime/text_value.h"

namespace limitup {

/// The rows of a day, or why there are none. No rows and no failure is a day without limit-ups.
struct LimitUpResult {
    std::vector<LimitUpRow> rows;
    TextValue failure;  ///< A message for the user. It never holds the token.

    bool Failed() const { return !failure.IsEmpty(); }
};

/// Asks for the first 170 stocks by sealing time. `date` is normally YYYYMMDD, and may be empty.
TextValue BuildLimitUpUrl(const Settings& settings, const TextValue& date);

/// Turns a reply's UTF-8 body into rows. JSON without an array at `data.pool` has no rows. A pool
/// of more than 100,000 stocks fails as a reply that memory cannot hold would.
LimitUpResult ReadLimitUpReply(ByteView body);

/// Asks the service, unless the settings are invalid, and waits for its answer. Only the service's
/// host is asked: a redirect to another is the service's error. Window messages may be dispatched
/// meanwhile, as `HttpClient::Request` describes: the caller guards against being entered again or
/// destroyed. The arguments are not read after the wait.
LimitUpResult FetchLimitUpRows(const Settings& settings, const TextValue& date);

}  // namespace limitup

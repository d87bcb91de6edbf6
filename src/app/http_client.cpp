#include "app/http_client.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <utility>

#include "app/http_exchange.h"
#include "runtime/system.h"
#include "runtime/system_handles.h"
#include "runtime/text_operations.h"

namespace limitup {
namespace {

using Clock = std::chrono::steady_clock;

ValueArray<TextValue> HeaderLines(const TextValue& headers) {
    return SplitText(headers, "\r\n"_t);
}

TextValue WithDefaultHeaders(TextValue headers, const TextValue& url) {
    const std::pair<TextValue, TextValue> defaults[] = {
        {"Accept:"_t, "*/*"_t},
        {"Referer:"_t, url},
        {"Accept-Language:"_t, "zh-cn"_t},
        {"User-Agent:"_t, "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)"_t},
        {"Content-Type:"_t, "application/x-www-form-urlencoded"_t},
    };
    for (const auto& [name, value] : defaults) {
        if (FindText(headers, name) != kNotFound) continue;
        if (!headers.IsEmpty()) headers += "\r\n"_t;
        headers += name + " "_t + value;
    }
    return headers;
}

bool HasLineBreak(const TextValue& text) {
    return text.Bytes().find_first_of("\r\n") != std::string::npos;
}

bool WouldInjectHeader(const TextValue& url, const HttpOptions& options) {
    return HasLineBreak(url) || HasLineBreak(options.cookies) ||
           std::ranges::any_of(HeaderLines(options.headers), HasLineBreak);
}

/// Sees the quit messages that any loop of this thread takes while it lives, those included that
/// handlers' own loops take and drop.
class QuitWatch {
public:
    QuitWatch()
        : takenBefore_(taken_),
          hook_(SetWindowsHookExW(WH_GETMESSAGE, &Notice, nullptr, GetCurrentThreadId())) {}

    /// The exit code of the last one taken.
    std::optional<int> Taken() const {
        return taken_ != takenBefore_ ? std::optional(exitCode_) : std::nullopt;
    }

private:
    static LRESULT CALLBACK Notice(int code, WPARAM removal, LPARAM message) {
        const MSG& taken = *reinterpret_cast<const MSG*>(message);
        if (code == HC_ACTION && removal == PM_REMOVE && taken.message == WM_QUIT) {
            ++taken_;
            exitCode_ = static_cast<int>(taken.wParam);
        }
        return CallNextHookEx(nullptr, code, removal, message);
    }

    static inline thread_local int taken_ = 0;
    static inline thread_local int exitCode_ = 0;

    const int takenBefore_;
    const OwnedHook hook_;
};

/// When a request is given up.
struct Deadlines {
    Clock::time_point whole;    ///< However the reply trickles in.
    Clock::time_point headers;  ///< Unless they have come.
};

Deadlines DeadlinesFor(const HttpOptions& options) {
    Deadlines deadlines{options.deadline.value_or(Clock::time_point::max()),
                        options.deadline.value_or(Clock::time_point::max())};
    const std::optional<Milliseconds> timeout = EachTimeout(options.timeout);
    if (!timeout) return deadlines;
    // The four phases one after another. Wine's object applies no time-out while the headers
    // are awaited; Windows' object does, and shows its status only once the whole reply is in.
    constexpr int kPhases = 4;
    const Clock::duration phase = *timeout;
    const Clock::time_point now = Clock::now();
    deadlines.whole = std::min(deadlines.whole, now + kPhases * phase);
    if (RunsUnderWine()) deadlines.headers = std::min(deadlines.headers, now + phase);
    return deadlines;
}

/// Dispatches the thread's messages until a signal comes or the time has passed, a round of the
/// messages that wait at a time, so that neither waits for a gap in the thread's timers.
void DispatchMessagesUntil(const std::array<HANDLE, 2>& signals, Clock::time_point deadline) {
    std::optional<Milliseconds> wait;
    if (deadline != Clock::time_point::max()) {
        wait = std::chrono::ceil<Milliseconds>(
            std::clamp<Clock::duration>(deadline - Clock::now(), {}, Milliseconds::max()));
    }
    WaitForHandlesOrMessages(signals, wait);
}

/// Waits by the clock until the exchange has finished, and gives up at the deadlines or when the
/// thread is told to quit. A quit message that a handler's loop took meanwhile is posted again for
/// the loop that it was meant for; one that waits is left. False when it gave up.
bool AwaitFinished(const HttpExchange& exchange, const Deadlines& deadlines) {
    const QuitWatch quit;
    bool finished = false;
    for (;;) {
        if (exchange.HasFinished()) {
            finished = true;
            break;
        }
        const Clock::time_point deadline = exchange.HeadersHaveArrived()
                                               ? deadlines.whole
                                               : std::min(deadlines.whole, deadlines.headers);
        if (quit.Taken() || QuitMessageWaits() || Clock::now() >= deadline) break;
        DispatchMessagesUntil(exchange.FinishSignals(), deadline);
    }
    if (const std::optional<int> exitCode = quit.Taken()) PostQuitMessage(*exitCode);
    return finished;
}

/// Empty unless a whole reply arrived.
HttpResponse Exchange(const TextValue& url, const HttpOptions& options, const TextValue& headers) {
    const Deadlines deadlines = DeadlinesFor(options);
    if (Clock::now() >= deadlines.whole) return {};
    const std::unique_ptr<HttpExchange> exchange = HttpExchange::Start(url, options, headers);
    if (!exchange || !AwaitFinished(*exchange, deadlines)) return {};
    return exchange->TakeResponse();
}

}  // namespace

// NOLINTNEXTLINE(performance-unnecessary-value-param): the copies must outlive the caller's.
HttpResponse HttpClient::Request(TextValue url, HttpOptions options) {
    const TextValue headers = WithDefaultHeaders(options.headers, url);
    HttpResponse response;
    if (!WouldInjectHeader(url, options)) response = Exchange(url, options, headers);
    response.sentHeaders = headers;
    response.cookies = MergeCookies(options.cookies, response.newCookies);
    return response;
}

int HttpClient::RequestThreadsRunning() {
    return HttpExchange::ThreadsRunning();
}

}  // namespace limitup

#include "app/http_client.h"

#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <new>
#include <optional>
#include <utility>

#include "runtime/fatal_error.h"
#include "runtime/numbers.h"
#include "runtime/system_handles.h"
#include "runtime/text_operations.h"

namespace limitup {
namespace {

constexpr int kDefaultTimeoutSeconds = 15;
constexpr int kMillisecondsPerSecond = 1000;
constexpr int kLongestTimeoutSeconds = std::numeric_limits<int>::max() / kMillisecondsPerSecond;

// The request object's own numbers.
constexpr int kNamedProxy = 2;
constexpr int kEnableRedirectsOption = 6;

constexpr int kNoContent = 204;
constexpr int kNotModified = 304;

TextValue MethodText(HttpMethod method) {
    if (method == HttpMethod::Post) return "POST"_t;
    return method == HttpMethod::Head ? "HEAD"_t : "GET"_t;
}

ValueArray<TextValue> HeaderLines(const TextValue& headers) {
    return SplitText(headers, "\r\n"_t);
}

/// The values of the headers of that name, in any letter case.
ValueArray<TextValue> HeaderValues(const TextValue& headers, const TextValue& name) {
    ValueArray<TextValue> values;
    for (const TextValue& line : HeaderLines(headers)) {
        if (ToLowerCase(HttpClient::HeaderName(line)) == ToLowerCase(name)) {
            values.Append(HttpClient::HeaderValue(line));
        }
    }
    return values;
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

using Milliseconds = std::chrono::duration<int, std::milli>;
using Clock = std::chrono::steady_clock;

/// The one value for each of the four time-outs; none for the object's own.
std::optional<Milliseconds> TimeoutFor(int timeout) {
    if (timeout == kObjectTimeouts) return std::nullopt;
    const int seconds =
        timeout < 1 ? kDefaultTimeoutSeconds : std::min(timeout, kLongestTimeoutSeconds);
    return Milliseconds(seconds * kMillisecondsPerSecond);
}

void SetTimeouts(const AutomationObject& request, int timeout) {
    const std::optional<Milliseconds> each = TimeoutFor(timeout);
    if (!each) return;
    request.CallMethod(L"SetTimeouts", each->count(), each->count(), each->count(), each->count());
}

/// Sent without waiting: `AwaitReply` waits, so that the request can be given up.
bool Open(const AutomationObject& request, const TextValue& url, const HttpOptions& options) {
    constexpr bool kAsynchronous = true;
    const bool viaProxy = !options.proxy.IsEmpty();
    SetTimeouts(request, options.timeout);
    if (viaProxy) request.CallMethod(L"SetProxy", kNamedProxy, options.proxy);
    if (!request.CallMethod(L"Open", MethodText(options.method), url, kAsynchronous)) return false;

    // Wine's object forgets the time-outs that it was given before, so they are given again; no
    // object takes credentials before.
    SetTimeouts(request, options.timeout);
    if (viaProxy && !options.proxyUser.IsEmpty()) {
        request.CallMethod(L"SetCredentials", options.proxyUser, options.proxyPassword,
                           static_cast<int>(options.credentialFlags));
    }
    if (options.noRedirect) request.WriteProperty(L"Option", kEnableRedirectsOption, false);
    return true;
}

void SetHeaders(const AutomationObject& request, const TextValue& cookies,
                const TextValue& headers) {
    if (!cookies.IsEmpty()) request.CallMethod(L"SetRequestHeader", "Cookie"_t, cookies);
    for (const TextValue& line : HeaderLines(headers)) {
        const TextValue name = HttpClient::HeaderName(line);
        if (name.IsEmpty()) continue;
        request.CallMethod(L"SetRequestHeader", name, HttpClient::HeaderValue(line));
    }
}

bool Send(const AutomationObject& request, const HttpOptions& options) {
    if (options.bodyBytes.empty()) return request.CallMethod(L"Send", options.bodyText);
    VariantValue bytes;
    bytes.AssignBytes(options.bodyBytes);
    return request.CallMethod(L"Send", bytes);
}

bool HeadersHaveArrived(const AutomationObject& request) {
    return !request.ReadProperty(L"Status").IsEmpty();
}

/// Whether a declared length is above the bound.
bool DeclaresTooLong(const TextValue& headers) {
    return std::ranges::any_of(
        HeaderValues(headers, "Content-Length"_t), [](const TextValue& value) {
            return ToNumber(value) > static_cast<double>(kLargestResponseBody);
        });
}

/// Wine's object applies no time-out while the headers are awaited; Windows' object does, and
/// shows its status only once the whole reply is in.
bool ObjectLeavesTheHeaderWaitUntimed() {
    static const bool wine =
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return wine;
}

/// Sees the quit messages that any loop of this thread takes while it lives, those included that
/// the request object's own waits take and drop.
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

/// How much more private memory the process holds than when it was made. Neither object lets its
/// body be seen before the reply is complete (Wine's copies a buffer that its own thread may be
/// moving meanwhile), so this is the measure of a body without a declared length.
class MemoryWatch {
public:
    MemoryWatch() : before_(PrivateBytes()) {}

    bool HasGrownBy(std::size_t bytes) const { return PrivateBytes() > before_ + bytes; }

private:
    static std::size_t PrivateBytes() {
        PROCESS_MEMORY_COUNTERS counters{.cb = sizeof counters};
        GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
        return counters.PagefileUsage;
    }

    const std::size_t before_;
};

/// Dispatches the thread's messages until one arrives or the time has passed, and stops at a
/// quit message.
void DispatchMessagesFor(Milliseconds time) {
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(time.count()), QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) && message.message != WM_QUIT) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

/// Nothing when the request has failed. The object dispatches any messages that are waiting, too.
std::optional<bool> IsComplete(const AutomationObject& request, bool throughTable) {
    constexpr int kNoWait = 0;
    // Once it has the whole reply, Wine's object answers at once without a word, so the answer
    // starts out true.
    if (throughTable) return request.CallPresetBoolMethod(L"WaitForResponse", true, kNoWait);
    const VariantValue complete = request.CallVariantMethod(L"WaitForResponse", kNoWait);
    return complete.IsEmpty() ? std::nullopt : std::optional(complete.AsBool());
}

/// For an object that is called by name only, whose silence on a whole reply cannot be told
/// from a wait that goes on: the rest is left to its own time-outs. False when it broke off.
bool AwaitBodyByName(const AutomationObject& request) {
    constexpr int kNoTimeout = -1;
    return !request.CallVariantMethod(L"WaitForResponse", kNoTimeout).IsEmpty();
}

/// How long an aborted object is given to stop.
constexpr Milliseconds kAbortPatience{1000};

/// Returns once the object has stopped, or after a second at most. Wine's object leaves that to
/// its own thread, which would outlive the object and go on working in what it had freed; the next
/// request then fails. The object reports the abort before that thread is done, so the report ends
/// the wait only when the thread is told to quit, and no next request comes.
void Abort(const AutomationObject& request, bool throughTable, bool quitting) {
    constexpr Milliseconds kLookInterval{10};
    request.CallMethod(L"Abort");
    const Clock::time_point end = Clock::now() + kAbortPatience;
    while (Clock::now() < end) {
        const std::optional<bool> complete = IsComplete(request, throughTable);
        if (complete ? *complete : quitting) return;
        Sleep(static_cast<DWORD>(kLookInterval.count()));
    }
}

/// When a request is given up.
struct Deadlines {
    Clock::time_point whole;    ///< However the reply trickles in.
    Clock::time_point headers;  ///< Unless they have come.
};

Deadlines DeadlinesFor(std::optional<Milliseconds> timeout,
                       std::optional<Clock::time_point> deadline) {
    // The abort's wait comes within the deadline too.
    Deadlines deadlines{deadline ? *deadline - kAbortPatience : Clock::time_point::max(),
                        deadline.value_or(Clock::time_point::max())};
    if (!timeout) return deadlines;
    const Clock::time_point now = Clock::now();
    // The four phases one after another, the abort's wait included.
    constexpr int kPhases = 4;
    const Clock::duration phase = *timeout;
    deadlines.whole = std::min(deadlines.whole, now + kPhases * phase - kAbortPatience);
    if (ObjectLeavesTheHeaderWaitUntimed()) {
        deadlines.headers = std::min(deadlines.headers, now + phase);
    }
    return deadlines;
}

/// Waits for the whole reply, and gives up at the deadlines, when the reply declares or takes
/// more than the bound, or when the thread is told to quit. The object raises no events in Wine,
/// so it is looked at between messages. False when it failed or gave up.
bool AwaitComplete(const AutomationObject& request, const Deadlines& deadlines,
                   const QuitWatch& quit) {
    constexpr Milliseconds kLookInterval{10};
    // The object's buffer doubles as it grows, and may just have done so.
    constexpr std::size_t kMostGrowth = 2 * kLargestResponseBody;
    const MemoryWatch memory;
    const bool throughTable = request.HasTableFor(L"WaitForResponse", 1);
    bool headersHaveArrived = false;
    for (;;) {
        const std::optional<bool> complete = IsComplete(request, throughTable);
        if (!complete) return false;
        if (*complete) return true;
        if (!headersHaveArrived && HeadersHaveArrived(request)) {
            headersHaveArrived = true;
            if (DeclaresTooLong(request.CallTextMethod(L"GetAllResponseHeaders"))) break;
            if (!throughTable) return AwaitBodyByName(request);
        }
        const Clock::time_point now = Clock::now();
        const Clock::time_point deadline =
            headersHaveArrived ? deadlines.whole : std::min(deadlines.whole, deadlines.headers);
        if (quit.Taken() || now >= deadline || memory.HasGrownBy(kMostGrowth)) break;
        DispatchMessagesFor(std::chrono::ceil<Milliseconds>(
            std::min<Clock::duration>(kLookInterval, deadline - now)));
    }
    Abort(request, throughTable, quit.Taken().has_value());
    return false;
}

/// Returns once the whole reply has come, the request has failed or it has been given up. A quit
/// message that was taken meanwhile is posted again for the loop that it was meant for.
bool AwaitReply(const AutomationObject& request, const Deadlines& deadlines) {
    const QuitWatch quit;
    const bool complete = AwaitComplete(request, deadlines, quit);
    if (const std::optional<int> exitCode = quit.Taken()) PostQuitMessage(*exitCode);
    return complete;
}

/// The length that the headers declare, if they declare one that the body is bound by.
std::optional<double> DeclaredLength(const TextValue& headers) {
    if (!HeaderValues(headers, "Transfer-Encoding"_t).IsEmpty()) return std::nullopt;
    const ValueArray<TextValue> lengths = HeaderValues(headers, "Content-Length"_t);
    if (lengths.IsEmpty()) return std::nullopt;
    const std::string& digits = lengths[1].Bytes();
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (digits.empty() || !std::ranges::all_of(digits, isDigit)) return std::nullopt;
    return ToNumber(lengths[1]);
}

/// The request object can take a connection that closes early for the end of the body.
bool IsCutShort(const HttpResponse& response, HttpMethod method) {
    const bool bodiless = method == HttpMethod::Head || response.status == kNoContent ||
                          response.status == kNotModified;
    if (bodiless) return false;
    const std::optional<double> length = DeclaredLength(response.headers);
    return length && static_cast<double>(BytesLength(response.body)) < *length;
}

TextValue NewCookies(const TextValue& headers) {
    TextValue cookies;
    for (const TextValue& value : HeaderValues(headers, "Set-Cookie"_t)) {
        const int attributes = FindText(value, ";"_t);
        if (!cookies.IsEmpty()) cookies += "; "_t;
        cookies += attributes == kNotFound ? value : TrimSpaces(TextLeft(value, attributes - 1));
    }
    return cookies;
}

/// Empty when the body is above the bound, or when the object could not hand the reply over. A
/// body goes as far as its declared length: Wine's object reads on past it when the server does.
HttpResponse ReadResponse(const AutomationObject& request) {
    HttpResponse response;
    {
        // The only copy of the body besides the object's own and the response's.
        const VariantValue body = request.ReadProperty(L"ResponseBody");
        if (body.IsEmpty() || body.ByteCount() > kLargestResponseBody) return {};
        response.body = body.Bytes();
    }
    const VariantValue headers = request.CallVariantMethod(L"GetAllResponseHeaders");
    if (headers.IsEmpty()) return {};
    response.headers =
        ReplaceText(headers.AsText(), "Set-Cookie"_t, "Set-Cookie"_t, {.caseSensitive = false});
    if (const std::optional<double> length = DeclaredLength(response.headers);
        length && *length < static_cast<double>(response.body.size())) {
        response.body.resize(static_cast<std::size_t>(*length));
    }
    response.status = ToInt(request.ReadNumberProperty(L"Status"));
    response.newCookies = NewCookies(response.headers);
    return response;
}

/// Empty unless a whole reply arrived.
HttpResponse Exchange(const TextValue& url, const HttpOptions& options, const TextValue& headers) {
    const Deadlines deadlines = DeadlinesFor(TimeoutFor(options.timeout), options.deadline);
    if (Clock::now() >= deadlines.whole) return {};
    const ComScope com;
    AutomationObject request = options.requestObject;
    if (request.IsEmpty() && !request.Create(L"WinHttp.WinHttpRequest.5.1")) return {};
    // After a failed call, an object that was used before may still hold its earlier reply.
    if (!Open(request, url, options)) return {};
    SetHeaders(request, options.cookies, headers);
    if (!Send(request, options) || !AwaitReply(request, deadlines)) return {};

    // No handler runs from here on, so a failed allocation can be taken back.
    try {
        const FailedAllocationsThrow allocations;
        HttpResponse response = ReadResponse(request);
        if (IsCutShort(response, options.method) || DeclaresTooLong(response.headers)) return {};
        return response;
    } catch (const std::bad_alloc&) {
        return {};
    }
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

}  // namespace limitup

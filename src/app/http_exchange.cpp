#include "app/http_exchange.h"

#include <psapi.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "app/http_relay.h"
#include "runtime/fatal_error.h"
#include "runtime/numbers.h"
#include "runtime/system_handles.h"
#include "runtime/text_operations.h"

namespace limitup {
namespace {

// The request object's own numbers.
constexpr int kNamedProxy = 2;
constexpr int kEnableRedirectsOption = 6;

constexpr int kNoContent = 204;
constexpr int kNotModified = 304;

/// The exchanges that were given up and have not ended.
std::atomic<int> leftRunning = 0;
/// The exchanges' threads that have not ended.
std::atomic<int> threadsRunning = 0;

TextValue MethodText(HttpMethod method) {
    if (method == HttpMethod::Post) return "POST"_t;
    return method == HttpMethod::Head ? "HEAD"_t : "GET"_t;
}

/// The values of the headers of that name, in any letter case.
ValueArray<TextValue> HeaderValues(const TextValue& headers, const TextValue& name) {
    ValueArray<TextValue> values;
    for (const TextValue& line : SplitText(headers, "\r\n"_t)) {
        if (ToLowerCase(HttpClient::HeaderName(line)) == ToLowerCase(name)) {
            values.Append(HttpClient::HeaderValue(line));
        }
    }
    return values;
}

void SetTimeouts(const AutomationObject& request, int timeout) {
    const std::optional<Milliseconds> each = EachTimeout(timeout);
    if (!each) return;
    request.CallMethod(L"SetTimeouts", each->count(), each->count(), each->count(), each->count());
}

/// Sent without waiting, so that the request can be given up.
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
    for (const TextValue& line : SplitText(headers, "\r\n"_t)) {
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

/// The length that the headers declare, if they declare one that the body is bound by.
std::optional<double> DeclaredLength(const TextValue& headers) {
    if (!HeaderValues(headers, "Transfer-Encoding"_t).IsEmpty()) return std::nullopt;
    const ValueArray<TextValue> lengths = HeaderValues(headers, "Content-Length"_t);
    if (lengths.IsEmpty()) return std::nullopt;
    const std::string& digits = lengths[1].Bytes();
    if (digits.empty() ||
        !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return ToNumber(lengths[1]);
}

/// Whether a declared length is above the bound.
bool DeclaresTooLong(const TextValue& headers) {
    return std::ranges::any_of(
        HeaderValues(headers, "Content-Length"_t), [](const TextValue& value) {
            return ToNumber(value) > static_cast<double>(kLargestResponseBody);
        });
}

/// Whether the connection failed before the blank line that ends the headers, where no relay could
/// keep the object from seeing it. Wine's object takes such headers for whole ones, and a failed
/// read for a body of 4 GB, after which its own thread loops for good; so the request is given up
/// as soon as they are seen. Windows' object fails.
bool HeadersAreCutShort(const TextValue& headers) {
    return RunsUnderWine() && !headers.Bytes().ends_with("\r\n\r\n");
}

/// How much more private memory the process holds than when it was made. Neither object lets its
/// body be seen before the reply is complete (Wine's copies a buffer that its own thread may be
/// moving meanwhile), so this is the measure of a body without a declared length. What exchanges
/// that were given up still hold does not grow once their relays have hung up.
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
    const VariantValue headers = request.CallVariantMethod(L"GetAllResponseHeaders");
    if (headers.IsEmpty()) return {};
    response.headers =
        ReplaceText(headers.AsText(), "Set-Cookie"_t, "Set-Cookie"_t, {.caseSensitive = false});
    {
        // The only copy of the body besides the object's own and the response's.
        const VariantValue body = request.ReadProperty(L"ResponseBody");
        if (body.IsEmpty() || body.ByteCount() > kLargestResponseBody) return {};
        response.body = body.Bytes();
    }
    if (const std::optional<double> length = DeclaredLength(response.headers);
        length && *length < static_cast<double>(response.body.size())) {
        response.body.resize(static_cast<std::size_t>(*length));
    }
    response.status = ToInt(request.ReadNumberProperty(L"Status"));
    response.newCookies = NewCookies(response.headers);
    return response;
}

}  // namespace

std::optional<Milliseconds> EachTimeout(int timeout) {
    constexpr int kMillisecondsPerSecond = 1000;
    constexpr int kLongestTimeoutSeconds = std::numeric_limits<int>::max() / kMillisecondsPerSecond;
    if (timeout == kObjectTimeouts) return std::nullopt;
    const int seconds =
        timeout < 1 ? kDefaultTimeoutSeconds : std::min(timeout, kLongestTimeoutSeconds);
    return Milliseconds(seconds * kMillisecondsPerSecond);
}

bool RunsUnderWine() {
    static const bool wine =
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return wine;
}

struct HttpExchange::State {
    State(const TextValue& url, const HttpOptions& options, const TextValue& headers)
        : url(url), options(options), headers(headers) {}

    // Read by the thread alone, but for the object, which it takes at once.
    const TextValue url;
    HttpOptions options;
    const TextValue headers;

    /// Signalled when the exchange gives up by itself, before its thread has stopped the request.
    const OwnedKernelObject gaveUp{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    const OwnedKernelObject givenUp{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    std::atomic<bool> headersHaveArrived = false;
    /// Written by the thread, and read by the caller once the thread has ended.
    HttpResponse response;

    /// What has become of the exchange. The caller leaves it behind at most once, and the thread
    /// ends once, so the count of those left running changes once each way.
    static constexpr unsigned kLeftBehind = 1;
    static constexpr unsigned kEnded = 2;
    std::atomic<unsigned> fate = 0;

    /// Marks the thread's end, and tells whether the caller had left the exchange behind before.
    bool MarkEnded() { return fate.fetch_or(kEnded) & kLeftBehind; }
};

namespace {

enum class Outcome { Whole, Failed, GivenUp };

/// Waits for the whole reply, and gives up when the caller does, or when the reply declares or
/// takes more than the bound. The object raises no events in Wine, so it is looked at every 10 ms.
Outcome AwaitComplete(const AutomationObject& request, HANDLE givenUp,
                      std::atomic<bool>& headersHaveArrived, HttpRelay* relay) {
    constexpr Milliseconds kLookInterval{10};
    // The object's buffer doubles as it grows, and may just have done so.
    constexpr std::size_t kMostGrowth = 2 * kLargestResponseBody;
    // Windows' object takes 64 KB of headers at most. Wine's takes any number, and the more it
    // holds, the longer each more takes it, however the request ends.
    constexpr std::size_t kMostHeaderGrowth = 4 << 20;
    const MemoryWatch memory;
    const bool throughTable = request.HasTableFor(L"WaitForResponse", 1);
    for (;;) {
        const std::optional<bool> complete = IsComplete(request, throughTable);
        if (!complete) return Outcome::Failed;
        if (*complete) return Outcome::Whole;
        if (!headersHaveArrived && HeadersHaveArrived(request)) {
            headersHaveArrived = true;
            const TextValue headers = request.CallTextMethod(L"GetAllResponseHeaders");
            if (DeclaresTooLong(headers) || (!relay && HeadersAreCutShort(headers))) {
                return Outcome::GivenUp;
            }
            if (!throughTable) return AwaitBodyByName(request) ? Outcome::Whole : Outcome::Failed;
        }
        if (memory.HasGrownBy(kMostGrowth)) return Outcome::GivenUp;
        if (!relay && RunsUnderWine() && !headersHaveArrived &&
            memory.HasGrownBy(kMostHeaderGrowth)) {
            return Outcome::GivenUp;
        }
        if (relay ? relay->Pump(givenUp, kLookInterval)
                  : WaitForFirst({&givenUp, 1}, kLookInterval)) {
            return Outcome::GivenUp;
        }
    }
}

/// No handler runs on this thread, so a failed allocation can be taken back.
HttpResponse ReadWholeResponse(const AutomationObject& request, HttpMethod method,
                               const HttpRelay* relay) {
    if (relay && relay->BrokeOff()) return {};
    try {
        const FailedAllocationsThrow allocations;
        HttpResponse response = ReadResponse(request);
        if (relay) {
            response.headers = TextValue::FromBytes(relay->Restored(response.headers.Bytes()));
        }
        if (IsCutShort(response, method) || DeclaresTooLong(response.headers) ||
            (!relay && HeadersAreCutShort(response.headers))) {
            return {};
        }
        return response;
    } catch (const std::bad_alloc&) {
        return {};
    }
}

}  // namespace

HttpExchange::HttpExchange(std::shared_ptr<State> state, OwnedKernelObject thread)
    : state_(std::move(state)), thread_(std::move(thread)) {}

std::unique_ptr<HttpExchange> HttpExchange::Start(const TextValue& url, const HttpOptions& options,
                                                  const TextValue& headers) {
    constexpr SIZE_T kStackBytes = 256 << 10;
    if (leftRunning >= kMostRequestsLeftRunning) return nullptr;
    auto state = std::make_shared<State>(url, options, headers);
    if (!state->gaveUp || !state->givenUp) return nullptr;
    auto* const threadsShare = new std::shared_ptr<State>(state);
    ++threadsRunning;
    OwnedKernelObject thread(CreateThread(nullptr, kStackBytes, &Run, threadsShare,
                                          STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr));
    if (!thread) {
        --threadsRunning;
        delete threadsShare;
        return nullptr;
    }
    return std::unique_ptr<HttpExchange>(new HttpExchange(std::move(state), std::move(thread)));
}

HttpExchange::~HttpExchange() {
    // One that gave up by itself may still be stopping its request, and counts as left running.
    if (WaitForSingleObject(thread_.Get(), 0) == WAIT_OBJECT_0) return;
    SetEvent(state_->givenUp.Get());
    if (!(state_->fate.fetch_or(State::kLeftBehind) & State::kEnded)) ++leftRunning;
}

std::array<HANDLE, 2> HttpExchange::FinishSignals() const {
    return {thread_.Get(), state_->gaveUp.Get()};
}

bool HttpExchange::HasFinished() const {
    const std::array<HANDLE, 2> signals = FinishSignals();
    return WaitForMultipleObjects(signals.size(), signals.data(), FALSE, 0) != WAIT_TIMEOUT;
}

bool HttpExchange::HeadersHaveArrived() const {
    return state_->headersHaveArrived;
}

HttpResponse HttpExchange::TakeResponse() {
    if (WaitForSingleObject(thread_.Get(), 0) != WAIT_OBJECT_0) return {};
    return std::move(state_->response);
}

int HttpExchange::ThreadsRunning() {
    return threadsRunning;
}

DWORD WINAPI HttpExchange::Run(void* threadsShare) {
    // Wine's object reports an abort before its own thread is done with the request.
    constexpr DWORD kMomentAfterAbortMs = 500;
    std::shared_ptr<State> state = [threadsShare] {
        const std::unique_ptr<std::shared_ptr<State>> share(
            static_cast<std::shared_ptr<State>*>(threadsShare));
        return *share;
    }();
    // It outlives the object, so that no connection of the object's ends under it while it reads.
    std::unique_ptr<HttpRelay> relay;
    {
        const ComScope com;
        AutomationObject request = state->options.requestObject;
        state->options.requestObject.Clear();
        bool aborted = false;
        if (!request.IsEmpty() || request.Create(L"WinHttp.WinHttpRequest.5.1")) {
            aborted = Converse(request, *state, relay);
        }
        if (aborted && RunsUnderWine()) Sleep(kMomentAfterAbortMs);
    }
    relay.reset();
    // Counted out only once all that it held is gone.
    const bool leftBehind = state->MarkEnded();
    state.reset();
    if (leftBehind) --leftRunning;
    --threadsRunning;
    return 0;
}

bool HttpExchange::Converse(const AutomationObject& request, State& state,
                            std::unique_ptr<HttpRelay>& relay) {
    TextValue url = state.url;
    // An object that is called by name only is waited for without a limit, while nothing here
    // could carry its request, so it goes to the service itself.
    const std::optional<HttpRelay::Target> relayed =
        RunsUnderWine() && request.HasTableFor(L"WaitForResponse", 1)
            ? HttpRelay::TargetOf(url.Bytes())
            : std::nullopt;
    if (relayed) {
        relay = HttpRelay::Open(relayed->service, {.followsRedirects = !state.options.noRedirect});
        if (!relay) return false;
        url = TextValue::FromBytes(relay->PointedHere(*relayed));
    }
    // After a failed call, an object that was used before may still hold its earlier reply.
    if (!Open(request, url, state.options)) return false;
    SetHeaders(request, state.options.cookies, state.headers);
    if (!Send(request, state.options)) return false;
    switch (AwaitComplete(request, state.givenUp.Get(), state.headersHaveArrived, relay.get())) {
        case Outcome::Whole:
            state.response = ReadWholeResponse(request, state.options.method, relay.get());
            return false;
        case Outcome::Failed:
            return false;
        case Outcome::GivenUp:
            SetEvent(state.gaveUp.Get());
            // The object then reads the end of its stream, and its abort comes back at once.
            if (relay) relay->HangUp();
            request.CallMethod(L"Abort");
            return true;
    }
    return false;
}

}  // namespace limitup

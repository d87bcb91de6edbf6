/*
 * Exercises HttpClient against a scripted loopback server, comparing what the client returns with
 * what the server recorded. A test queues a reply with one of the server's Next calls before the
 * request that should get it; a request with nothing queued gets the "usual" reply. That is why
 * many tests that break, stall or trickle a reply finish with a plain request: it shows that the
 * client still works afterwards. Tests for leftovers compare threads or connections with a count
 * taken at their start, because earlier tests may have left some. The last tests call the text
 * helpers without a server.
 */
#include "app/http_client.h"

#include <gmock/gmock.h>
#include <iphlpapi.h>
#include <tlhelp32.h>
#include <winsock2.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "runtime/text_operations.h"
#include "support/host_fixture.h"
#include "support/loopback_server.h"
#include "support/printers.h"
#include "support/sample_replies.h"
#include "support/slow_timers.h"

namespace limitup {
namespace {

using namespace std::string_literals;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::MatchesRegex;
using testing::Not;
using testing::StartsWith;

// Built from the iterators, so a zero byte in the body does not end the string. Comparisons need
// literals with the s suffix for the same reason.
std::string BodyOf(const HttpResponse& response) {
    return {response.body.begin(), response.body.end()};
}

/// The real request object, with a record of the calls by name that it accepts. Wine takes a named
/// proxy and time-outs without acting on them, so the server cannot tell whether they were given.
class RequestSpy final : public IDispatch {
public:
    // COM must already be initialised on the calling thread, since the forwarding methods use
    // real_ without looking at these results.
    RequestSpy() {
        CLSID id{};
        CLSIDFromProgID(L"WinHttp.WinHttpRequest.5.1", &id);
        CoCreateInstance(id, nullptr, CLSCTX_ALL, IID_IDispatch, real_.Out());
    }

    // In the order in which the calls succeeded. An abort that still waits is not in here yet.
    std::vector<std::string> calls;  ///< "Name argument argument".
    /// Unless null, an abort does not come back before it is signalled, as Wine's does not while
    /// each read of a body returns at once.
    HANDLE abortsAwait = nullptr;

    // Hands out the spy itself for the two interfaces through which calls are to be recorded. Any
    // other interface comes from the real object, and calls through it bypass the record.
    STDMETHODIMP QueryInterface(REFIID id, void** object) override {
        if (id != IID_IUnknown && id != IID_IDispatch) return real_->QueryInterface(id, object);
        *object = this;
        return S_OK;
    }
    // The tests keep their spies as local variables, so the scope ends a spy's life and no Release
    // may delete it. A spy therefore has to outlive every request that was given it.
    STDMETHODIMP_(ULONG) AddRef() override { return 1; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP GetTypeInfoCount(UINT* count) override { return real_->GetTypeInfoCount(count); }
    STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return real_->GetTypeInfo(index, locale, info);
    }
    // Name lookups are refused, so a caller has to get its member ids another way, such as the
    // type information that is passed on above.
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    STDMETHODIMP Invoke(DISPID member, REFIID id, LCID locale, WORD kind, DISPPARAMS* arguments,
                        VARIANT* result, EXCEPINFO* exception, UINT* badArgument) override {
        // Worked out before the call is forwarded, because an abort has to be recognised while it
        // can still be held back.
        const std::string call = Describe(member, *arguments);
        // Blocks the thread that aborts, not the test, as long as the two differ. The comparison
        // is with the whole text, so it matches an abort without arguments.
        if (abortsAwait && call == "Abort") WaitForSingleObject(abortsAwait, INFINITE);
        const HRESULT outcome =
            real_->Invoke(member, id, locale, kind, arguments, result, exception, badArgument);
        // Calls that the real object refuses leave no trace, so an empty record means that nothing
        // succeeded on this object.
        if (SUCCEEDED(outcome)) calls.push_back(call);
        return outcome;
    }

private:
    std::string Describe(DISPID member, const DISPPARAMS& arguments) const {
        OwnedInterface<ITypeInfo> type;
        real_->GetTypeInfo(0, LOCALE_USER_DEFAULT, type.Out());
        VariantValue name;
        VARIANT& slot = *name.Out();
        // The type is set first, so that the variant is a proper string once GetDocumentation has
        // put the member's name into it.
        slot.vt = VT_BSTR;
        type->GetDocumentation(member, &slot.bstrVal, nullptr, nullptr, nullptr);

        TextValue call = name.AsText();
        // DISPPARAMS holds the arguments last to first, so counting down restores the order of the
        // call. With two arguments, i is 1 and then 0; the test comes before the decrement, so the
        // unsigned counter does not wrap inside the loop.
        for (UINT i = arguments.cArgs; i-- > 0;) {
            VariantValue argument;
            VariantCopy(argument.Out(), &arguments.rgvarg[i]);
            call += " "_t + argument.AsText();
        }
        // An empty last argument would leave a space at the end, and the tests compare whole
        // strings.
        return TrimSpaces(call).Bytes();
    }

    OwnedInterface<IDispatch> real_;
};

// GoogleTest makes a new fixture for each test, so each starts with an empty list of recorded
// requests and nothing queued.
class HttpClientTest : public testing::Test {
protected:
    HttpResponse Request(const HttpOptions& options = {}) {
        return HttpClient::Request(server_.Url("/path?q=1"_t), options);
    }
    // Gives an empty record when nothing arrived, so that the test fails at its comparison instead
    // of reading the back of an empty vector.
    RecordedRequest LastRequest() const {
        const std::vector<RecordedRequest> requests = server_.Requests();
        return requests.empty() ? RecordedRequest() : requests.back();
    }

    LoopbackServer server_{HttpReply(200, "usual")};
};

TEST_F(HttpClientTest, GetsWithTheDefaultHeadersAndReturnsTheBodyAsItCame) {
    // An error status is still a reply. The body is three bytes long, a zero among them, to show
    // that nothing treats it as text.
    server_.ReplyNext(HttpReply(404, "a\0\xFF"s, {"X-Reason: none"}));
    const HttpResponse response = Request();
    EXPECT_EQ(response.status, 404);
    EXPECT_EQ(BodyOf(response), "a\0\xFF"s);
    // The line breaks on both sides show that the header is a line of its own, neither the first
    // nor part of another.
    EXPECT_THAT(response.headers.Bytes(), HasSubstr("\r\nX-Reason: none\r\n"));

    const std::vector<std::string> defaults = {
        "Accept: */*", "Referer: " + server_.Url("/path?q=1"_t).Bytes(), "Accept-Language: zh-cn",
        "User-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)",
        "Content-Type: application/x-www-form-urlencoded"};
    EXPECT_EQ(LastRequest().line, "GET /path?q=1 HTTP/1.1");
    EXPECT_THAT(LastRequest().headers, IsSupersetOf(defaults));
    // Here the order counts and no break follows the last line. The server's list is compared
    // without order, since it also holds headers that the object adds.
    EXPECT_EQ(response.sentHeaders.Bytes(), defaults[0] + "\r\n" + defaults[1] + "\r\n" +
                                                defaults[2] + "\r\n" + defaults[3] + "\r\n" +
                                                defaults[4]);
}

TEST_F(HttpClientTest, TheCallersHeadersKeepOutDefaultsOfTheSameSpelling) {
    // The blank line and the line without a colon must not keep the headers around them from being
    // sent. " X-Time :  1:2 " is split at its first colon and trimmed on both sides, which gives
    // "X-Time: 1:2".
    Request({.headers = "Accept: text/html\r\n\r\nno colon\r\n X-Time :  1:2 \r\n"_t});
    EXPECT_THAT(LastRequest().headers, IsSupersetOf({"Accept: text/html", "X-Time: 1:2"}));
    EXPECT_THAT(LastRequest().headers, Not(Contains("Accept: */*")));
    // Names are compared with their case, so "accept" does not replace the default "Accept", which
    // follows the caller's own headers.
    EXPECT_THAT(Request({.headers = "accept: text/html"_t}).sentHeaders.Bytes(),
                StartsWith("accept: text/html\r\nAccept: */*\r\nReferer: "));
}

TEST_F(HttpClientTest, SendsEachMethodAndEitherBody) {
    Request({.method = HttpMethod::Post, .bodyText = "a=1&b=2"_t});
    EXPECT_THAT(LastRequest().line, StartsWith("POST "));
    EXPECT_EQ(LastRequest().body, "a=1&b=2");
    // Bytes win over text when both are given.
    Request({.method = HttpMethod::Post, .bodyText = "unused"_t, .bodyBytes = {1, 0, 0xFF}});
    EXPECT_EQ(LastRequest().body, "\1\0\xFF"s);
    Request({.method = static_cast<HttpMethod>(3)});
    EXPECT_THAT(LastRequest().line, StartsWith("GET "));

    // The reply declares nine bytes and sends none. That is whole for HEAD, whereas a GET would
    // count it as cut off.
    server_.ReplyNext("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 9\r\n\r\n");
    EXPECT_EQ(Request({.method = HttpMethod::Head}).status, 200);
    EXPECT_THAT(LastRequest().line, StartsWith("HEAD "));
}

TEST_F(HttpClientTest, SendsCookiesAndMergesOnlyThoseOfSetCookieHeaders) {
    // Two of the four must be ignored: X-Note has the name only within its value, and Set-Cookie2
    // merely begins like it. The others count in any case.
    server_.ReplyNext(HttpReply(200, {},
                                {"set-cookie: b=3 ; path=/", "X-Note: Set-Cookie: x=1; y",
                                 "Set-Cookie2: z=1", "SET-COOKIE: c=4"}));
    const HttpResponse response = Request({.cookies = "a=1; b=2"_t});
    EXPECT_THAT(LastRequest().headers, Contains("Cookie: a=1; b=2"));
    // The name comes back as "Set-Cookie" although the server wrote it in lower case.
    EXPECT_THAT(response.headers.Bytes(), HasSubstr("\r\nSet-Cookie: b=3 ; path=/\r\n"));
    EXPECT_EQ(response.newCookies, "b=3; c=4"_t);
    // The new b=3 takes the place of b=2, c=4 is added and a=1 stays. The path is an attribute of
    // the cookie and does not become an item.
    EXPECT_EQ(response.cookies, "a=1;b=3;c=4;"_t);
}

TEST_F(HttpClientTest, FollowsRedirectsUnlessToldNotTo) {
    const std::string redirect = HttpReply(302, {}, {"Location: " + server_.Url("/to"_t).Bytes()});
    // The first request takes the queued redirect; following it to /to finds nothing queued and so
    // gets the usual reply.
    server_.ReplyNext(redirect);
    EXPECT_EQ(BodyOf(Request()), "usual");
    EXPECT_EQ(LastRequest().line, "GET /to HTTP/1.1");
    server_.ReplyNext(redirect);
    EXPECT_EQ(Request({.noRedirect = true}).status, 302);
}

TEST_F(HttpClientTest, NamesTheProxyAndAnswersItsChallenge) {
    // The challenge is queued once, so the final 200 shows that the request was sent again with an
    // answer to it.
    server_.ReplyNext(HttpReply(407, {}, {"Proxy-Authenticate: Basic realm=\"test\""}));
    RequestSpy spy;
    // The server is its own proxy, so that it is reached with or without one.
    const HttpResponse response = Request({.proxy = server_.Host(),
                                           .proxyUser = "me"_t,
                                           .proxyPassword = "secret"_t,
                                           .requestObject = AutomationObject(&spy)});

    EXPECT_THAT(spy.calls, Contains("SetProxy 2 " + server_.Host().Bytes()));
    EXPECT_EQ(response.status, 200);
    EXPECT_THAT(LastRequest().headers, Contains("Proxy-Authorization: Basic bWU6c2VjcmV0"));
}

TEST_F(HttpClientTest, GivesTheRequestObjectItsTimeoutsBeforeAndOnceItIsOpen) {
    // Keeps the first three calls that succeeded. They show whether the time-outs were set on both
    // sides of Open.
    const auto callsFor = [&](int timeout) {
        RequestSpy spy;
        Request({.timeout = timeout, .requestObject = AutomationObject(&spy)});
        return std::vector(spy.calls.begin(), spy.calls.begin() + 3);
    };
    // Under Wine, the object asks the exchange's relay on another loopback port.
    const auto open = MatchesRegex(R"(Open GET http://127\.0\.0\.1:\d+/path\?q=1 -1)");
    // Seconds become milliseconds, 5 giving 5000. Zero and negative values stand for the default
    // of 15 seconds.
    for (const auto& [timeout, each] :
         {std::pair(0, "15000"), std::pair(-2, "15000"), std::pair(5, "5000")}) {
        const std::string set =
            "SetTimeouts " + std::string(each) + " " + each + " " + each + " " + each;
        EXPECT_THAT(callsFor(timeout), ElementsAre(set, open, set)) << timeout;
    }
    // The largest int in seconds does not fit once multiplied by 1000. The result is held to
    // 2147483 whole seconds, the most whose milliseconds fit into an int.
    EXPECT_THAT(callsFor(std::numeric_limits<int>::max()).back(), EndsWith(" 2147483000"));
    EXPECT_THAT(callsFor(kObjectTimeouts), Each(Not(StartsWith("SetTimeouts"))));
}

TEST_F(HttpClientTest, AnythingButAWholeReplyIsNoReply) {
    // The body's ten digits end the reply, so cutting 10 bytes leaves a head without its body and
    // cutting 1 leaves nine digits of ten. The chunked replies lack the closing 0 chunk or have
    // two bytes of a promised four.
    const std::string whole = HttpReply(200, "0123456789", {"Set-Cookie: a=2"});
    for (const std::string& reply :
         {""s, "nonsense\r\n\r\n"s, whole.substr(0, 20), whole.substr(0, whole.size() - 10),
          whole.substr(0, whole.size() - 1),
          "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nab\r\n"s,
          "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nab"s}) {
        SCOPED_TRACE(reply);
        // The broken reply is this server's standing one, so a request that were sent again would
        // meet it again and not a whole reply.
        const LoopbackServer server(reply);
        const HttpResponse response = HttpClient::Request(server.Url(), {.cookies = "a=1"_t});
        EXPECT_EQ(response.status, 0);
        EXPECT_THAT(response.body, IsEmpty());
        EXPECT_EQ(response.headers, ""_t);
        // The cookie a=2 of a reply that was cut off must not be merged, so the caller's cookies
        // come back as given.
        EXPECT_EQ(response.cookies, "a=1"_t);
    }
}

TEST_F(HttpClientTest, ABodyNeedsNoStatedLength) {
    // With neither a length nor chunks, the body ends where the server closes the connection.
    server_.ReplyNext("HTTP/1.0 200 OK\r\n\r\nabc");
    EXPECT_EQ(BodyOf(Request()), "abc");
    server_.ReplyNext(
        "HTTP/1.1 200 OK\r\nConnection: close\r\nTransfer-Encoding: chunked\r\n\r\n"
        "2\r\nab\r\n1\r\nc\r\n0\r\n\r\n");
    EXPECT_EQ(BodyOf(Request()), "abc");
}

/// Posts a quit message from the thread's loop once the condition holds.
void QuitOnceTrue(std::function<bool()> condition) {
    // A timer procedure gets no pointer of the caller's, so the condition is kept in a static
    // variable. One is held at a time, and what it captured by reference must live until it has
    // come true.
    static std::function<bool()> until;
    until = std::move(condition);
    struct Timer {
        static void CALLBACK Tick(HWND, UINT, UINT_PTR timer, DWORD) {
            if (!until()) return;
            // Stopped before it posts, so that one condition gives one quit message. The 7 is what
            // TakeQuit knows it by.
            KillTimer(nullptr, timer);
            PostQuitMessage(7);
        }
    };
    // The timer belongs to no window, so it ticks only while this thread dispatches messages. Here
    // that happens inside the request's own wait.
    SetTimer(nullptr, 0, 10, &Timer::Tick);
}

/// Takes the quit message that the request posted again.
bool TakeQuit() {
    MSG quit{};
    // Has to remove the message, or the next request would find it and give up at once.
    return PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) && quit.wParam == 7;
}

TEST_F(HttpClientTest, GivesUpOnASilentServerAndWhenTheThreadIsToldToQuit) {
    server_.KeepSilentNext();
    EXPECT_FALSE(Request({.timeout = 1}).Arrived());

    server_.KeepSilentNext();
    // The silent request above is already recorded, so the second one to arrive is the one to
    // interrupt.
    QuitOnceTrue([&] { return server_.Requests().size() == 2; });
    EXPECT_FALSE(Request().Arrived());
    EXPECT_TRUE(TakeQuit());

    EXPECT_EQ(BodyOf(Request()), "usual") << "The server still waits for them to hang up.";
    // Three requests, three records: none that was given up was sent a second time.
    EXPECT_EQ(server_.Requests().size(), 3U);
}

TEST_F(HttpClientTest, TheWaitSeesItsReplyAndItsDeadlineWhileTheTimersKeepTheQueueFull) {
    {
        // The inner scopes end one set of timers before the next part begins, and before the last
        // request runs undisturbed.
        const SlowTimers timers(2);
        timers.AwaitDue();
        EXPECT_EQ(BodyOf(Request()), "usual");
        EXPECT_FALSE(timers.RanOut());
    }
    {
        server_.KeepSilentNext();
        const SlowTimers timers(2);
        timers.AwaitDue();
        EXPECT_FALSE(Request({.timeout = 1}).Arrived());
        EXPECT_FALSE(timers.RanOut());
    }
    EXPECT_EQ(BodyOf(Request()), "usual");
}

/// The head of a reply whose body is yet to come.
std::string HeadOf(std::optional<std::size_t> length) {
    // A head without a length leaves the end of the connection to mark the end of the body, hence
    // "Connection: close".
    std::string head = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
    if (length) head += "Content-Length: " + std::to_string(*length) + "\r\n";
    return head + "\r\n";
}

TEST_F(HttpClientTest, TheWholeExchangeHasADeadlineHoweverTheBodyTrickles) {
    using std::chrono::milliseconds;
    // With a time-out of one second, four seconds for the whole, the abort's one included.
    server_.TrickleNext(HeadOf(30), std::string(30, 'a'), 1, milliseconds(40));
    // Thirty bytes at 40 ms each take about 1.2 seconds, longer than the time-out of one second
    // but well within the four.
    EXPECT_EQ(BodyOf(Request({.timeout = 1})), std::string(30, 'a'))
        << "A reply that takes longer than one time-out is still whole.";

    // Two thousand bytes at 5 ms each would take about 10 seconds, far past the four, although no
    // single pause comes near the time-out.
    server_.TrickleNext(HeadOf(2000), std::string(2000, 'b'), 1, milliseconds(5));
    EXPECT_FALSE(Request({.timeout = 1}).Arrived());
    // The server counts over all its replies, so the 30 bytes of the first one are part of the
    // bound.
    EXPECT_LT(server_.TrickledBytes(), 30U + 2000U);
    EXPECT_EQ(BodyOf(Request()), "usual");
}

TEST_F(HttpClientTest, GivesUpWhenTheThreadIsToldToQuitDuringTheBody) {
    // Waits for the first byte of the body, so that the quit message comes during the body and not
    // during the wait for the head. The whole would take about 20 seconds.
    QuitOnceTrue([&] { return server_.TrickledBytes() > 0; });
    server_.TrickleNext(HeadOf(2000), std::string(2000, 'b'), 1, std::chrono::milliseconds(10));
    EXPECT_FALSE(Request().Arrived());
    EXPECT_TRUE(TakeQuit());
    EXPECT_LT(server_.TrickledBytes(), 2000U);
    EXPECT_EQ(BodyOf(Request()), "usual");
}

// Wine's object does not come back from an abort while each read of the body returns at once, nor
// stop reading headers that never end, so neither may hold the thread or outlive its request.
TEST_F(HttpClientTest, NoReplyHoldsTheThreadOrGoesOnAfterItsRequestIsGivenUp) {
    using std::chrono::milliseconds;
    const std::string chunkedHead =
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
    std::string chunks;
    // Each chunk is six bytes long, the same as the piece size below, so each write carries one
    // whole chunk. At 10 ms apiece, 3000 of them last about 30 seconds.
    for (int chunk = 0; chunk < 3000; ++chunk) chunks += "1\r\n \r\n";
    chunks += "0\r\n\r\n";
    const std::string headerLine = "X-Pad: " + std::string(100, 'a') + "\r\n";

    // Those of requests that earlier tests left, some of which may loop for good.
    const int threadsBefore = HttpClient::RequestThreadsRunning();
    for (const bool quit : {false, true}) {
        for (const auto& [head, body, piece, interval, filler] :
             {std::tuple(chunkedHead, chunks, std::size_t{6}, milliseconds(10), std::string()),
              std::tuple(std::string("HTTP/1.1 200 OK\r\n"), std::string(), std::size_t{100},
                         milliseconds(10), headerLine)}) {
            // Tells the four runs apart: the heads are 17 and 66 bytes long, and a quit adds 10,
            // which gives 17, 27, 66 and 76.
            SCOPED_TRACE(head.size() + 10 * quit);
            // A server for each run, so that its count of trickled bytes starts at zero and the
            // quit condition cannot hold beforehand.
            LoopbackServer server;
            server.TrickleNext(head, body, piece, interval, filler);
            if (quit) QuitOnceTrue([&] { return server.TrickledBytes() > 0; });
            EXPECT_FALSE(HttpClient::Request(server.Url(), {.timeout = 1}).Arrived());
            // Asked in both cases: without a quit, it shows that the request gave up at its
            // deadline and left no message behind.
            EXPECT_EQ(TakeQuit(), quit);
            // The reply of endless headers has no body whose size could serve as a bound.
            if (!body.empty()) {
                EXPECT_LT(server.TrickledBytes(), body.size()) << "It waited for the body.";
            }
            // Returning in time is not enough. The server must notice that nobody reads any more,
            // and the request's thread must have ended.
            EXPECT_TRUE(PumpUntil([&] {
                return server.TricklesSending() == 0 &&
                       HttpClient::RequestThreadsRunning() <= threadsBefore;
            })) << "It still reads, or its thread still runs: "
                << server.TricklesSending() << " " << HttpClient::RequestThreadsRunning();
            EXPECT_TRUE(HttpClient::Request(server.Url()).Arrived()) << "The next one fails.";
        }
    }
}

// Whether the caller gave a request up or the request gave up by itself, at a reply that declares
// too long a body.
TEST_F(HttpClientTest, FewRequestsThatWereGivenUpAreLeftRunning) {
    // Earlier tests may have left some, of which the object lets none end.
    const int before = HttpClient::RequestThreadsRunning();
    // A manual-reset event, so that setting it once lets every waiting abort go and it stays set
    // for later ones.
    const OwnedKernelObject letGo(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    LoopbackServer silent;
    // One more than may be left running, so that at least the last has to be refused.
    std::array<RequestSpy, kMostRequestsLeftRunning + 1> stubborn;
    int leftRunning = 0;
    for (RequestSpy& spy : stubborn) {
        spy.abortsAwait = letGo.Get();
        // Even turns run into the caller's time-out. Odd turns declare a body one byte above the
        // bound, at which the request gives up by itself.
        if (leftRunning % 2 == 0) {
            silent.KeepSilentNext();
        } else {
            silent.TrickleNext(HeadOf(kLargestResponseBody + 1), std::string(100, 'a'), 1,
                               std::chrono::milliseconds(100));
        }
        const HttpOptions options{.timeout = 1, .requestObject = AutomationObject(&spy)};
        EXPECT_FALSE(HttpClient::Request(silent.Url(), options).Arrived());
        // A refused request never touches its object, so an empty record marks the refusal.
        if (spy.calls.empty()) break;
        ++leftRunning;
    }
    EXPECT_LE(leftRunning, kMostRequestsLeftRunning) << "None was refused.";
    // Requests left by earlier tests count towards the limit too. If one was still running, the
    // refusal may come one turn sooner.
    EXPECT_GE(leftRunning + before, kMostRequestsLeftRunning) << "One was refused too soon.";
    // The threads left running still use the spies and wait for this event, so they must be let go
    // and have ended before the array is destroyed.
    SetEvent(letGo.Get());
    EXPECT_TRUE(PumpUntil([&] { return HttpClient::RequestThreadsRunning() <= before; }));
    EXPECT_EQ(BodyOf(Request()), "usual");
}

TEST_F(HttpClientTest, AConnectionResetInTheMiddleOfAReplyIsNoReply) {
    // A body without a length ends where the connection does, unless it breaks.
    for (const std::string& partial :
         {"HTTP/1.1 20"s, HeadOf(100) + "abc", "HTTP/1.1 200 OK\r\nX-Pad: a\r\n"s,
          HeadOf(std::nullopt) + R"({"data": {"pool": [)"}) {
        SCOPED_TRACE(partial);
        const int before = HttpClient::RequestThreadsRunning();
        server_.ResetAfterNext(partial);
        // The default time-out is 15 seconds. Failing sooner shows that the broken connection
        // itself was noticed.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(Request().Arrived());
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15))
            << "It was told only at the deadline.";
        EXPECT_TRUE(PumpUntil([&] { return HttpClient::RequestThreadsRunning() <= before; }))
            << "Its thread still runs.";
        EXPECT_EQ(BodyOf(Request()), "usual");
    }
}

/// Whether the process takes less than a tenth of a processor over half a second.
bool ProcessIsIdle() {
    const auto processorTime = [] {
        FILETIME created, exited, kernel, user;
        GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
        // A FILETIME counts steps of 100 ns in two halves of 32 bits. The union joins them, and
        // the ratio of one to ten million below makes them a duration.
        const auto ticks = [](const FILETIME& time) {
            return ULARGE_INTEGER{.u = {time.dwLowDateTime, time.dwHighDateTime}}.QuadPart;
        };
        return std::chrono::duration<ULONGLONG, std::ratio<1, 10'000'000>>(ticks(kernel) +
                                                                           ticks(user));
    };
    constexpr std::chrono::milliseconds kWindow{500};
    const auto before = processorTime();
    Sleep(kWindow.count());
    // Half a second allows 50 ms of processor time over all threads. One thread that loops would
    // use up to about 500 ms and fail this.
    return processorTime() - before < kWindow / 10;
}

int ThreadsOfTheProcess() {
    // The snapshot takes in the threads of the whole system whatever process is named, so the loop
    // picks out this one's own.
    const OwnedKernelObject snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    // Thread32First fails unless the size is filled in beforehand.
    THREADENTRY32 thread{.dwSize = sizeof thread};
    int count = 0;
    for (BOOL more = Thread32First(snapshot.Get(), &thread); more;
         more = Thread32Next(snapshot.Get(), &thread)) {
        count += thread.th32OwnerProcessID == GetCurrentProcessId();
    }
    return count;
}

// Wine's object takes a failed read in the middle of a head for bytes that came, and a thread of
// its own then loops for good. However the head breaks, the search must fail at once and leave
// nothing behind that runs.
TEST_F(HttpClientTest, AHeadThatBreaksOffOrNeverEndsLeavesNothingRunning) {
    using std::chrono::milliseconds;
    const int threadsBefore = ThreadsOfTheProcess();
    const std::string status = "HTTP/1.1 200 OK\r\n";
    // Each head is tried with a reset and with an orderly close. They end after a full line,
    // within a header, within the status line, before any byte, and between the two characters of
    // a line break.
    for (const bool reset : {true, false}) {
        for (const std::string& head :
             {status, status + "Content-Type: application/json\r\n", status + "Content-Type: appl",
              "HTTP/1.1 20"s, ""s, status + "\r"}) {
            SCOPED_TRACE(head + (reset ? " reset" : " hung up"));
            if (reset) {
                server_.ResetAfterNext(head, milliseconds(50));
            } else {
                server_.HangUpAfterNext(head, milliseconds(50));
            }
            EXPECT_FALSE(Request().Arrived());
        }
    }
    // Headers as fast as they are read, which Windows' object takes no more than 64 KB of.
    server_.TrickleNext(status, {}, 1000, {}, "X-Pad: " + std::string(90, 'a') + "\r\n");
    // Each padding line has 99 bytes, so 64 KB are reached after some 660 lines. The long time-out
    // of 30 seconds separates failing at that bound from failing at the deadline.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Request({.timeout = 30}).Arrived());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30))
        << "It waited for the time-out.";

    EXPECT_TRUE(PumpUntil(ProcessIsIdle)) << "A processor is still busy.";
    EXPECT_TRUE(PumpUntil([&] { return ThreadsOfTheProcess() <= threadsBefore; }))
        << ThreadsOfTheProcess() << " threads, against " << threadsBefore << " before.";
    EXPECT_EQ(BodyOf(Request()), "usual");
}

// A service that the object is redirected to is as free to break a head off as the first.
TEST_F(HttpClientTest, TheRedirectsThatTheObjectFollowsAreCarriedTheSameWay) {
    const int threadsBefore = ThreadsOfTheProcess();
    // Another loopback address makes the redirect lead to a different host, so the object needs a
    // second connection.
    LoopbackServer other(HttpReply(200, "other"), "127.0.0.2");
    const std::string location = "Location: " + other.Url("/to?q=2"_t).Bytes();
    for (int reset = 0; reset < 3; ++reset) {
        server_.ReplyNext(HttpReply(302, {}, {location}));
        other.ResetAfterNext("HTTP/1.1 200 OK\r\nX-Pad: a\r\n", std::chrono::milliseconds(50));
        EXPECT_FALSE(Request().Arrived());
    }
    EXPECT_TRUE(PumpUntil(ProcessIsIdle)) << "A processor is still busy.";
    EXPECT_TRUE(PumpUntil([&] { return ThreadsOfTheProcess() <= threadsBefore; }));

    server_.ReplyNext(HttpReply(302, {}, {location}));
    EXPECT_EQ(BodyOf(Request()), "other");
    const RecordedRequest redirected = other.Requests().back();
    EXPECT_EQ(redirected.line, "GET /to?q=2 HTTP/1.1");
    // The redirected request must name the second server itself, not whatever address the object
    // was really connected to.
    EXPECT_THAT(redirected.headers, Contains("Host: " + other.Host().Bytes()));

    server_.ReplyNext(HttpReply(302, {}, {location}));
    const HttpResponse unfollowed = Request({.noRedirect = true});
    EXPECT_EQ(unfollowed.status, 302);
    EXPECT_THAT(unfollowed.headers.Bytes(), HasSubstr("\r\n" + location + "\r\n"));
}

// Wine's object leaves on the kept connection a trailer that comes late, and bytes past a declared
// length, where the next reply's status line is looked for.
TEST_F(HttpClientTest, WhatAReplyLeavesOnAKeptConnectionFailsNoLaterRequest) {
    // Each pair is what the server sends at once and what follows half a second later. The first
    // lacks the blank line that closes the chunked body; the second declares three bytes and then
    // sends more.
    const std::pair<std::string, std::string> leftovers[] = {
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n",
         "X-Late: 1\r\n\r\n"},
        {"HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc", "def\r\n"},
    };
    int latePartsSent = 0;
    for (const auto& [reply, later] : leftovers) {
        SCOPED_TRACE(later);
        server_.KeepOpenAfterNext(reply, later, std::chrono::milliseconds(500));
        EXPECT_EQ(BodyOf(Request()), "abc");
        // The next request proves something only once the late bytes are out, so the test stops
        // here if they never are.
        ASSERT_TRUE(PumpUntil([&] { return server_.LatePartsSent() == latePartsSent + 1; }));
        ++latePartsSent;
        EXPECT_EQ(BodyOf(Request()), "usual");
    }
    // Two requests for each of the two leftovers. A request that was silently repeated would make
    // more.
    EXPECT_EQ(server_.Requests().size(), 4U);
}

/// A head of `size` bytes, its blank line included, for a body of `length`.
std::string HeadOfSize(std::size_t size, std::size_t length) {
    std::string head = HeadOf(length);
    // Takes off the blank line, so that padding can follow. The return puts it back, and the loop
    // counts its two bytes in.
    head.resize(head.size() - 2);
    for (int pad = 0; head.size() + 2 < size; ++pad) {
        const std::size_t room = size - 2 - head.size();
        std::string line = "X-Pad-" + std::to_string(pad) + ": ";
        // Less than 200 bytes of room go into one last line; otherwise a line takes 100 and leaves
        // at least 100, enough for another name. With 250 to fill, the lines are 100 and 150
        // bytes, breaks included.
        line.resize((room < 200 ? room : 100) - 2, 'a');
        head += line + "\r\n";
    }
    return head + "\r\n";
}

// Windows' object takes a head of 64 KB at most, and Wine's is held to the same, wherever the
// reads of its bytes end.
TEST_F(HttpClientTest, AHeadIsBoundHoweverItsBytesArrive) {
    constexpr std::size_t kLongestHead = 64 << 10;
    const std::pair<std::string, std::function<void(const std::string&)>> ways[] = {
        {"in one write", [&](const std::string& reply) { server_.ReplyNext(reply); }},
        {"1 KB at a time",
         [&](const std::string& reply) {
             server_.TrickleNext({}, reply, 1 << 10, std::chrono::milliseconds(2));
         }},
        {"split at the bound",
         [&](const std::string& reply) {
             // With a head of exactly 64 KB the cut falls between head and body. With one byte
             // more, the last byte of the head comes in the second write.
             server_.TrickleNext(reply.substr(0, kLongestHead), reply.substr(kLongestHead),
                                 reply.size(), {});
         }},
    };
    const std::string body = R"({"data": {"pool": []}})";
    // The longest head that is accepted, one byte more, and one well beyond.
    for (const std::size_t size : {kLongestHead, kLongestHead + 1, std::size_t{70} << 10}) {
        const std::string head = HeadOfSize(size, body.size());
        ASSERT_EQ(head.size(), size);
        for (const auto& [way, send] : ways) {
            SCOPED_TRACE(std::to_string(size) + " bytes " + way);
            send(head + body);
            EXPECT_EQ(BodyOf(Request()), size <= kLongestHead ? body : "");
        }
    }
}

/// The process's connections whose other end has hung up while this one keeps them.
long HalfClosedConnections() {
    std::vector<DWORD> table;
    ULONG size = 0;
    DWORD result = ERROR_INSUFFICIENT_BUFFER;
    // The call reports the size it needs, but connections may be added before the next try, so it
    // repeats until the table fits.
    while (result == ERROR_INSUFFICIENT_BUFFER) {
        // The extra element rounds the size up and keeps the first table from being empty.
        // Elements of DWORD give the alignment that the structure below needs.
        table.resize(size / sizeof(DWORD) + 1);
        size = static_cast<ULONG>(table.size() * sizeof(DWORD));
        result =
            GetExtendedTcpTable(table.data(), &size, FALSE, AF_INET, TCP_TABLE_OWNER_PID_ALL, 0);
    }
    EXPECT_EQ(result, static_cast<DWORD>(NO_ERROR));
    if (result != NO_ERROR) return 0;
    const auto& connections = *reinterpret_cast<const MIB_TCPTABLE_OWNER_PID*>(table.data());
    return std::ranges::count_if(std::span(connections.table, connections.dwNumEntries),
                                 [](const MIB_TCPROW_OWNER_PID& connection) {
                                     // In this state the other end has closed and this one has
                                     // not. The test's server runs in the same process, so its
                                     // ends are counted as well.
                                     return connection.dwState == MIB_TCP_STATE_CLOSE_WAIT &&
                                            connection.dwOwningPid == GetCurrentProcessId();
                                 });
}

// The object keeps a connection that a reply lets it use again, and a connection to a relay that
// has ended would stay with it, half closed, for nothing.
TEST_F(HttpClientTest, NoRequestLeavesAConnectionHalfClosed) {
    const int threadsBefore = HttpClient::RequestThreadsRunning();
    const long before = HalfClosedConnections();
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n";
    // HTTP/1.1 keeps a connection open unless told otherwise, so both forms let the object use it
    // again.
    for (const std::string& connection : {""s, "Connection: keep-alive\r\n"s}) {
        SCOPED_TRACE(connection);
        for (int request = 0; request < 3; ++request) {
            server_.KeepOpenAfterNext(head + connection + "\r\nabc", {}, {});
            const HttpResponse response = Request();
            EXPECT_EQ(BodyOf(response), "abc");
            // Compared whole, so a header that was added, dropped or changed on the way to the
            // caller would show.
            EXPECT_EQ(response.headers.Bytes(), head + connection + "\r\n")
                << "Not the service's own.";
        }
    }
    // One that the object follows, on the connection that it keeps.
    server_.KeepOpenAfterNext("HTTP/1.1 302 Found\r\nLocation: " + server_.Url("/to"_t).Bytes() +
                                  "\r\nContent-Length: 0\r\n\r\n",
                              {}, {});
    server_.KeepOpenAfterNext(head + "\r\nabc", {}, {});
    EXPECT_EQ(BodyOf(Request()), "abc");

    // A request's thread may hold its connection until it ends, so the connections are counted
    // after the threads are gone.
    ASSERT_TRUE(PumpUntil([&] { return HttpClient::RequestThreadsRunning() <= threadsBefore; }));
    EXPECT_LE(HalfClosedConnections(), before);
}

TEST_F(HttpClientTest, ABodyEndsAtItsDeclaredLength) {
    server_.ReplyNext(HeadOf(3) + "abcdef");
    EXPECT_EQ(BodyOf(Request()), "abc");
}

TEST_F(HttpClientTest, SeveralRequestsCanShareOneDeadline) {
    // A point in time rather than a span, so what the first request uses up is gone for the
    // second.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    server_.KeepSilentNext();
    EXPECT_FALSE(Request({.deadline = deadline}).Arrived()) << "A request keeps to it.";
    EXPECT_FALSE(Request({.deadline = deadline}).Arrived()) << "One after it sends nothing.";
    EXPECT_EQ(server_.Requests().size(), 1U);
}

TEST_F(HttpClientTest, RefusesABodyAboveTheBound) {
    constexpr std::size_t kFast = 1 << 16;
    const std::string largest(kLargestResponseBody, ' ');
    // Exactly the bound is still accepted; one byte more is refused below.
    server_.ReplyNext(HttpReply(200, largest));
    EXPECT_EQ(Request().body.size(), kLargestResponseBody);

    // Refused as soon as the headers say so.
    server_.TrickleNext(HeadOf(kLargestResponseBody + 1), largest + " ", kFast, {});
    EXPECT_FALSE(Request().Arrived());
    // Fewer bytes than the bound left the server, so the refusal came from the declared length and
    // not from counting the body.
    EXPECT_LT(server_.TrickledBytes(), kLargestResponseBody);

    // Without a length: an endless one, and one that ends just above the bound.
    const std::size_t sent = server_.TrickledBytes();
    server_.TrickleNext(HeadOf(std::nullopt), {}, kFast, {});
    EXPECT_FALSE(Request().Arrived());
    // Leaves room for what was already under way when the client stopped, while still showing that
    // it did stop.
    EXPECT_LT(server_.TrickledBytes() - sent, 8 * kLargestResponseBody);
    server_.ReplyNext(HeadOf(std::nullopt) + largest + " ");
    EXPECT_FALSE(Request().Arrived());

    EXPECT_EQ(BodyOf(Request()), "usual");
}

TEST_F(HttpClientTest, AReusedObjectNeverAnswersWithItsEarlierReply) {
    HttpOptions options;
    ASSERT_TRUE(options.requestObject.Create(L"WinHttp.WinHttpRequest.5.1"));
    Request(options);
    // The object still holds the status of its last exchange, which the next request could mistake
    // for its own.
    EXPECT_EQ(options.requestObject.ReadNumberProperty(L"Status"), 200);
    // The address fails before anything is sent, so the 200 still in the object must not come back
    // as this request's answer.
    EXPECT_FALSE(HttpClient::Request("no url"_t, options).Arrived());
    EXPECT_EQ(server_.Requests().size(), 1u);
}

TEST_F(HttpClientTest, LineBreaksCannotInjectHeaders) {
    EXPECT_FALSE(HttpClient::Request(server_.Url("/\r\nX-Evil: 1"_t)).Arrived());
    EXPECT_FALSE(Request({.cookies = "a=1\r\nX-Evil: 1"_t}).Arrived());
    // A full line break separates the caller's headers, but a lone line feed, or a lone carriage
    // return as below, has the request refused.
    EXPECT_FALSE(Request({.headers = "X-Good: 1\nX-Evil: 1"_t}).Arrived());
    EXPECT_FALSE(Request({.headers = "X-Good: 1\rX-Evil: 1"_t}).Arrived());
    // Nothing was recorded, so each was refused before it was sent rather than cleaned up and
    // sent.
    EXPECT_THAT(server_.Requests(), IsEmpty());
}

TEST_F(HttpClientTest, LeavesTheThreadsComAsItFoundIt) {
    // A new thread has no COM apartment yet. The temporary jthread joins at the end of the
    // statement, so what the lambda captured by reference outlives it.
    std::jthread([&] {
        const auto requestBothWays = [&] {
            EXPECT_TRUE(HttpClient::Request(server_.Url()).Arrived());
            EXPECT_FALSE(HttpClient::Request("no URL"_t).Arrived());
        };
        requestBothWays();
        // S_OK means that COM was not initialised here: the requests closed what they had opened,
        // after success and failure alike.
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK) << "It was left open.";
        requestBothWays();
        // S_FALSE means that COM is still initialised: the requests did not close what the caller
        // had opened.
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_FALSE) << "It was closed.";
        // S_FALSE counts as a success that needs its own closing call, so two calls are undone.
        CoUninitialize();
        CoUninitialize();
    });
}

TEST_F(HttpClientTest, AHandlerMayDestroyTheArgumentsAndMakeARequestOfItsOwn) {
    // Static, because a window procedure captures nothing and has to reach both.
    static std::unique_ptr<HttpOptions> options;
    static std::string innerBody;
    struct Handler {
        static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
            if (message != WM_APP) return DefWindowProcW(window, message, wParam, lParam);
            // Destroys the arguments while the outer request is still waiting, then makes a whole
            // request inside that wait.
            options.reset();
            const LoopbackServer server(HttpReply(200, "inner"));
            innerBody = BodyOf(HttpClient::Request(server.Url()));
            return 0;
        }
    };
    const OwnedWindow window(
        CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
    SetWindowLongPtrW(window.Get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Handler::Procedure));
    // Sends the message from the server while the client waits for this very reply. It is handled
    // only if the client dispatches messages meanwhile. The 20 seconds are shorter than the
    // request's 30, so the reply still comes in time if it does not.
    server_.RespondNext([&](const RecordedRequest&) {
        constexpr UINT kPatienceMs = 20'000;
        SendMessageTimeoutW(window.Get(), WM_APP, 0, 0, SMTO_NORMAL, kPatienceMs, nullptr);
        return HttpReply(200, "outer");
    });

    options = std::make_unique<HttpOptions>(HttpOptions{.cookies = "a=1"_t, .timeout = 30});
    ASSERT_TRUE(options->requestObject.Create(L"WinHttp.WinHttpRequest.5.1"));
    const HttpResponse response = HttpClient::Request(server_.Url(), *options);
    // The handler resets the options, so finding them still here means that it never ran and there
    // is nothing to check.
    if (std::exchange(options, nullptr)) GTEST_SKIP() << "No message was dispatched meanwhile.";
    EXPECT_EQ(innerBody, "inner");
    EXPECT_EQ(BodyOf(response), "outer");
    // The cookies outlived the options they came from, so the request must have taken what it
    // needs before it waited.
    EXPECT_EQ(response.cookies, "a=1"_t);
}

TEST(HttpClientText, SplitsHeaderLinesAndCookieItems) {
    const auto header = [](const TextValue& line) {
        return std::vector{HttpClient::HeaderName(line), HttpClient::HeaderValue(line)};
    };
    const auto cookie = [](const TextValue& item) {
        return std::vector{HttpClient::CookieName(item), HttpClient::CookieValue(item)};
    };
    // Split at the first colon, so the port stays in the value, and both sides are trimmed.
    EXPECT_THAT(header(" Host : a:80 "_t), ElementsAre("Host"_t, "a:80"_t));
    EXPECT_THAT(header("Host"_t), ElementsAre(""_t, ""_t));
    // Split at the first equals sign. The name is trimmed, but the value keeps its spaces, unlike
    // a header's.
    EXPECT_THAT(cookie(" a = b= "_t), ElementsAre("a"_t, " b= "_t));
    // An item without an equals sign is a name with no value, while a header line without a colon
    // has neither.
    EXPECT_THAT(cookie(" secure "_t), ElementsAre("secure"_t, ""_t));
}

TEST(HttpClientText, MergesCookies) {
    // Each row is the old cookies, the new ones and the result. The value "deleted" removes its
    // cookie. With nothing new, the old text just loses its blanks, the wide one included. In the
    // last row, names differ by case, the later A wins and keeps its second equals sign, and the
    // items without a name or without an equals sign are dropped.
    const TextValue cases[][3] = {
        {"a=1; b=2"_t, "b=3; c=4"_t, "a=1;b=3;c=4;"_t},
        {"a=1; b=2"_t, "a=deleted"_t, "b=2;"_t},
        {"a=1;　b="_t, " "_t, "a=1;b="_t},
        {"a=1;;=2;b"_t, "A=1;A=x=y"_t, "a=1;A=x=y;"_t},
    };
    for (const auto& [old, news, merged] : cases) {
        TextValue cookies = old;
        // The merged text is returned and also written back to the first argument, so both are
        // checked.
        EXPECT_EQ(HttpClient::MergeCookies(cookies, news), merged);
        EXPECT_EQ(cookies, merged);
    }
}

TEST(HttpClientText, FindsTheTextBetweenMarkers) {
    const TextValue text = R"(>a="1" A="涨")"_t;
    // "#引号" in a marker stands for a quotation mark, so this finds the same place as the escaped
    // marker below.
    EXPECT_EQ(HttpClient::TextBetween(text, "a=#引号"_t, "#引号"_t), "1"_t);
    // Starting at 3 passes the lower-case a, and the upper-case one matches because case is
    // ignored. Without that flag, the next call finds nothing.
    EXPECT_EQ(HttpClient::TextBetween(text, "a=\""_t, "\""_t, 3, true), "涨"_t);
    EXPECT_EQ(HttpClient::TextBetween(text, "a=\""_t, "\""_t, 3), ""_t);
    // The only ">" stands before the opening marker, and an end is looked for after it.
    EXPECT_EQ(HttpClient::TextBetween(text, "a="_t, ">"_t), ""_t);
}

TEST(HttpClientText, ConvertsUtf8UpToTheFirstZero) {
    // The first character has two bytes in the local code page, the second has none there and
    // becomes a question mark, and the zero ends the text before the x.
    EXPECT_EQ(HttpClient::Utf8ToLocalText(BytesOf("涨한\0x"s)).Bytes(), "\xD5\xC7?");
    EXPECT_EQ(HttpClient::Utf8ToLocalText({}), ""_t);
}

}  // namespace
}  // namespace limitup

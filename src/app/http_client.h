#pragma once

#include <chrono>
#include <cstddef>
#include <optional>

#include "runtime/automation_object.h"
#include "runtime/byte_set.h"
#include "runtime/text_value.h"

namespace limitup {

enum class HttpMethod { Get = 0, Post = 1, Head = 2 };

/// Whom a user name and password are for.
enum class CredentialFlags { ForServer = 0, ForProxy = 1 };

/// A timeout that leaves the request object's own time-outs as they are.
inline constexpr int kObjectTimeouts = -1;
/// The seconds of each time-out when none is given.
inline constexpr int kDefaultTimeoutSeconds = 15;

/// A longer body is refused: 16 MB, some hundred times what a day's list needs.
inline constexpr std::size_t kLargestResponseBody = 16 << 20;

/// While this many requests that were given up still run, a new one fails at once. Each holds a
/// thread, its request object and what the object had read when it was given up.
inline constexpr int kMostRequestsLeftRunning = 4;

struct HttpOptions {
    HttpMethod method = HttpMethod::Get;  ///< An unknown one counts as GET.
    TextValue bodyText = {};
    TextValue cookies = {};  ///< "name=value" items, separated by ";".
    /// "Name: value" lines, separated by CR LF. Accept, Referer, Accept-Language, User-Agent and
    /// Content-Type have defaults, which only a line of that very spelling keeps out.
    TextValue headers = {};
    bool noRedirect = false;
    ByteSet bodyBytes = {};  ///< Unless empty, sent in place of `bodyText`.
    TextValue proxy = {};    ///< "host:port".
    /// Seconds for each of resolving, connecting, sending and receiving; below 1, the default. The
    /// whole exchange may take four times as long. `kObjectTimeouts` waits as long as the object
    /// does.
    int timeout = 0;
    TextValue proxyUser = {};
    TextValue proxyPassword = {};
    CredentialFlags credentialFlags = CredentialFlags::ForProxy;
    /// A "WinHttp.WinHttpRequest.5.1" to use in place of a new one. It is called from a thread
    /// of the client's own, as the system's object allows.
    AutomationObject requestObject = {};
    /// When the exchange is given up at the latest, whatever is left of its time-outs: several
    /// requests for one answer can share one deadline.
    std::optional<std::chrono::steady_clock::time_point> deadline = {};
};

/// Without a whole reply, the status is 0 and the body, headers and new cookies are empty.
struct HttpResponse {
    ByteSet body;
    int status = 0;
    TextValue headers;      ///< Lines ended by CR LF. "Set-Cookie" is always spelt so.
    TextValue newCookies;   ///< Those that this reply set: "a=1; b=2".
    TextValue cookies;      ///< The request's, merged with the new ones.
    TextValue sentHeaders;  ///< The request's, with the defaults added.

    bool Arrived() const { return status != 0; }
};

/// HTTP on the system's request object, one request at a time, and the text helpers that go
/// with it.
class HttpClient {
public:
    HttpClient() = delete;

    /// Waits until the whole reply has come. It gives up when the thread is told to quit, when the
    /// headers keep silent for the time-out, when the whole reply takes four times as long or
    /// passes the deadline, and when the body is longer than `kLargestResponseBody`: as soon as
    /// the headers say so, or once the process holds twice that much more memory than when it
    /// began. Memory that cannot be had for the reply is no reply either. Nothing is sent when a
    /// line break in the URL, the cookies or a header's value would start a header of its own.
    ///
    /// The request object is called on a thread of the client's own, so that it cannot hold this
    /// one past those moments. A request that was given up goes on there until the object lets it
    /// end, and `kMostRequestsLeftRunning` bounds how many do.
    ///
    /// The thread's messages are dispatched meanwhile. A WM_QUIT among them is posted again for the
    /// loop that it was meant for. The arguments are taken by value so that the handlers may
    /// destroy the caller's.
    static HttpResponse Request(TextValue url, HttpOptions options = {});
    /// How many requests' threads still run: a thread ends a moment after its reply has come, and
    /// one that was given up ends when its object lets it.
    static int RequestThreadsRunning();

    /// The trimmed text before and after a line's first ":"; both "" when it has none.
    static TextValue HeaderName(const TextValue& line);
    static TextValue HeaderValue(const TextValue& line);

    /// The trimmed text before an item's first "=", or the whole item when it has none.
    static TextValue CookieName(const TextValue& item);
    /// All that follows the first "=".
    static TextValue CookieValue(const TextValue& item);
    /// Removes the spaces from `cookies` and lets each new item replace its namesake or follow the
    /// rest. Once there are new items, every item ends in ";", and those that are empty or
    /// "deleted" go. Returns the result too.
    static TextValue MergeCookies(TextValue& cookies, const TextValue& newCookies);

    /// What lies between the first `startMarker` from the 1-based `start` on and the next
    /// `endMarker`; "" when either is missing. In a marker, "#引号" stands for a double quote.
    static TextValue TextBetween(const TextValue& text, const TextValue& startMarker,
                                 const TextValue& endMarker, int start = 1,
                                 bool ignoreCase = false);

    /// Up to the first zero byte. Characters that code page 936 lacks become "?".
    static TextValue Utf8ToLocalText(ByteView bytes);
};

}  // namespace limitup

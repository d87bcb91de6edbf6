#include "app/http_client.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "runtime/numbers.h"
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

void SetTimeouts(const AutomationObject& request, int timeout) {
    if (timeout == kObjectTimeouts) return;
    const int seconds =
        timeout < 1 ? kDefaultTimeoutSeconds : std::min(timeout, kLongestTimeoutSeconds);
    const int each = seconds * kMillisecondsPerSecond;
    request.CallMethod(L"SetTimeouts", each, each, each, each);
}

bool Open(const AutomationObject& request, const TextValue& url, const HttpOptions& options) {
    constexpr bool kAsynchronous = false;
    const bool viaProxy = !options.proxy.IsEmpty();
    SetTimeouts(request, options.timeout);
    if (viaProxy) request.CallMethod(L"SetProxy", kNamedProxy, options.proxy);
    if (!request.CallMethod(L"Open", MethodText(options.method), url, kAsynchronous)) return false;

    // The object refuses credentials until it is open.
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

/// The request object can take a connection that closes early for the end of the body.
bool IsCutShort(const HttpResponse& response, HttpMethod method) {
    const bool bodiless = method == HttpMethod::Head || response.status == kNoContent ||
                          response.status == kNotModified;
    if (bodiless || !HeaderValues(response.headers, "Transfer-Encoding"_t).IsEmpty()) return false;
    const ValueArray<TextValue> lengths = HeaderValues(response.headers, "Content-Length"_t);
    return !lengths.IsEmpty() && BytesLength(response.body) < ToNumber(lengths[1]);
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

HttpResponse ReadResponse(const AutomationObject& request) {
    HttpResponse response;
    response.body = request.ReadProperty(L"ResponseBody").Bytes();
    response.headers = ReplaceText(request.CallTextMethod(L"GetAllResponseHeaders"), "Set-Cookie"_t,
                                   "Set-Cookie"_t, {.caseSensitive = false});
    response.status = ToInt(request.ReadNumberProperty(L"Status"));
    response.newCookies = NewCookies(response.headers);
    return response;
}

/// Empty unless a whole reply arrived.
HttpResponse Exchange(const TextValue& url, const HttpOptions& options, const TextValue& headers) {
    const ComScope com;
    AutomationObject request = options.requestObject;
    if (request.IsEmpty() && !request.Create(L"WinHttp.WinHttpRequest.5.1")) return {};
    // After a failed call, an object that was used before may still hold its earlier reply.
    if (!Open(request, url, options)) return {};
    SetHeaders(request, options.cookies, headers);
    if (!Send(request, options)) return {};

    HttpResponse response = ReadResponse(request);
    if (IsCutShort(response, options.method)) return {};
    return response;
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

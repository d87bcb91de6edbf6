#include "app/limit_up_request.h"

#include <algorithm>
#include <chrono>
#include <new>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/http_client.h"
#include "app/json_document.h"
#include "runtime/fatal_error.h"
#include "runtime/text_operations.h"

namespace limitup {
namespace {

constexpr std::string_view kPath = "/getTopicZTPool";
constexpr int kFirstSuccessStatus = 200;
constexpr int kLastSuccessStatus = 299;
constexpr int kMostRedirects = 10;
/// The whole search, redirects included: the four phases of one request at the default time-out.
constexpr std::chrono::seconds kLongestSearch{4 * kDefaultTimeoutSeconds};
/// A reply with more is refused, since reading it could take more memory than the program allows
/// a reply. The request asks for 170.
constexpr std::size_t kMostRows = 100'000;
/// For a reply that never came whole, and for one that memory could not hold.
constexpr std::string_view kNoReply = "无法连接行情服务。";

TextValue PercentEncoded(const TextValue& text) {
    constexpr std::string_view kUnreserved =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.~";
    constexpr std::string_view kHexDigits = "0123456789ABCDEF";
    std::string encoded;
    for (const char byte : text.Bytes()) {
        if (kUnreserved.find(byte) != std::string_view::npos) {
            encoded += byte;
        } else {
            encoded += {'%', kHexDigits[byte >> 4 & 0xF], kHexDigits[byte & 0xF]};
        }
    }
    return TextValue::FromBytes(encoded);
}

bool IsRedirect(int status) {
    constexpr int kRedirects[] = {301, 302, 303, 307, 308};
    return std::ranges::find(kRedirects, status) != std::end(kRedirects);
}

TextValue LocationOf(const HttpResponse& response) {
    for (const TextValue& line : SplitText(response.headers, "\r\n"_t)) {
        if (ToLowerCase(HttpClient::HeaderName(line)) == "location"_t) {
            return HttpClient::HeaderValue(line);
        }
    }
    return {};
}

bool StartsWithInAnyCase(std::string_view text, std::string_view start) {
    return ToLowerCase(TextValue::FromBytes(text.substr(0, start.size()))).Bytes() == start;
}

/// The same name or address and the same port, in any letter case.
bool IsSameHost(std::string_view authority, std::string_view host) {
    const auto normal = [](std::string_view text) {
        std::string lower = ToLowerCase(TextValue::FromBytes(text)).Bytes();
        if (lower.ends_with(":80")) lower.resize(lower.size() - 3);
        return lower;
    };
    return normal(authority) == normal(host);
}

/// Where a redirect from `from`, an address on `host`, leads, unless it leaves that host.
std::optional<std::string> TargetOnHost(std::string_view location, std::string_view from,
                                        std::string_view host) {
    location = location.substr(0, location.find('#'));
    if (location.empty()) return std::nullopt;
    const std::string origin = "http://" + std::string(host);
    std::string_view rest;
    if (StartsWithInAnyCase(location, "http://")) {
        rest = location.substr(7);
    } else if (location.starts_with("//")) {
        rest = location.substr(2);
    } else if (location.starts_with('/')) {
        return origin + std::string(location);
    } else if (location.find(':') < location.find_first_of("/?")) {
        return std::nullopt;  // Another scheme.
    } else {
        const std::string_view path = from.substr(0, from.find('?'));
        const std::size_t base = location.starts_with('?') ? path.size() : path.rfind('/') + 1;
        return std::string(path.substr(0, base)) + std::string(location);
    }
    const std::size_t end = std::min(rest.find_first_of("/?"), rest.size());
    if (!IsSameHost(rest.substr(0, end), host)) return std::nullopt;
    const std::string_view path = rest.substr(end);
    return origin + (path.starts_with('/') ? "" : "/") + std::string(path);
}

/// Asks the configured host, and no other: a redirect is followed while it stays there. Another
/// host's reply would pass for the day's list, and the address that leads there may carry the
/// token along, as a captive portal's does. For the same reason the Referer has no query. One
/// deadline covers all the requests.
HttpResponse RequestFromService(const Settings& settings, TextValue url) {
    // With Accept first, the headers keep their usual order.
    const HttpOptions options{.headers = "Accept: */*\r\nReferer: http://"_t + settings.host +
                                         TextValue::FromBytes(kPath),
                              .noRedirect = true,
                              .deadline = std::chrono::steady_clock::now() + kLongestSearch};
    for (int redirects = 0;; ++redirects) {
        HttpResponse response = HttpClient::Request(url, options);
        if (!IsRedirect(response.status) || redirects == kMostRedirects) return response;
        const std::optional<std::string> target =
            TargetOnHost(LocationOf(response).Bytes(), url.Bytes(), settings.host.Bytes());
        if (!target) return response;
        url = TextValue::FromBytes(*target);
    }
}

LimitUpResult ReadRows(ByteView body) {
    const std::span<const TextValue> members = LimitUpMemberPaths();
    // One pass, which holds no more of a long reply than its rows.
    std::optional<std::vector<TextValue>> texts = JsonDocument::ReadArray(
        HttpClient::Utf8ToLocalText(body), "data.pool"_t, members, kMostRows);
    if (!texts) return {.failure = "行情服务的应答不是有效的 JSON。"_t};

    LimitUpResult result;
    result.rows.reserve(texts->size() / members.size());
    for (std::size_t first = 0; first < texts->size(); first += members.size()) {
        const LimitUpRecord record =
            MakeLimitUpRecord(std::span(*texts).subspan(first, members.size()));
        result.rows.push_back(FormatLimitUpRow(static_cast<int>(result.rows.size()) + 1, record));
    }
    return result;
}

}  // namespace

TextValue BuildLimitUpUrl(const Settings& settings, const TextValue& date) {
    return "http://"_t + settings.host + TextValue::FromBytes(kPath) + "?ut="_t + settings.token +
           "&dpt=wz.ztzt&Pageindex=0&pagesize=170&sort=fbt%3Aasc&date="_t + PercentEncoded(date);
}

LimitUpResult ReadLimitUpReply(ByteView body) {
    // A reply is not the program's to size: memory that it cannot have costs the reply alone.
    try {
        const FailedAllocationsThrow allocations;
        return ReadRows(body);
    } catch (const std::bad_alloc&) {
        return {.failure = TextValue::FromUtf8(kNoReply)};
    } catch (const std::length_error&) {
        return {.failure = TextValue::FromUtf8(kNoReply)};
    }
}

LimitUpResult FetchLimitUpRows(const Settings& settings, const TextValue& date) {
    if (!settings.IsValid()) {
        return {.failure = "服务地址或访问令牌未设置或无效，请检查 limitup.ini。"_t};
    }
    const HttpResponse response = RequestFromService(settings, BuildLimitUpUrl(settings, date));
    if (!response.Arrived()) return {.failure = TextValue::FromUtf8(kNoReply)};
    if (response.status < kFirstSuccessStatus || response.status > kLastSuccessStatus) {
        return {.failure = "行情服务返回错误（HTTP "_t + ToText(response.status) + "）。"_t};
    }
    return ReadLimitUpReply(response.body);
}

}  // namespace limitup

/*
 * Takes header lines, cookie lists and marked-up text apart with the text helpers, and puts cookie
 * lists together again. Positions count from 1, and a search that finds nothing gives `kNotFound`,
 * which has to be tested before any arithmetic on it.
 */
#include <algorithm>
#include <vector>

#include "app/http_client.h"
#include "runtime/text_operations.h"

namespace limitup {
namespace {

struct Cookie {
    TextValue name;
    TextValue value;
};

// Empty items, such as the one after a final ";", are kept here and dropped by `JoinLiveCookies`.
std::vector<Cookie> SplitCookies(const TextValue& text) {
    std::vector<Cookie> cookies;
    for (const TextValue& item : SplitText(text, ";"_t)) {
        cookies.push_back({HttpClient::CookieName(item), HttpClient::CookieValue(item)});
    }
    return cookies;
}

TextValue JoinLiveCookies(const std::vector<Cookie>& cookies) {
    TextValue text;
    for (const auto& [name, value] : cookies) {
        // An item without "=" has an empty value, so it goes too.
        if (name.IsEmpty() || value.IsEmpty() || value == "deleted"_t) continue;
        text += name + "="_t + value + ";"_t;
    }
    return text;
}

/// What follows the first `separator`; "" without one.
TextValue TextAfter(const TextValue& text, const TextValue& separator) {
    const int position = FindText(text, separator);
    if (position == kNotFound) return {};
    // The count is more than what is left, which takes the rest: "a=b=c" split at "=" continues
    // from position 3 and gives "b=c".
    return TextMid(text, position + TextLength(separator), TextLength(text));
}

TextValue WithQuotes(const TextValue& marker) {
    return ReplaceText(marker, "#引号"_t, "\""_t);
}

}  // namespace

TextValue HttpClient::HeaderName(const TextValue& line) {
    const int colon = FindText(line, ":"_t);
    return colon == kNotFound ? TextValue() : TrimSpaces(TextLeft(line, colon - 1));
}

TextValue HttpClient::HeaderValue(const TextValue& line) {
    return TrimSpaces(TextAfter(line, ":"_t));
}

TextValue HttpClient::CookieName(const TextValue& item) {
    const int equals = FindText(item, "="_t);
    return TrimSpaces(equals == kNotFound ? item : TextLeft(item, equals - 1));
}

TextValue HttpClient::CookieValue(const TextValue& item) {
    return TextAfter(item, "="_t);
}

// With "a=1; b=2" and the new "b=3; c=4", `cookies` becomes "a=1;b=3;c=4;". A new "a=deleted"
// first overwrites the old value, and joining then drops the item.
TextValue HttpClient::MergeCookies(TextValue& cookies, const TextValue& newCookies) {
    cookies = RemoveSpaces(cookies);
    const TextValue news = RemoveSpaces(newCookies);
    // Without new items the old ones are not joined again, so they gain no final ";" and empty
    // ones stay.
    if (news.IsEmpty()) return cookies;

    std::vector<Cookie> merged = SplitCookies(cookies);
    for (const Cookie& cookie : SplitCookies(news)) {
        // Only the first namesake is replaced.
        const auto namesake = std::ranges::find(merged, cookie.name, &Cookie::name);
        if (namesake != merged.end()) {
            namesake->value = cookie.value;
        } else {
            merged.push_back(cookie);
        }
    }
    cookies = JoinLiveCookies(merged);
    return cookies;
}

TextValue HttpClient::TextBetween(const TextValue& text, const TextValue& startMarker,
                                  const TextValue& endMarker, int start, bool ignoreCase) {
    const TextValue opening = WithQuotes(startMarker);
    const int opened = FindText(text, opening, start, ignoreCase);
    if (opened == kNotFound) return {};
    // For "<a>5</a>" between "<a>" and "</a>", the opening is at 1, `first` is 4 and the end
    // marker is at 5, so one character is taken. The search for the end starts at `first`, which
    // passes over end markers that come earlier.
    const int first = opened + TextLength(opening);
    const int closed = FindText(text, WithQuotes(endMarker), first, ignoreCase);
    return closed == kNotFound ? TextValue() : TextMid(text, first, closed - first);
}

TextValue HttpClient::Utf8ToLocalText(ByteView bytes) {
    return TextValue::FromUtf8({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

}  // namespace limitup

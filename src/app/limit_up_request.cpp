#include "app/limit_up_request.h"

#include <string>
#include <string_view>

#include "app/http_client.h"
#include "app/json_document.h"
#include "runtime/text_operations.h"

namespace limitup {
namespace {

constexpr int kFirstSuccessStatus = 200;
constexpr int kLastSuccessStatus = 299;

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

}  // namespace

TextValue BuildLimitUpUrl(const Settings& settings, const TextValue& date) {
    return "http://"_t + settings.host + "/getTopicZTPool?ut="_t + settings.token +
           "&dpt=wz.ztzt&Pageindex=0&pagesize=170&sort=fbt%3Aasc&date="_t + PercentEncoded(date);
}

LimitUpResult ReadLimitUpReply(ByteView body) {
    const TextValue text = HttpClient::Utf8ToLocalText(body);
    JsonDocument reply;
    // Parse also refuses `null`, which is JSON without a pool.
    if (!reply.Parse(text) && !JsonDocument::IsJson(text)) {
        return {.failure = "行情服务的应答不是有效的 JSON。"_t};
    }

    const TextValue pool = "data.pool"_t;
    const int count = reply.Type(pool) == JsonValueType::Array ? reply.Count(pool) : 0;
    LimitUpResult result;
    result.rows.reserve(count);
    for (int index = 0; index < count; ++index) {
        const LimitUpRecord record = ReadLimitUpRecord(reply.ArrayItemObject(index, pool));
        result.rows.push_back(FormatLimitUpRow(index + 1, record));
    }
    return result;
}

LimitUpResult FetchLimitUpRows(const Settings& settings, const TextValue& date) {
    if (!settings.IsValid()) {
        return {.failure = "服务地址或访问令牌未设置或无效，请检查 limitup.ini。"_t};
    }
    const HttpResponse response = HttpClient::Request(BuildLimitUpUrl(settings, date));
    if (!response.Arrived()) return {.failure = "无法连接行情服务。"_t};
    if (response.status < kFirstSuccessStatus || response.status > kLastSuccessStatus) {
        return {.failure = "行情服务返回错误（HTTP "_t + ToText(response.status) + "）。"_t};
    }
    return ReadLimitUpReply(response.body);
}

}  // namespace limitup

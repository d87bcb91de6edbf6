/*
 * Makes up JSON replies from a seeded generator. `InventStock` throws the members of one row,
 * `StockJson` and `ReplyOf` turn rows into text, and the public functions differ in what they
 * spoil on the way: nothing, chosen members, or bytes of the finished text through `Damage`. The
 * bytes depend on the order of the throws, so adding, dropping or moving one changes what a seed
 * gives from there on.
 */
#include "support/sample_replies.h"

#include <iterator>
#include <map>
#include <random>
#include <string_view>
#include <vector>

namespace limitup {
namespace {

using namespace std::string_view_literals;

/// JSON texts by member name.
using Stock = std::map<std::string, std::string>;

constexpr std::string_view kWords[] = {"示例", "虚构", "样本", "模拟", "演示", "假想", "杜撰"};
constexpr std::string_view kTrades[] = {"科技", "电子", "医药", "能源", "汽车", "食品", "传媒"};

// clang-format off
constexpr std::string_view kOddValues[] = {
    "null", "true", "[]", "[1,[2,null],{}]", "{}", R"({"ct":[],"days":{"ct":1}})",
    R"("")", R"("text")", R"("１２.５")", R"("-")", R"("a\r\n\t&b")",
    "-0", "-1", "2147483648", "-9223372036854775808", "18446744073709551616",
    "1.7976931348623157e308", "-1e308", "5e-324", "1e-999", "1e999", "-1e999",
    R"("1e999")", R"("-1e999")", R"("NaN")", R"("Infinity")",
    R"("a\u0000b")", R"("😀한")", R"("\ud83d\ude00")", R"("€")", R"("乗")", R"("1涨停板")",
    "\"\xFF\xFE\"", "\"\xE6\xB6\"", "\"\xC0\xA2\"", "\"\xED\xA0\x80\"",
};
// The suffix on the first entry keeps its NUL; as a plain literal it would become an empty view.
// The raw strings are JSON escapes, written out as six characters.
constexpr std::string_view kSplinters[] = {
    "\0"sv, "\"", "\\", "{", "}", "[", "]", ",", ":", "-", "9", "\xFF", "\xE6", "\xEF\xBB\xBF",
    "e999", "NaN", "Infinity", R"(\ud800)", R"(\u0000)",
};
// clang-format on

/// The standard distributions differ from one library to the next; the engine does not.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : engine_(seed) {}

    // Gives 0 to `limit` - 1. A limit of zero would divide by zero, so choices must not be empty.
    int Below(std::size_t limit) { return static_cast<int>(engine_() % limit); }
    // Both ends are included and nothing is padded: `Digits(9, 14)` can give "9" or "14".
    std::string Digits(int low, int high) { return std::to_string(low + Below(high - low + 1)); }
    std::string Pick(const auto& choices) {
        return std::string(choices[Below(std::size(choices))]);
    }

private:
    std::mt19937 engine_;
};

/// Braces fix the order in which the dice are thrown, which "+" would leave to the compiler.
std::string Join(std::initializer_list<std::string> pieces) {
    std::string text;
    for (const std::string& piece : pieces) text += piece;
    return text;
}

Stock InventStock(int number, Dice& dice) {
    // The lower bounds 30 and 10 keep minutes and seconds at two digits, as in 93010 or 145959.
    // The hour has no leading zero, which a JSON number may not have.
    const auto clock = [&] {
        return Join({dice.Digits(9, 14), dice.Digits(30, 59), dice.Digits(10, 59)});
    };
    // A braced list is evaluated from left to right, so the throws follow this order although the
    // map then sorts its members by name. For "c" the leading 1 is cut off again: row 7 is 1000007
    // and becomes "000007". "ltsz" is joined from two throws because its ten or eleven digits can
    // exceed an `int`.
    return {
        {"c", Join({"\"", std::to_string(1'000'000 + number).substr(1), "\""})},
        {"n", Join({"\"", dice.Pick(kWords), dice.Pick(kTrades), "\""})},
        {"zdp", Join({dice.Digits(9, 20), ".", dice.Digits(0, 99'999'999)})},
        {"p", dice.Digits(2'000, 200'000)},
        {"ltsz", Join({dice.Digits(10, 999), dice.Digits(10'000'000, 99'999'999), ".25"})},
        {"hs", Join({dice.Digits(0, 25), ".", dice.Digits(0, 99'999'999)})},
        {"fund", dice.Digits(1'000'000, 900'000'000)},
        {"fbt", clock()},
        {"lbt", clock()},
        {"zbc", dice.Digits(0, 7)},
        {"zttj", Join({R"({"days":)", dice.Digits(5, 9), R"(,"ct":)", dice.Digits(1, 5), "}"})},
        {"lbc", dice.Digits(1, 5)},
        {"hybk", Join({"\"", dice.Pick(kTrades), "行业\""})},
    };
}

std::string StockJson(const Stock& stock) {
    std::string members;
    // Each member brings a comma in front and the first comma is cut off below, so a stock needs
    // at least one member.
    for (const auto& [name, json] : stock) members += Join({",\"", name, "\":", json});
    return Join({"{", members.substr(1), "}"});
}

std::string ReplyOf(const std::vector<std::string>& elements) {
    std::string reply = R"({"data":{"pool":[)";
    for (const std::string& element : elements) {
        // Compares addresses, not texts, since two elements may be equal.
        if (&element != &elements.front()) reply += ',';
        reply += element;
    }
    return reply + "]}}";
}

void Damage(std::string& bytes, Dice& dice) {
    constexpr int kLongestCut = 8;
    // The end of the text is a possible place too, which also keeps the limit above zero for an
    // empty text. There a cut removes nothing and the replacement appends its byte, so a fault may
    // leave the text as it was.
    const int at = dice.Below(bytes.size() + 1);
    switch (dice.Below(4)) {
        case 0:
            bytes.resize(at);
            break;
        case 1:
            bytes.erase(at, dice.Below(kLongestCut));
            break;
        case 2:
            bytes.insert(at, dice.Pick(kSplinters));
            break;
        default:
            bytes.replace(at, 1, 1, static_cast<char>(dice.Below(256)));
    }
}

}  // namespace

std::string SampleReply(int rowCount, std::uint32_t seed) {
    Dice dice(seed);
    std::vector<std::string> elements;
    for (int row = 1; row <= rowCount; ++row) elements.push_back(StockJson(InventStock(row, dice)));
    return ReplyOf(elements);
}

OddReply ReplyWithOddValues() {
    Dice dice(0);
    const Stock sound = InventStock(1, dice);
    std::vector<std::string> elements;
    for (const std::string_view value : kOddValues) {
        // For each odd value there is first an element that is the bare value instead of an
        // object, then one row for each of the 13 members, with only that member replaced.
        elements.emplace_back(value);
        for (const auto& member : sound) {
            Stock stock = sound;
            stock[member.first] = value;
            elements.push_back(StockJson(stock));
        }
    }
    return {ReplyOf(elements), static_cast<int>(elements.size())};
}

std::string ReplyWithMember(const std::string& name, const std::string& json) {
    Dice dice(0);
    Stock stock = InventStock(1, dice);
    // A name the stock lacks is added as a further member.
    stock[name] = json;
    return ReplyOf({StockJson(stock)});
}

std::string MutatedReply(std::uint32_t seed) {
    constexpr int kRows = 3;
    constexpr int kOneOddMemberIn = 4;
    Dice dice(seed);
    std::vector<std::string> elements;
    for (int row = 1; row <= kRows; ++row) {
        Stock stock = InventStock(row, dice);
        for (auto& member : stock) {
            // The second throw happens only on a hit, so each hit shifts what the following
            // members and rows get.
            if (dice.Below(kOneOddMemberIn) == 0) member.second = dice.Pick(kOddValues);
        }
        elements.push_back(StockJson(stock));
    }
    std::string reply = ReplyOf(elements);
    // From 0 to 3 faults; each picks its place in the text as the previous one left it.
    for (int faults = dice.Below(4); faults > 0; --faults) Damage(reply, dice);
    return reply;
}

}  // namespace limitup

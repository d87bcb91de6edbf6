/*
 * Checks the JSON document class through its public calls: parsing, reading by path, changing,
 * writing back and sharing between copies. Most tests parse a literal with Parsed, then compare
 * types, texts, counts or the whole document written out again. Calls that must be refused are
 * tested by leaving the text from ToText as it was. The last test runs the one-pass ReadArray
 * beside ReadByPath, a slower reader built from the other calls, and expects equal results on
 * ordinary, malformed, deeply nested and mutated input.
 */
#include "app/json_document.h"

#include <gmock/gmock.h>

#include <limits>
#include <tuple>

#include "runtime/text_operations.h"
#include "support/printers.h"
#include "support/sample_replies.h"

namespace limitup {
namespace {

using testing::ElementsAre;
using enum JsonValueType;

// A failed parse is recorded but does not stop the test, because the function has to return a
// document. The checks that follow then run on a null root.
JsonDocument Parsed(const TextValue& json) {
    JsonDocument document;
    EXPECT_TRUE(document.Parse(json));
    return document;
}

// Nested(2) gives "[[]]", so the depth counts the arrays themselves, the innermost empty one
// included.
TextValue Nested(int depth) {
    return RepeatText(depth, "["_t) + RepeatText(depth, "]"_t);
}

TEST(JsonDocument, ReadsEveryKindOfValueByPath) {
    const JsonDocument document = Parsed(R"({"d": {"pool": [{"c": "000001"}, [1, null, "x"]]},
        "whole": 925.0, "long": 0.12345678901234567, "big": 1e20, "yes": true, "none": null})"_t);
    // Text follows JavaScript for containers: the null inside d.pool[1] becomes an empty piece in
    // "1,,x", and an object becomes "[object Object]". Numbers keep 13 significant digits, so
    // 0.12345678901234567 reads as 0.1234567890123, and exponents have three digits. Count is the
    // number of elements or members, and 0 for a plain value.
    const std::tuple<TextValue, JsonValueType, TextValue, int> cases[] = {
        {"d.pool[0].c"_t, String, "000001"_t, 0}, {"d.pool[1]"_t, Array, "1,,x"_t, 3},
        {"d.pool[1][2]"_t, String, "x"_t, 0},     {"d"_t, Object, "[object Object]"_t, 1},
        {"whole"_t, Number, "925"_t, 0},          {"long"_t, Number, "0.1234567890123"_t, 0},
        {"big"_t, Number, "1e+020"_t, 0},         {"yes"_t, Other, "true"_t, 0},
    };
    for (const auto& [path, type, text, count] : cases) {
        SCOPED_TRACE(path.ToUtf8());
        EXPECT_EQ(document.Type(path), type);
        EXPECT_EQ(document.Text(path), text);
        EXPECT_EQ(document.Count(path), count);
        EXPECT_TRUE(document.HasMember(path));
    }
    // A member that holds null reads just like one that does not exist or a path that is
    // malformed. The index of twenty nines is larger than 64 bits can hold, so it must not wrap
    // round to an element that exists.
    for (const TextValue& path :
         {"none"_t, "gone.x"_t, "d.pool[2]"_t, "d.pool[-1]"_t, "d.pool[0"_t, "d.pool["_t, "d."_t,
          "d..pool"_t, "d.pool.0"_t, "d.pool[0]c"_t, "d.pool[99999999999999999999]"_t, "yes.x"_t}) {
        SCOPED_TRACE(path.ToUtf8());
        EXPECT_EQ(document.Type(path), Null);
        EXPECT_EQ(document.Text(path), ""_t);
        EXPECT_EQ(document.Count(path), 0);
        EXPECT_FALSE(document.HasMember(path));
    }
    // The count of the root includes "none", although HasMember denies it above.
    EXPECT_EQ(document.Count(), 6);
    // The number comes back as the full double, not as the 13 digits that Text gives.
    EXPECT_EQ(document.MemberNumber("long"_t), 0.12345678901234567);
    EXPECT_EQ(document.MemberNumber("d.pool[0].c"_t), 1);
    EXPECT_EQ(document.MemberJson("whole"_t), "925"_t);
    // Here null and missing do differ: a null member gives "null" and a missing one gives empty
    // text.
    EXPECT_EQ(document.MemberJson("none"_t), "null"_t);
    EXPECT_EQ(document.MemberJson("gone"_t), ""_t);
    EXPECT_EQ(document.ArrayItemText(2, "d.pool[1]"_t), "x"_t);
    EXPECT_EQ(document.ArrayItemText(0, "d.pool"_t, JsonForm::Json), R"({"c":"000001"})"_t);
    // Paths are relative to the object taken out, so one taken from an array starts with an index.
    EXPECT_EQ(document.Object("d.pool"_t).Text("[0].c"_t), "000001"_t);
}

TEST(JsonDocument, WhatIsNotJsonLeavesANullRoot) {
    // Nested(513) is one level deeper than the parser accepts. The entries with 1e400 are
    // malformed around a number that is itself acceptable, so leniency about its size must not
    // excuse a stray sign, a missing digit or a comma before the bracket.
    for (const TextValue& text :
         {""_t, "<html>"_t, "alert(1)"_t, "{a:1}"_t, "[1,]"_t, "[1]x"_t, Nested(513),
          RepeatText(100'000, R"({"a":)"_t), "[01e400]"_t, "[1e400e]"_t, "[+1e400]"_t, "[.1e400]"_t,
          "[1.e400]"_t, "[1e400 1]"_t, "[1e400"_t, "[-1e400,]"_t, "[1e400,NaN]"_t,
          R"(["\"",1e400)"_t, R"({"a":1e400}})"_t}) {
        // The document starts with a value, so the null afterwards shows that a failed parse drops
        // the old value instead of keeping it.
        JsonDocument document = Parsed("[1]"_t);
        EXPECT_FALSE(document.Parse(text)) << TextLeft(text, 20).Bytes();
        EXPECT_EQ(document.ToText(), "null"_t);
    }
    // The result of Parse is false for a null root even though the text is valid JSON, so it
    // cannot tell the two cases apart. The value false is still a success.
    EXPECT_FALSE(JsonDocument().Parse("null"_t));
    EXPECT_TRUE(JsonDocument().Parse("false"_t));
}

// A number beyond a double is an infinity, as in JavaScript, and JSON writes it as null. Its own
// text is that of any number; within the text of an array it is JavaScript's.
TEST(JsonDocument, ReadsNumbersBeyondADoubleAsInfinities) {
    // This is 1e400 written out, a 1 and 400 zeros, so a number can be too large without having an
    // exponent.
    const TextValue longDigits = "1"_t + RepeatText(400, "0"_t);
    // 1e-400 is too small for a double and becomes 0. The two strings contain 1e400 as text, one
    // of them between an escaped quote and an escaped backslash, and must come through unchanged.
    const JsonDocument document =
        Parsed(R"({"meta":{"x":1e400},"n":-1E+400,"list":[1e400,)"_t + longDigits +
               R"(,-1e999,1e-400,"1e400","\"1e400\\",1e400]})"_t);
    EXPECT_EQ(document.Type("n"_t), Number);
    EXPECT_EQ(document.Text("n"_t), "-inf"_t);
    EXPECT_EQ(document.Text("meta.x"_t), "inf"_t);
    EXPECT_EQ(document.MemberNumber("list[1]"_t), std::numeric_limits<double>::infinity());
    EXPECT_EQ(document.Text("list"_t), R"(Infinity,Infinity,-Infinity,0,1e400,"1e400\,Infinity)"_t);
    EXPECT_EQ(document.ArrayItemText(2, "list"_t), "-Infinity"_t);
    EXPECT_EQ(
        document.ToText(),
        R"({"meta":{"x":null},"n":null,"list":[null,null,null,0,"1e400","\"1e400\\",null]})"_t);
    EXPECT_EQ(Parsed("-1e400"_t).Text({}), "-inf"_t);
}

// 512 levels is the deepest that parses. Setting element 0 would put 512 levels below the root,
// 513 in all. The path of 511 indexes leads from the root to the innermost array, where one more
// "[]" would be level 513 as well. Both calls must leave the document alone.
TEST(JsonDocument, NoChangeNestsItDeeperThanItCanParse) {
    JsonDocument document = Parsed(Nested(512));
    document.SetArrayItem(0, Nested(512), JsonForm::Json);
    document.AppendToArray("[]"_t, RepeatText(511, "[0]"_t), JsonForm::Json);
    EXPECT_EQ(document.Object({}).ToText(), Nested(512));
}

TEST(JsonDocument, SecondBytesOfCharactersAreNotSyntax) {
    // In code page 936 the second byte of one character is a backslash and that of the other an
    // opening bracket. This confirms that the literals hold those bytes, without which the rest
    // would prove nothing.
    ASSERT_EQ("乗乕"_t.Bytes(), "\x81\\\x81[");
    // The bracket byte stands in a member name, where a path could take it for an index, and the
    // backslash byte stands just before a closing quote, where it could pass for an escape.
    const TextValue json = R"({"乕":"乗","b":"\"\n\u0001\u2028"})"_t;
    EXPECT_EQ(Parsed(json).Text("乕"_t), "乗"_t);
    EXPECT_EQ(Parsed(json).ToText(), json);
}

TEST(JsonDocument, HalfASurrogatePairIsACharacterThatCannotBeShown) {
    // A whole pair is one character, which code page 936 lacks as well.
    const TextValue pair = Utf16ToText(L"\U0001F600");
    const std::pair<TextValue, TextValue> cases[] = {
        {R"(\ud800A)"_t, "?A"_t},      {R"(\uDC00A)"_t, "?A"_t},
        {R"(A\ud800)"_t, "A?"_t},      {R"(\udc00\ud800)"_t, "??"_t},
        {R"(\ud800\ud800)"_t, "??"_t}, {R"(\ud800\u0041\n)"_t, "?A\n"_t},
        {R"(\ud83d\uDE00)"_t, pair},   {R"(\ud800\ud83d\ude00\udc00)"_t, "?"_t + pair + "?"_t},
        {R"(\\ud800)"_t, "\\ud800"_t},
    };
    for (const auto& [escapes, text] : cases) {
        EXPECT_EQ(Parsed("[\""_t + escapes + "\"]"_t).Text("[0]"_t), text) << escapes.Bytes();
    }
    EXPECT_EQ(Parsed(R"({"\ud800":"\udc00"})"_t).ToText(), R"({"?":"?"})"_t);
}

TEST(JsonDocument, NamesMembersInOrderAndOnce) {
    // The repeated "z" keeps its first place but takes its last value, so there are four names and
    // z reads as 4.
    const JsonDocument document = Parsed(R"({"z":1,"a,b":2,"":3,"list":[7,8],"z":4})"_t);
    ValueArray<TextValue> names;
    EXPECT_EQ(document.MemberNames(names), 4);
    EXPECT_THAT(names, ElementsAre("z"_t, "a,b"_t, ""_t, "list"_t));
    EXPECT_EQ(document.Text("z"_t), "4"_t);
    // The names of an array are its indexes. They replace what the previous call left in the list.
    document.MemberNames(names, "list"_t);
    EXPECT_THAT(names, ElementsAre("0"_t, "1"_t));
    EXPECT_EQ(document.MemberNames(names, "z"_t), 0);
}

TEST(JsonDocument, ChangesMembers) {
    JsonDocument document;
    document.SetMember("s"_t, R"(it's "x")"_t);
    document.SetMember("o"_t, {}, JsonForm::Json);
    // The expression is parsed as a value, so list becomes an array and not a string.
    document.SetMemberExpression("o.list"_t, "[1, 2]"_t);
    document.SetMemberNumber("n"_t, 1.0 / 3);
    document.SetMemberNumber("gone"_t, 1e20);
    EXPECT_EQ(document.MemberNumber("gone"_t), 1e20);
    document.DeleteMember("gone"_t);
    // Deleting an element leaves null in its place, so the 2 stays at index 1. RemoveArrayItem, in
    // contrast, closes the gap.
    document.DeleteMember("o.list[0]"_t);
    const TextValue expected = R"({"s":"it's \"x\"","o":{"list":[null,2]},"n":0.3333333333333})"_t;
    EXPECT_EQ(document.ToText(), expected);

    // None of these can be set or deleted: an empty name, a name with a space, a path through a
    // missing parent, and paths that name a member of a string or of an array.
    for (const TextValue& name : {""_t, "a b"_t, "gone.x"_t, "s.x"_t, "o.list.x"_t}) {
        document.SetMember(name, "1"_t);
        document.DeleteMember(name);
    }
    // From here each call is refused for its own reason: malformed JSON, an empty expression, a
    // number JSON cannot hold, an append to a string, a removal from a root that is an object, and
    // a reset to a type other than a container. The text must still equal the one checked above.
    document.SetMember("new"_t, "{"_t, JsonForm::Json);
    document.SetMemberExpression("s"_t, {});
    document.SetMemberNumber("n"_t, std::numeric_limits<double>::infinity());
    document.AppendToArray("{"_t, "s"_t, JsonForm::Json);
    document.RemoveArrayItem(0);
    document.Reset(String);
    EXPECT_EQ(document.ToText(), expected);
}

TEST(JsonDocument, ChangesArraysAndTheRoot) {
    JsonDocument document;
    // Appending creates the missing list. The same digit would be a string in the default form and
    // a number in JSON form, hence "1" and 2.
    document.AppendToArray("1"_t, "list"_t);
    document.AppendToArray("2"_t, "list"_t, JsonForm::Json);
    EXPECT_EQ(document.ToText(), R"({"list":["1",2]})"_t);

    // With no path the append goes to the root, and as that is an object, an array takes its
    // place.
    document.AppendToArray("a"_t);
    // Setting past the end fills the gap with null: ["a",null,null,{}]. The next two calls make it
    // ["a","b",null,{}] and then ["b",null,{}].
    document.SetArrayItem(3, "{}"_t, JsonForm::Json);
    document.SetArrayItem(1, "b"_t);
    document.RemoveArrayItem(0);
    // Neither index may change anything. Filling up to the largest int would ask for about two
    // thousand million elements.
    for (const int index : {-1, std::numeric_limits<int>::max()}) {
        document.SetArrayItem(index, "x"_t);
        document.RemoveArrayItem(index);
    }
    EXPECT_EQ(document.ToText(), R"(["b",null,{}])"_t);

    // The default form stores the text itself, so the root is a string and not an array.
    document.SetRoot("[1]"_t);
    EXPECT_EQ(document.ToText(), R"("[1]")"_t);
    document.Reset(Array);
    EXPECT_EQ(document.ToText(), "[]"_t);
    document.Clear();
    EXPECT_EQ(document.ToText(), "{}"_t);
}

TEST(JsonDocument, ACopySharesTheValueUntilOneParsesOrIsDestroyed) {
    JsonDocument source = Parsed(R"([{"a":1}])"_t);
    JsonDocument copy = source;
    copy.AppendToArray("shared"_t);
    // An element taken out is a value of its own, so deleting from it does not reach the source.
    source.ArrayItemObject(0).DeleteMember("a"_t);
    const TextValue shared = R"([{"a":1},"shared"])"_t;
    EXPECT_EQ(source.ToText(), shared);

    // Parsing gives the temporary copy a value of its own, so the two that share keep theirs.
    JsonDocument(source).Parse("2"_t);
    // Destroying is final for this document: neither Clear nor Parse revives it, and its text is
    // empty. The copy still holds the shared value.
    source.Destroy();
    source.Clear();
    EXPECT_FALSE(source.Parse("3"_t));
    EXPECT_EQ(source.ToText(), ""_t);
    EXPECT_EQ(copy.ToText(), shared);
}

// Searching the members one by one would take so long that the test counts as hung.
TEST(JsonDocument, ReadsEveryMemberOfAHugeObjectAndSeesItsChanges) {
    constexpr int kCount = 100'000;
    const auto name = [](int number) { return "member"_t + ToText(number); };
    TextValue json = "{"_t;
    for (int i = 0; i < kCount; ++i) json += "\""_t + name(i) + "\":"_t + ToText(i) + ","_t;
    // The closing member ends the list after its trailing comma. It repeats member0 with the same
    // value, so the count stays at kCount.
    JsonDocument document = Parsed(json + R"("member0":0})"_t);
    ASSERT_EQ(document.Count(), kCount);
    for (int i = 0; i < kCount; ++i) ASSERT_EQ(document.MemberNumber(name(i)), i);

    // Lookups by name must follow a deletion and a later addition, and member2, which came after
    // the deleted one, must still be found with its own value.
    document.DeleteMember(name(1));
    EXPECT_FALSE(document.HasMember(name(1)));
    document.SetMemberNumber(name(1), -1);
    EXPECT_EQ(document.MemberNumber(name(1)), -1);
    EXPECT_EQ(document.MemberNumber(name(2)), 2);
}

/// The long way to what `ReadArray` reads: the whole value parsed, and each element read by path.
std::optional<std::vector<TextValue>> ReadByPath(const TextValue& json, const TextValue& array,
                                                 std::span<const TextValue> paths) {
    // Parse cannot decide this, since it also returns false for a valid null. Malformed text gives
    // no result, while valid JSON without the array gives an empty list.
    if (!JsonDocument::IsJson(json)) return std::nullopt;
    JsonDocument document;
    document.Parse(json);
    std::vector<TextValue> texts;
    if (document.Type(array) != Array) return texts;
    for (int index = 0; index < document.Count(array); ++index) {
        const JsonDocument element = document.ArrayItemObject(index, array);
        // The texts form one flat list, one per path for each element, so a path that finds
        // nothing must still add its empty text or the later ones would shift.
        for (const TextValue& path : paths) texts.push_back(element.Text(path));
    }
    return texts;
}

TEST(JsonDocument, ReadsAnArrayInOnePassAsItReadsItByPath) {
    std::vector<TextValue> jsons = {
        R"({"data":{"pool":[{"c":"1","c":"2","zttj":{"ct":1,"days":4},"zttj":{"days":2}},5,null,
            [1,2],{"n":[1,[2,"x"],{"a":1},true,null,1.5,1e300,-0]},{"c":{"x":1},"zttj":[3]},
            {"c":-0.0,"n":18446744073709551615,"zttj":{"ct":1e20,"days":0.1}},{"c":false},
            {"c":"\u0000\u00ad€😀"}]}})"_t,
        R"({"data":{"pool":[{"c":"a"}]},"data":{"pool":[{"c":"b"}],"pool":[{"c":"c"}]}})"_t,
        R"({"data":{"pool":[{"c":"a"}]},"data":5})"_t,
        R"({"x":1e400,"data":{"pool":[{"c":1e400,"n":[-1e400],"zttj":{"ct":1e999}},1e400]}})"_t,
        R"({"data":{"pool":[{"c":"a"}],"pool":{"0":{"c":"x"}}},"x":[{"data":1}]})"_t,
        R"([{"c":1},[{"c":2}]])"_t,
        "null"_t,
        "[]"_t,
        "{}"_t,
        "7"_t,
        "\"pool\""_t,
        R"({"data":{"pool":[]}})"_t,
        R"({"数据":{"pool":[{"名":"值","c":1}]}})"_t,
        "{"_t,
        "[1,]"_t,
        R"({"data":{"pool":[{"c":1}]}} 2)"_t,
        ""_t,
        TextValue::FromUtf8(ReplyWithOddValues().body),
        TextValue::FromUtf8(SampleReply(3)),
    };
    // Many members, and one that comes again: an object that keeps an index.
    TextValue wide = R"({"data":{"pool":[{)"_t;
    // The 40 members m0 to m39 are followed by "c" and a second m3, whose value "again" must win.
    for (int i = 0; i < 40; ++i) wide += "\"m"_t + ToText(i) + "\":"_t + ToText(i) + ","_t;
    jsons.push_back(wide + R"("c":1,"m3":"again"}]}})"_t);
    // Nested as deeply as a value may be, and one level more, in a member that is read and in one
    // that is not: the root, "data", "pool" and the element hold the rest.
    for (const char* member : {"c", "skipped"}) {
        // With four levels around it, a depth of 508 makes 512 and is read, while 509 makes 513
        // and the whole text is refused, even where the member is skipped.
        for (const int depth : {508, 509}) {
            jsons.push_back(R"({"data":{"pool":[{")"_t + TextValue::FromUtf8(member) + "\":"_t +
                            Nested(depth) + "}]}}"_t);
        }
    }
    for (std::uint32_t seed = 0; seed < 300; ++seed) {
        jsons.push_back(TextValue::FromUtf8(MutatedReply(seed)));
    }

    const std::vector<TextValue> members = {"c"_t,       "n"_t,    "zttj.ct"_t, "zttj.days"_t,
                                            "missing"_t, "zttj"_t, "a..b"_t,    "zttj[0]"_t,
                                            "m3"_t,      "名"_t};
    // Paths that start with an index, or are empty, need whole elements.
    const auto with = [&](std::initializer_list<TextValue> more) {
        std::vector<TextValue> paths = members;
        paths.insert(paths.end(), more);
        return paths;
    };
    // The three sets ask for members alone, for members and indexes, and for members and the whole
    // element.
    const std::vector<TextValue> pathSets[] = {members, with({"[1]"_t, "[0]"_t}), with({""_t})};
    // Besides the usual pool these name the root, an element of a root array, an object in place
    // of an array, a name outside ASCII, an array inside an element and a malformed path.
    const TextValue arrays[] = {"data.pool"_t,      ""_t,         "[1]"_t, "data"_t, "数据.pool"_t,
                                "data.pool[0].n"_t, "bad..path"_t};
    for (const TextValue& json : jsons) {
        for (const TextValue& array : arrays) {
            for (const std::vector<TextValue>& paths : pathSets) {
                EXPECT_EQ(JsonDocument::ReadArray(json, array, paths),
                          ReadByPath(json, array, paths))
                    << json.ToUtf8().substr(0, 200) << " at " << array.ToUtf8();
            }
        }
    }
}

}  // namespace
}  // namespace limitup

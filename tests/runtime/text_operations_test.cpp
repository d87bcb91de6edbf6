/*
 * Checks text held as code page 936 bytes, where a character takes one or two bytes while
 * positions and lengths count bytes from one. Much of the input is chosen so that a second byte
 * looks like a letter, or so that a first byte ends the text with its partner missing. Searching,
 * trimming and changing case must go by whole characters there, though cutting may split one.
 */
#include "runtime/text_operations.h"

#include <gmock/gmock.h>

#include <climits>

#include "support/printers.h"

namespace limitup {
namespace {

using testing::ElementsAre;

// Takes the bytes as they are, where a `_t` literal is converted to code page 936. It can
// therefore build cut characters, or carry UTF-8 to a conversion.
TextValue Raw(std::string_view bytes) {
    return TextValue::FromBytes(bytes);
}

/// A character whose second byte is the letter A.
const TextValue kEndsInA = Raw("\x81\x41");
// A first byte with no second: code that steps over two bytes here would pass the end of the text.
const TextValue kLoneLead = Raw("\xB0");

TEST(TextValueTest, IsCodePage936AndEndsAtAZero) {
    EXPECT_EQ("涨停a"_t.Bytes(), "\xD5\xC7\xCD\xA3\x61");
    EXPECT_EQ(TextToUtf16("涨停a"_t), L"涨停a");
    EXPECT_EQ(WideLength("涨停a"_t), 3);
    EXPECT_EQ(WideLength({}), 0);
    // The Korean character has no place in code page 936 and becomes a question mark.
    EXPECT_EQ("a한"_t.ToUtf8(), "a?");
    EXPECT_EQ("a\0b"_t, "a"_t);
    // Bytes compare as unsigned: 0x7A is below 0xD5, which as a signed char would be negative and
    // come first.
    EXPECT_LT("z"_t, "涨"_t);
}

TEST(TextValueTest, ConvertsAsTheWindowsCallsDoAtEveryLength) {
    // Characters of code page 936 and one beyond it, a byte that is no UTF-8 and a cut character.
    const std::string pieces[] = {"涨停", "a", "한", "\xFF", "\xE6\xB6", "b"};
    std::string utf8;
    // Each round appends the next of the six pieces, starting with "a", so the awkward ones fall
    // at many different offsets.
    for (int length = 1; utf8.size() < 500; ++length) {
        utf8 += pieces[length % std::size(pieces)];
        const TextValue text = TextValue::FromUtf8(utf8);
        ASSERT_EQ(text, Utf16ToText(TextToUtf16(Raw(utf8), CP_UTF8))) << utf8.size();
        ASSERT_EQ(text.ToUtf8(), Utf16ToText(TextToUtf16(text), CP_UTF8).Bytes()) << utf8.size();
    }
    // The length is given because the zero would otherwise end the literal: 3 + 1 + 3 bytes.
    EXPECT_EQ(TextValue::FromUtf8({"涨\0停", 7}), "涨"_t);

    // Long enough to be converted in pieces, with places where a piece may end.
    utf8 = RepeatText(30'000, TextValue::FromBytes(utf8 + "1,")).Bytes();
    const TextValue text = TextValue::FromUtf8(utf8);
    // Compared inside `EXPECT_TRUE` so that a failure does not print texts of some 15 million
    // bytes.
    EXPECT_TRUE(text == Utf16ToText(TextToUtf16(Raw(utf8), CP_UTF8)));
    EXPECT_TRUE(text.ToUtf8() == Utf16ToText(TextToUtf16(text), CP_UTF8).Bytes());
}

TEST(TextOperationsTest, CutsByBytesWithinTheText) {
    EXPECT_EQ(TextLeft("涨停"_t, 3), Raw("\xD5\xC7\xCD"));
    EXPECT_EQ(TextLeft("abc"_t, -1), ""_t);
    EXPECT_EQ(TextRight("abc"_t, 2), "bc"_t);
    EXPECT_EQ(TextRight("abc"_t, 9), "abc"_t);
    // Start plus count would overflow an int, so the count has to be limited by what is left of
    // the text.
    EXPECT_EQ(TextMid("abc"_t, 2, INT_MAX), "bc"_t);
    EXPECT_EQ(TextMid("abc"_t, 0, 2), ""_t);
    EXPECT_EQ(TextMid("abc"_t, 4, 1), ""_t);
    // 0xB0 is 176, and as a signed byte 176 - 256 = -80.
    EXPECT_EQ(CharCode(kLoneLead), -80);
    for (const int outside : {INT_MIN, 0, 3}) EXPECT_EQ(CharCode("ab"_t, outside), 0);
}

TEST(TextOperationsTest, MakesTexts) {
    EXPECT_EQ(CharFromCode('A') + CharFromCode(0) + SpaceText(2) + SpaceText(-1), "A  "_t);
    EXPECT_EQ(RepeatText(3, "ab"_t), "ababab"_t);
    EXPECT_EQ(TextAt("ab") + TextAt(nullptr), "ab"_t);
}

TEST(TextOperationsTest, FindsWholeCharacters) {
    EXPECT_EQ(FindText("abcabc"_t, "c"_t, 4), 6);
    EXPECT_EQ(FindText("abc"_t, "c"_t, -5), 3);
    EXPECT_EQ(FindText("abc"_t, "c"_t, 4), kNotFound);
    EXPECT_EQ(FindText("aBc"_t, "bC"_t), kNotFound);
    EXPECT_EQ(FindText("aBc"_t, "bC"_t, 1, true), 2);
    EXPECT_EQ(FindText("abc"_t, ""_t, 2), 1);
    EXPECT_EQ(FindText(""_t, ""_t), kNotFound);
    // The bytes are 81 41 41: the 41 at position 2 is half of a character, so the match is at 3.
    EXPECT_EQ(FindText(kEndsInA + "A"_t, "A"_t), 3);
    // C7 CD does occur in D5 C7 CD A3, but it straddles the two characters.
    EXPECT_EQ(FindText("涨停"_t, Raw("\xC7\xCD")), kNotFound);
    // Ignoring case must not fold second bytes: 81 41 and 81 61 are different characters.
    EXPECT_EQ(FindText(kEndsInA, Raw("\x81\x61"), 1, true), kNotFound);
    EXPECT_EQ(FindText("a"_t + kLoneLead, "b"_t), kNotFound);
}

TEST(TextOperationsTest, Replaces) {
    EXPECT_EQ(ReplaceText("aXbxc"_t, "x"_t, "-"_t), "aXb-c"_t);
    EXPECT_EQ(ReplaceText("AXbxC"_t, "x"_t, "-"_t, {.caseSensitive = false}), "A-b-C"_t);
    // The first "a" is kept, the next two become "ab" and two remain: a, ab, ab, aa. The inserted
    // text is not searched again.
    EXPECT_EQ(ReplaceText("aaaaa"_t, "a"_t, "ab"_t, {.start = 2, .count = 2}), "aababaa"_t);
    EXPECT_EQ(ReplaceText("aa"_t, "a"_t, "b"_t, {.count = 0}), "aa"_t);
    EXPECT_EQ(ReplaceText("aa"_t, ""_t, "b"_t), "aa"_t);
    // Without a replacement the matches are deleted.
    EXPECT_EQ(ReplaceText(kEndsInA + "A"_t + kLoneLead, "A"_t), kEndsInA + kLoneLead);
}

TEST(TextOperationsTest, Splits) {
    // Four separators give four parts: the one at the end adds none after it.
    EXPECT_THAT(SplitText(",a,,b,"_t), ElementsAre(""_t, "a"_t, ""_t, "b"_t));
    // The limit drops the rest of the text and does not join it to the last part.
    EXPECT_THAT(SplitText("1;;2;;3"_t, ";;"_t, 2), ElementsAre("1"_t, "2"_t));
    EXPECT_THAT(SplitText("a,b"_t, ""_t), ElementsAre("a,b"_t));
    EXPECT_THAT(SplitText(kEndsInA + "A"_t + kLoneLead, "A"_t), ElementsAre(kEndsInA, kLoneLead));
    EXPECT_EQ(SplitText("a"_t, ","_t, 0).Size(), 0);
    EXPECT_EQ(SplitText(""_t).Size(), 0);
}

TEST(TextOperationsTest, KnowsBothSpacesAndLeavesOtherCharactersWhole) {
    // Each ends or starts with a byte of the full-width space.
    const TextValue neighbours = Raw("\xB0\xA1\xA1\xA2");
    EXPECT_EQ(TrimSpaces("　 a b 　"_t), "a b"_t);
    EXPECT_EQ(TrimSpaces(" 　"_t), ""_t);
    // The text ends in the bytes A1 A1, but the first of them completes B0 A1, so there is no
    // full-width space to trim.
    EXPECT_EQ(TrimSpaces(Raw(" \xB0\xA1\xA1")), Raw("\xB0\xA1\xA1"));
    EXPECT_EQ(RemoveSpaces("a \t　"_t + neighbours), "a\t"_t + neighbours);
    EXPECT_EQ(ToLowerCase("AZ["_t + kEndsInA + kLoneLead), "az["_t + kEndsInA + kLoneLead);
    // A3 begins the full-width forms, yet A3 41 is not one of them and a lone A3 has no second
    // byte, so both stay.
    EXPECT_EQ(FoldFullWidth("１Ａ　～☆★涨"_t + Raw("\xA3\x41\xA3")),
              "1A ~**涨"_t + Raw("\xA3\x41\xA3"));
}

TEST(TextOperationsTest, Compares) {
    EXPECT_LT(CompareText("B"_t, "a"_t, true), 0);
    // With case ignored "b" follows "a", while by bytes 0x42 comes before 0x61.
    EXPECT_GT(CompareText("B"_t, "a"_t, false), 0);
    EXPECT_EQ(CompareText("Ab"_t, "aB"_t, false), 0);
    EXPECT_LT(CompareText(kEndsInA, Raw("\x81\x61"), false), 0);
    EXPECT_GT(CompareText("涨"_t, "z"_t, true), 0);
}

TEST(TextOperationsTest, WritesValues) {
    EXPECT_EQ(ToText(INT64_MIN), "-9223372036854775808"_t);
    EXPECT_EQ(ToText(std::uint8_t{200}), "200"_t);
    EXPECT_EQ(ToText(0.1), "0.1"_t);
    // A double is shown with 13 significant digits and a float with six. A whole number with more
    // digits than that turns to an exponent of at least three digits.
    EXPECT_EQ(ToText(2.0 / 3), "0.6666666666667"_t);
    EXPECT_EQ(ToText(2.0F / 3), "0.666667"_t);
    EXPECT_EQ(ToText(1e20), "1e+020"_t);
    // Whole numbers, with as many digits as are shown and with one more.
    for (const auto& [number, text] : {std::pair{-0.0, "-0"_t},
                                       {9999999999999.0, "9999999999999"_t},
                                       {-1e13, "-1e+013"_t},
                                       {7.0, "7"_t}}) {
        EXPECT_EQ(ToText(number), text);
    }
    EXPECT_EQ(ToText(999999.0F), "999999"_t);
    EXPECT_EQ(ToText(-1e6F), "-1e+006"_t);
    EXPECT_EQ(ToText(0.00001), "1e-005"_t);
    EXPECT_EQ(ToText(-1.5e300), "-1.5e+300"_t);
    EXPECT_EQ(ToText(true) + ToText(false), "真假"_t);
    EXPECT_EQ(ToText(ByteSet{'a', 0, 'b'}), "a"_t);
}

}  // namespace
}  // namespace limitup

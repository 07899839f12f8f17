// The framework's text and value layer: byte positions, clamping, blanks,
// upper case, splitting, values and translation contexts.
#include <Core/Core.h>
#include <gtest/gtest.h>

#include "Printers.h"

#include <random>

using namespace Upp;

namespace {

struct PieceCase {
    const char* text;
    int pos;
    int count;  // -1: Mid with a position alone
    const char* expected;
};

TEST(StringTest, MidAndLeftClampToTheText)
{
    const PieceCase cases[] = {
        {"robert", 0, 1, "r"},        {"robert", 5, 1, "t"},      {"robert", 6, 1, ""},
        {"robert", 99, 1, ""},        {"robert", 2, 0, ""},       {"robert", 2, -3, ""},
        {"robert", 2, 100, "bert"},   {"robert", -2, 3, "rob"},   {"robert", 2, -1, "bert"},
        {"", 0, 1, ""},               {"été", 0, 1, "\xC3"},      {"été", 1, 2, "\xA9t"},
        {"a long text beyond fifteen bytes", 2, 4, "long"},
    };
    for (const PieceCase& c : cases) {
        const String text(c.text);
        const String piece = c.count == -1 ? text.Mid(c.pos) : text.Mid(c.pos, c.count);
        EXPECT_EQ(piece, c.expected) << c.text << " @" << c.pos << " #" << c.count;
    }
    EXPECT_EQ(String("robert").Left(3), "rob");
    EXPECT_EQ(String("robert").Left(0), "");
    EXPECT_EQ(String("robert").Left(-1), "");
    EXPECT_EQ(String("robert").Left(10), "robert");
}

TEST(StringTest, LengthsAndPositionsCountBytes)
{
    const String word("Bücher");
    EXPECT_EQ(word.GetLength(), 7);
    EXPECT_EQ(word[1], 0xC3);
    EXPECT_EQ(word.Find("ch"), 3);
    EXPECT_EQ(word.Find('r'), 6);
    EXPECT_EQ(word.Find('x'), -1);
    EXPECT_EQ(String("YEIY").Find(String("I")), 2);
    EXPECT_EQ(String("YEIY").Find(String("")), 0);
    EXPECT_EQ(String("abc").Find(String("abcd")), -1);
}

TEST(StringTest, CatCompareAndJoin)
{
    String code("R");
    for (int i = 0; i < 40; ++i)
        code.Cat('0');
    EXPECT_EQ(code.GetLength(), 41);
    EXPECT_EQ(code.Left(3), "R00");

    String text("0123456789abcdef-long");
    const String copy = text;
    text.Cat(text);  // appending to itself, beyond the inline size
    EXPECT_EQ(text, "0123456789abcdef-long0123456789abcdef-long");
    EXPECT_EQ(copy, "0123456789abcdef-long") << "a copy must not see a later change";

    EXPECT_EQ(String("A") + String("BC"), "ABC");
    EXPECT_EQ(String("A") + "0", "A0");
    EXPECT_EQ(String("abc").Compare(String("abc")), 0);
    EXPECT_LT(String("ab").Compare(String("abc")), 0);
    EXPECT_GT(String("\xC3").Compare(String("A")), 0) << "bytes compare unsigned";
    EXPECT_NE(String("A"), String("a"));
    EXPECT_EQ(String("a\0b", 3).GetLength(), 3);
    EXPECT_NE(String("a\0b", 3), String("a\0c", 3));
}

TEST(TextTest, TrimBothStripsEveryBlankKindAtBothEndsOnly)
{
    const std::pair<const char*, const char*> cases[] = {
        {"  robert ", "robert"},
        {" \t\n\r\f\vx y\v\f\r\n\t ", "x y"},
        {"\r", ""},
        {" \t ", ""},
        {"", ""},
        {"ice cream", "ice cream"},
        {"\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0"},  // no-break space is no blank
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TrimBoth(text), expected) << text;
}

TEST(TextTest, ToUpperMapsOneCharacterToOne)
{
    const std::pair<const char*, const char*> cases[] = {
        {"robert 4th o'clock", "ROBERT 4TH O'CLOCK"},
        {"été", "ÉTÉ"},
        {"Bücher", "BÜCHER"},
        {"ı", "I"},                      // dotless i: two bytes become one
        {"straße", "STRAßE"},            // ß has no single upper-case form
        {"ǆ", "Ǆ"},                      // never two characters
        {"\xC3", "\xC3"},                // a lone lead byte stays
        {"a\xFFz", "A\xFFZ"},            // invalid bytes stay, letters around change
        {"\xE2\x82", "\xE2\x82"},        // cut-off sequence
        {"\xC0\xAF", "\xC0\xAF"},        // overlong form is no character
        {"\xED\xA0\x80", "\xED\xA0\x80"},  // encoded surrogate is no character
        {"日本", "日本"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ToUpper(text, CHARSET_DEFAULT), expected) << text;
}

TEST(TextTest, SplitCutsAtEveryDelimiter)
{
    struct SplitCase {
        const char* text;
        bool ignore_empty;
        std::vector<std::string> expected;
    };
    const SplitCase cases[] = {
        {"robert\r\nRubin", true, {"robert\r", "Rubin"}},
        {"robert\r\n\r\nRubin\r\n", true, {"robert\r", "\r", "Rubin\r"}},
        {"robert\r\n", true, {"robert\r"}},
        {"\n\n", true, {}},
        {"", true, {}},
        {"a\n\nb\n", false, {"a", "", "b", ""}},
        {"", false, {""}},
    };
    for (const SplitCase& c : cases) {
        const Vector<String> pieces = Split(c.text, "\n", c.ignore_empty);
        std::vector<std::string> got;
        for (const String& piece : pieces)
            got.push_back(piece.ToStd());
        EXPECT_EQ(got, c.expected) << c.text;
    }
}

TEST(TextTest, FormatInteger)
{
    EXPECT_EQ(FormatInteger(0), "0");
    EXPECT_EQ(FormatInteger(1000000), "1000000");
    EXPECT_EQ(FormatInteger(-42), "-42");
    EXPECT_EQ(FormatInteger(INT_MAX), "2147483647");
    EXPECT_EQ(FormatInteger(Null), "");
}

TEST(WStringTest, Utf8RoundTripKeepsEveryByte)
{
    EXPECT_EQ(WString("é").GetLength(), 1);
    EXPECT_EQ(WString("é")[0], U'é');
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        std::string bytes(static_cast<size_t>(random() % 24), '\0');
        for (char& b : bytes)
            b = static_cast<char>(random());
        const String text(bytes);
        EXPECT_EQ(ToUtf8(FromUtf8(text)), text);
    }
}

TEST(ValueTest, NullAndIntConversions)
{
    EXPECT_TRUE(IsNull(Value()));
    EXPECT_TRUE(IsNull(Value(Null)));
    EXPECT_TRUE(IsNull(Value(INT_NULL)));
    EXPECT_TRUE(IsNull(Value(String())));
    EXPECT_FALSE(IsNull(Value(0)));
    EXPECT_EQ(static_cast<int>(Value()), INT_MIN);
    EXPECT_EQ(static_cast<int>(Value(Null)), INT_MIN);
    EXPECT_EQ(static_cast<int>(Value(6)), 6);
    EXPECT_EQ(static_cast<int>(Value("12")), 12);
    EXPECT_EQ(static_cast<int>(Value("1x")), INT_MIN);
    EXPECT_EQ(static_cast<String>(Value(4)), "4");
    EXPECT_EQ(static_cast<String>(Value()), "");
    EXPECT_EQ(static_cast<String>(Value(WString("été"))), "été");
    EXPECT_EQ(static_cast<WString>(Value("été")), WString(U"été"));
    EXPECT_TRUE(Value("metaphone") == Value(WString("metaphone")));
    EXPECT_FALSE(Value("soundex") == Value("metaphone"));
    EXPECT_TRUE(Value(WString("metaphone")) == "metaphone");
    EXPECT_TRUE(Value("soundex") != "metaphone");
    EXPECT_FALSE(Value("metaphone ") == String("metaphone"));

    String line("R163");
    line << Value("\t") << Value(WString("robert")) << Value(7);
    EXPECT_EQ(line, "R163\trobert7");
}

TEST(TranslateTest, ContextBeforeTheFirstSingleVerticalTabIsNeverShown)
{
    EXPECT_STREQ(t_("Calculate"), "Calculate");
    EXPECT_STREQ(t_("\vlength"), "length");
    EXPECT_STREQ(t_("unit\vlength"), "length");
    EXPECT_STREQ(GetLngString("a\v\vb"), "a\v\vb");
    EXPECT_STREQ(GetLngString("a\v\vb\vc"), "c");
    bool registered = false;
    for (const char* text : GetTranslatables())
        registered = registered || std::string(text) == "\vlength";
    EXPECT_TRUE(registered) << "texts are known with their context from start-up on";
}

}  // namespace

// The framework's text and value layer: byte positions, clamping, blanks,
// upper case, splitting, values, translation contexts, and the size limit.
#include <Core/Core.h>
#include <Core/TextLimitForTests.h>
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

// Positions and counts are bytes, so a piece can cut a character in two: "été" at 0 with count 1
// returns only the first byte of é. A start at or past the end gives empty text, a zero or
// negative count gives empty text, and a count running over the end stops there. A negative
// position counts as 0 while the count stays, so -2 with 3 gives "rob".
TEST(StringTest, MidAndLeftClampToTheText)
{
    const PieceCase cases[] = {
        {"robert", 0, 1, "r"},
        {"robert", 5, 1, "t"},
        {"robert", 6, 1, ""},
        {"robert", 99, 1, ""},
        {"robert", 2, 0, ""},
        {"robert", 2, -3, ""},
        {"robert", 2, 100, "bert"},
        {"robert", -2, 3, "rob"},
        {"robert", 2, -1, "bert"},
        {"", 0, 1, ""},
        {"été", 0, 1, "\xC3"},
        {"été", 1, 2, "\xA9t"},
        {"a long text beyond fifteen bytes", 2, 4, "long"},
    };
    for (const PieceCase& c : cases) {
        const String text(c.text);
        // Count -1 selects the one-argument Mid, which takes everything from pos to the end.
        const String piece = c.count == -1 ? text.Mid(c.pos) : text.Mid(c.pos, c.count);
        EXPECT_EQ(piece, c.expected) << c.text << " @" << c.pos << " #" << c.count;
    }
    // Left clamps the same way: zero and negative counts give empty text, and a count beyond the
    // six bytes gives the whole text.
    EXPECT_EQ(String("robert").Left(3), "rob");
    EXPECT_EQ(String("robert").Left(0), "");
    EXPECT_EQ(String("robert").Left(-1), "");
    EXPECT_EQ(String("robert").Left(10), "robert");
}

TEST(StringTest, LengthsAndPositionsCountBytes)
{
    // ü takes two bytes, so the six letters make seven bytes and every later position is one
    // higher than its letter index.
    const String word("Bücher");
    EXPECT_EQ(word.GetLength(), 7);
    // The comparison with 0xC3 holds only if indexing yields the byte as an unsigned value.
    EXPECT_EQ(word[1], 0xC3);
    // B is byte 0 and ü bytes 1 and 2, so "ch" begins at byte 3 and the final r is byte 6.
    EXPECT_EQ(word.Find("ch"), 3);
    EXPECT_EQ(word.Find('r'), 6);
    EXPECT_EQ(word.Find('x'), -1);
    EXPECT_EQ(String("YEIY").Find(String("I")), 2);
    // An empty needle matches at the start; a needle longer than the text never matches.
    EXPECT_EQ(String("YEIY").Find(String("")), 0);
    EXPECT_EQ(String("abc").Find(String("abcd")), -1);
}

TEST(StringTest, CatCompareAndJoin)
{
    String code("R");
    // Forty single-byte appends grow a one-byte text to 41 bytes, one append at a time.
    for (int i = 0; i < 40; ++i)
        code.Cat('0');
    EXPECT_EQ(code.GetLength(), 41);
    EXPECT_EQ(code.Left(3), "R00");

    String text("0123456789abcdef-long");
    const String copy = text;
    text.Cat(text);  // appending to itself, beyond the inline size
    // Appending to itself must take the 21 source bytes before the text grows, giving them twice,
    // 42 bytes in all.
    EXPECT_EQ(text, "0123456789abcdef-long0123456789abcdef-long");
    EXPECT_EQ(copy, "0123456789abcdef-long") << "a copy must not see a later change";

    EXPECT_EQ(String("A") + String("BC"), "ABC");
    EXPECT_EQ(String("A") + "0", "A0");
    EXPECT_EQ(String("abc").Compare(String("abc")), 0);
    EXPECT_LT(String("ab").Compare(String("abc")), 0);
    EXPECT_GT(String("\xC3").Compare(String("A")), 0) << "bytes compare unsigned";
    EXPECT_NE(String("A"), String("a"));
    // The explicit length keeps the embedded NUL, so the text holds three bytes and two texts
    // differing only after it compare unequal.
    EXPECT_EQ(String("a\0b", 3).GetLength(), 3);
    EXPECT_NE(String("a\0b", 3), String("a\0c", 3));
}

TEST(StringLimitTest, GrowthDoublesAndStopsAtTheLimit)
{
    // Each case gives the current room, the room wanted, the cap, and the room NextTextCapacity
    // must return.
    struct GrowthCase {
        int current;
        int wanted;
        int limit;
        int expected;
    };
    // Room grows by about doubling unless the wanted size is larger, as 100 to 500 takes 500, and
    // it never passes the cap: 60 doubled would be 120, but a cap of 100 gives 100, and 15 with a
    // cap of 20 gives 20.
    const GrowthCase cases[] = {
        {15, 16, kMaxTextLength, 31},
        {31, 40, kMaxTextLength, 62},
        {100, 500, kMaxTextLength, 500},
        // Doubling would pass INT_MAX: the room stops at the limit instead.
        {1'100'000'000, 1'100'000'001, kMaxTextLength, kMaxTextLength},
        {kMaxTextLength - 1, kMaxTextLength, kMaxTextLength, kMaxTextLength},
        {60, 70, 100, 100},
        {15, 16, 20, 20},
    };
    for (const GrowthCase& c : cases)
        EXPECT_EQ(NextTextCapacity(c.current, c.wanted, c.limit), c.expected) << c.current << " -> " << c.wanted;
}

TEST(StringLimitTest, AskingForMoreThanTheLimitThrowsAndChangesNothing)
{
    // Each asks for close to 2 GiB; none may allocate it.
    const char* const small = "abc";
    // One start below fifteen bytes and one above, so both sides of the inline size meet the same
    // checks.
    const char* const large = "a text longer than fifteen bytes";
    for (const char* start : {small, large}) {
        String text(start);
        const String before = text;
        EXPECT_THROW(text.Cat('x', INT_MAX), TextTooLarge) << start;
        // The length left to the limit plus one is the smallest append that must be refused.
        EXPECT_THROW(text.Cat('x', kMaxTextLength - text.GetLength() + 1), TextTooLarge) << start;
        EXPECT_THROW(text.Cat(start, INT_MAX), TextTooLarge) << start;
        EXPECT_THROW(text.Reserve(INT_MAX), TextTooLarge) << start;
        // After four refused requests the text must still equal its copy, so a failed growth
        // leaves contents and length untouched.
        EXPECT_EQ(text, before) << start;
    }
    // The constructor that repeats a character refuses an oversized count as well.
    EXPECT_THROW(String('x', INT_MAX), TextTooLarge);
    // A length no int can hold, as a text of over 2 GiB would bring.
    EXPECT_THROW(CheckTextLength(size_t{3'000'000'000}), TextTooLarge);
    // Make must check the length before handing out its buffer, so the filler must never run.
    bool filled = false;
    EXPECT_THROW(String::Make(INT_MAX, [&](char*) { filled = true; }), TextTooLarge);
    EXPECT_FALSE(filled);
}

TEST(StringLimitTest, PiecesOfExtremeCountsStayInTheText)
{
    const String text("robert");
    // Counts at the int extremes must clamp rather than wrap: Right with INT_MIN gives empty text,
    // and with INT_MAX the whole text.
    EXPECT_EQ(text.Right(INT_MIN), "");
    EXPECT_EQ(text.Right(INT_MAX), "robert");
    EXPECT_EQ(text.Mid(INT_MAX, INT_MAX), "");
    // A plain end of INT_MIN plus INT_MAX would be -1 and give empty text; the expected whole text
    // means the position counts as 0 first. Likewise 3 plus INT_MAX must not overflow, so Mid(3,
    // INT_MAX) gives "ert".
    EXPECT_EQ(text.Mid(INT_MIN, INT_MAX), "robert");
    EXPECT_EQ(text.Mid(3, INT_MAX), "ert");
    // A start beyond the end makes both Find forms report -1.
    EXPECT_EQ(text.Find('t', INT_MAX), -1);
    EXPECT_EQ(text.Find(String("t"), INT_MAX), -1);
}

TEST(StringLimitTest, EveryWayToGrowAStringStopsAtALoweredLimit)
{
    // Lowers the limit to 40 bytes for the checks below, so refusal can be tested without
    // allocating gigabytes.
    const TextLimitForTests limit(40);
    const String twenty("twenty bytes of text");
    const String twenty_one("twenty-one bytes text");

    String grown;
    // Forty letters, a to z and then a to n, fill the text exactly to the lowered limit.
    for (int i = 0; i < 40; ++i)
        grown.Cat('a' + i % 26);
    const String full = grown;
    // Each append below would make 41 bytes or more: << 7 adds the single byte "7", and appending
    // the text to itself would make 80.
    EXPECT_THROW(grown.Cat('x'), TextTooLarge);
    EXPECT_THROW(grown.Cat("x"), TextTooLarge);
    EXPECT_THROW(grown << twenty, TextTooLarge);
    EXPECT_THROW(grown << 7, TextTooLarge);
    EXPECT_THROW(grown.Cat(grown), TextTooLarge);
    EXPECT_EQ(grown, full) << "a refused change leaves the text as it was";

    // The two texts hold 20 and 21 bytes, so 20 plus 20 fits at exactly 40 while any sum with the
    // 21-byte text reaches 41.
    EXPECT_EQ((twenty + twenty).GetLength(), 40);
    EXPECT_THROW(twenty + twenty_one, TextTooLarge);
    EXPECT_THROW(twenty_one + "twenty bytes of text", TextTooLarge);
    // Construction from std::string and the repeat constructor check the length too, and Reserve
    // refuses 41 without touching "short".
    EXPECT_THROW(String(std::string(41, 'x')), TextTooLarge);
    EXPECT_THROW(String('x', 41), TextTooLarge);
    String reserved("short");
    EXPECT_THROW(reserved.Reserve(41), TextTooLarge);
    EXPECT_EQ(reserved, "short");
}

TEST(StringLimitTest, WideTextAndConversionsStopAtALoweredLimit)
{
    // With a 20-byte limit, both the UTF-8 byte count and the WString code-point count are
    // checked.
    const TextLimitForTests limit(20);
    // Ten euro signs are ten code points but thirty bytes.
    const WString euros(std::u32string(10, U'€'));
    // Converting to UTF-8 makes 30 bytes, over 20, whether through ToUtf8, Value::ToString or the
    // String cast.
    EXPECT_THROW(ToUtf8(euros), TextTooLarge);
    EXPECT_THROW(Value(euros).ToString(), TextTooLarge);
    EXPECT_THROW(static_cast<String>(Value(euros)), TextTooLarge);
    EXPECT_EQ(Value(euros).ToWString(), euros) << "a WString value stays as it is";
    // WString counts code points: 21 'a' are refused while 20 fill it, after which each append
    // fails and the length stays 20.
    EXPECT_THROW(WString(std::u32string(21, U'a')), TextTooLarge);
    WString wide(std::u32string(20, U'a'));
    EXPECT_THROW(wide.Cat(U'b'), TextTooLarge);
    EXPECT_THROW(wide.Cat(WString(U"b")), TextTooLarge);
    EXPECT_EQ(wide.GetLength(), 20);
    EXPECT_EQ(ToUtf8(WString(U"€€€€€€")), "€€€€€€") << "eighteen bytes fit";
}

TEST(TextTest, TrimBothStripsEveryBlankKindAtBothEndsOnly)
{
    // TrimBoth removes space, tab, newline, carriage return, form feed and vertical tab from both
    // ends. Blanks inside, as in "x y" and "ice cream", stay, and all-blank text becomes empty.
    const std::pair<const char*, const char*> cases[] = {
        {"  robert ", "robert"},    {" \t\n\r\f\vx y\v\f\r\n\t ", "x y"},       {"\r", ""}, {" \t ", ""}, {"", ""},
        {"ice cream", "ice cream"}, {"\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0"},  // no-break space is no blank
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TrimBoth(text), expected) << text;
}

TEST(TextTest, ToUpperMapsOneCharacterToOne)
{
    // Upper-casing goes one character at a time, so a character whose upper form is several
    // characters keeps its own form. Bytes that form no valid character pass through unchanged,
    // and the letters around them still change.
    const std::pair<const char*, const char*> cases[] = {
        {"robert 4th o'clock", "ROBERT 4TH O'CLOCK"},
        {"été", "ÉTÉ"},
        {"Bücher", "BÜCHER"},
        {"ı", "I"},                        // dotless i: two bytes become one
        {"straße", "STRAßE"},              // ß has no single upper-case form
        {"ǆ", "Ǆ"},                        // never two characters
        {"\xC3", "\xC3"},                  // a lone lead byte stays
        {"a\xFFz", "A\xFFZ"},              // invalid bytes stay, letters around change
        {"\xE2\x82", "\xE2\x82"},          // cut-off sequence
        {"\xC0\xAF", "\xC0\xAF"},          // overlong form is no character
        {"\xED\xA0\x80", "\xED\xA0\x80"},  // encoded surrogate is no character
        {"日本", "日本"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ToUpper(text, CHARSET_DEFAULT), expected) << text;
}

TEST(TextTest, ToUpperKeepsLongMixedTextWhole)
{
    // Long enough to be gathered in several blocks, with characters of every
    // size and stray bytes falling on each block boundary in turn.
    String text;
    String expected;
    // The pattern is 14 bytes, so 3000 rounds make 42000 bytes and each kind of sequence lands at
    // many different offsets; in the expected text only the letters with an upper-case form
    // change.
    for (int i = 0; i < 3000; ++i) {
        text.Cat("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xFF\xC3\xB1z");
        expected.Cat("A\xC3\x89\xE2\x82\xAC\xF0\x9F\x98\x80\xFF\xC3\x91Z");
    }
    EXPECT_EQ(ToUpper(text, CHARSET_DEFAULT), expected);
}

TEST(TextTest, SplitCutsAtEveryDelimiter)
{
    struct SplitCase {
        const char* text;
        bool ignore_empty;
        std::vector<std::string> expected;
    };
    // Only "\n" cuts, so a "\r" before it stays at the end of its piece. With ignore_empty, empty
    // pieces are dropped and input of only delimiters gives none. Without it, "a\n\nb\n" keeps the
    // empty piece between the newlines and the one after the last, and empty input gives one empty
    // piece.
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
        // Pieces become std::string so the two vectors compare and print under gtest.
        for (const String& piece : pieces)
            got.push_back(piece.ToStd());
        EXPECT_EQ(got, c.expected) << c.text;
    }
}

TEST(TextTest, FormatInteger)
{
    // No digit grouping: a million prints as seven plain digits, and Null gives empty text instead
    // of a number.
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
    // A fixed seed makes the 2000 random byte strings the same on every run.
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        // Lengths run from 0 to 23 bytes and any byte value can occur, so most inputs are not
        // valid UTF-8; the round trip must still return every byte as it was.
        std::string bytes(static_cast<size_t>(random() % 24), '\0');
        for (char& b : bytes)
            b = static_cast<char>(random());
        const String text(bytes);
        EXPECT_EQ(ToUtf8(FromUtf8(text)), text);
    }
}

TEST(ValueTest, NullAndIntConversions)
{
    // A default Value, Null, INT_NULL and an empty String all count as null, while 0 does not.
    EXPECT_TRUE(IsNull(Value()));
    EXPECT_TRUE(IsNull(Value(Null)));
    EXPECT_TRUE(IsNull(Value(INT_NULL)));
    EXPECT_TRUE(IsNull(Value(String())));
    EXPECT_FALSE(IsNull(Value(0)));
    // Null converts to INT_MIN as an int, and so does text that does not parse whole, such as
    // "1x".
    EXPECT_EQ(static_cast<int>(Value()), INT_MIN);
    EXPECT_EQ(static_cast<int>(Value(Null)), INT_MIN);
    EXPECT_EQ(static_cast<int>(Value(6)), 6);
    EXPECT_EQ(static_cast<int>(Value("12")), 12);
    EXPECT_EQ(static_cast<int>(Value("1x")), INT_MIN);
    // The String cast formats numbers and gives empty text for null. String and WString values
    // convert both ways and compare equal by content, so only a real difference, such as a
    // trailing space, makes them unequal.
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
    // Appending a Value adds its text form, so the tab, the wide word and the number 7 follow
    // "R163" in that order.
    line << Value("\t") << Value(WString("robert")) << Value(7);
    EXPECT_EQ(line, "R163\trobert7");
}

TEST(TranslateTest, ContextBeforeTheFirstSingleVerticalTabIsNeverShown)
{
    // t_ returns the shown part: text with no vertical tab comes back as it is, and for other text
    // the context before the first single vertical tab is dropped.
    EXPECT_STREQ(t_("Calculate"), "Calculate");
    EXPECT_STREQ(t_("\vlength"), "length");
    EXPECT_STREQ(t_("unit\vlength"), "length");
    // A doubled vertical tab is no separator, so "a\v\vb" stays whole; in "a\v\vb\vc" the first
    // single one follows b, so only "c" is shown.
    EXPECT_STREQ(GetLngString("a\v\vb"), "a\v\vb");
    EXPECT_STREQ(GetLngString("a\v\vb\vc"), "c");
    bool registered = false;
    // The translatable list keeps each text with its context, so "\vlength" must appear
    // unstripped.
    for (const char* text : GetTranslatables())
        registered = registered || std::string(text) == "\vlength";
    EXPECT_TRUE(registered) << "texts are known with their context from start-up on";
}

}  // namespace

// The letter tests' bounds: a position outside them gives false without reading the word.
#include <gtest/gtest.h>

#include <climits>
#include <string_view>

#include "Printers.h"
#include "phonetic/LetterTests.h"

using namespace Upp;

namespace {

// One row per check: the word, the position, the letter or text to test, and the expected answer.
struct LetterCase {
    const char* word;
    int pos;
    const char* letter;
    bool expected;
};

TEST(LetterTestsTest, NextLetterIs)
{
    // True only when the byte at pos + 1 is the single, case-matching letter. An empty or two-byte
    // letter is false, and so is pos + 1 outside the word: "CHURCH" at 4 reads 'H' at 5, while at
    // 5 the index 6 is outside. INT_MAX must not overflow into a valid index.
    const LetterCase cases[] = {
        {"", -1, "A", false},
        {"", 0, "A", false},
        {"", 1, "A", false},
        {"A", 0, "A", false},
        {"A", -1, "A", false},
        {"CHURCH", 0, "H", true},
        {"CHURCH", 4, "H", true},
        {"CHURCH", 5, "H", false},
        {"CHURCH", 1, "U", true},
        {"CHURCH", 1, "H", false},
        {"CHURCH", -1, "C", false},  // the byte at 0 is no next letter
        {"CHURCH", 0, "", false},
        {"CHURCH", 0, "HU", false},
        {"SH", 0, "h", false},
        {"SH", 0, "H", true},
        {"CHURCH", INT_MAX, "H", false},
        {"CHURCH", INT_MIN, "H", false},
    };
    for (const LetterCase& c : cases)
        EXPECT_EQ(Phonetic::NextLetterIs(String(c.word), c.pos, String(c.letter)), c.expected)
            << "\"" << c.word << "\" at " << c.pos << " with \"" << c.letter << "\"";
    // At the last position the bound decides, not the NUL that ends the text.
    const String church = "CHURCH";
    // A one-byte String holding 0. At position 5, index 6 is the terminating NUL, so an unbounded
    // read would match it.
    String nul;
    nul.Cat(0);
    EXPECT_FALSE(Phonetic::NextLetterIs(church, 5, nul));
}

TEST(LetterTestsTest, PrevLetterIs)
{
    // Compares the byte at pos - 1, but pos itself must lie inside the word. "CHURCH" at 6 is
    // false although byte 5 is 'H'. INT_MIN must not wrap around.
    const LetterCase cases[] = {
        {"", 0, "A", false},
        {"", 1, "A", false},
        {"A", 0, "A", false},
        {"A", 1, "A", false},  // the word's length is outside
        {"CHURCH", 1, "C", true},
        {"CHURCH", 5, "C", true},
        {"CHURCH", 0, "C", false},
        {"CHURCH", 6, "H", false},
        {"CHURCH", 7, "H", false},
        {"CHURCH", 2, "H", true},
        {"CHURCH", 1, "c", false},
        {"CHURCH", 1, "CH", false},
        {"CHURCH", 1, "", false},
        {"CHURCH", INT_MIN, "C", false},
        {"CHURCH", INT_MAX, "H", false},
    };
    for (const LetterCase& c : cases)
        EXPECT_EQ(Phonetic::PrevLetterIs(String(c.word), c.pos, String(c.letter)), c.expected)
            << "\"" << c.word << "\" at " << c.pos << " with \"" << c.letter << "\"";
}

TEST(LetterTestsTest, HasTextAt)
{
    // The text must fit wholly between pos and the word's end. "RCH" at 3 ends at 6 and matches;
    // at 4 it would need byte 7.
    const LetterCase cases[] = {
        // The empty text is found from position 0 up to the word's length.
        {"", 0, "", true},
        {"", 1, "", false},
        {"", -1, "", false},
        {"", 0, "A", false},
        {"CHURCH", 6, "", true},
        {"CHURCH", 7, "", false},
        {"CHURCH", -1, "", false},
        {"A", 0, "A", true},
        {"CHURCH", 0, "CH", true},
        {"CHURCH", 4, "CH", true},
        {"CHURCH", 5, "CH", false},
        {"CHURCH", 0, "CHURCH", true},
        {"CHURCH", 0, "CHURCHES", false},
        {"CHURCH", 3, "RCH", true},  // ends exactly at the end
        {"CHURCH", 4, "RCH", false},
        {"CHURCH", 5, "H", true},
        {"CHURCH", 6, "H", false},
        {"CHURCH", 0, "ch", false},
        {"CHURCH", INT_MAX, "CH", false},
        {"CHURCH", INT_MIN, "CH", false},
    };
    for (const LetterCase& c : cases)
        EXPECT_EQ(Phonetic::HasTextAt(String(c.word), c.pos, String(c.letter)), c.expected)
            << "\"" << c.word << "\" at " << c.pos << " with \"" << c.letter << "\"";
}

// The letter rules ask the byte forms about a view: each must stop at the view's
// bounds although the bytes around it are readable.
TEST(LetterTestsTest, ByteFormsStayInsideTheWord)
{
    // All three views share the bytes of "CHURCH", so an unbounded read would match: churc at 4
    // would see 'H', hurch at 0 the 'C' before it, and "CH" (at 2) and "RCH" (at -1) the 'U'.
    const std::string_view church = "CHURCH";
    const std::string_view churc = church.substr(0, 5);
    const std::string_view hurch = church.substr(1);
    EXPECT_FALSE(Phonetic::NextLetterIs(churc, 4, 'H'));
    EXPECT_TRUE(Phonetic::NextLetterIs(churc, 3, 'C'));
    EXPECT_FALSE(Phonetic::PrevLetterIs(hurch, 0, 'C'));
    EXPECT_TRUE(Phonetic::PrevLetterIs(hurch, 1, 'H'));
    EXPECT_FALSE(Phonetic::HasTextAt(churc, 4, "CH"));
    EXPECT_TRUE(Phonetic::HasTextAt(churc, 3, "RC"));
    EXPECT_FALSE(Phonetic::IsVowelAt(church.substr(0, 2), 2));
    EXPECT_FALSE(Phonetic::IsVowelAt(church.substr(3), -1));
}

TEST(LetterTestsTest, IsVowelAt)
{
    // Only the upper-case ASCII letters A, E, I, O, U and Y count. Lower case, digits, blanks,
    // marks, bytes of multi-byte UTF-8 and positions outside the word give false.
    const struct {
        const char* word;
        int pos;
        bool expected;
    } cases[] = {
        {"", 0, false},
        {"", -1, false},
        {"A", 0, true},
        {"B", 0, false},
        {"CHURCH", 2, true},
        {"CHURCH", 0, false},
        {"CHURCH", 3, false},
        {"CHURCH", -1, false},
        {"CHURCH", 6, false},
        {"CHURCH", INT_MIN, false},
        {"CHURCH", INT_MAX, false},
        {"YES", 0, true},
        {"YES", 1, true},
        {"AEIOUY", 5, true},
        {"a", 0, false},
        {"e", 0, false},
        {"1", 0, false},
        {" ", 0, false},
        {".", 0, false},
        {"\xC3\x89", 0, false},
        {"\xC3\x89", 1, false},
        {"ABC", 3, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Phonetic::IsVowelAt(String(c.word), c.pos), c.expected) << "\"" << c.word << "\" at " << c.pos;
}

}  // namespace

// Arbitrary bytes: every word gets a code of the promised shape.
#include <gtest/gtest.h>

#include <random>
#include <string_view>

#include "Printers.h"
#include "phonetic/Metaphone.h"
#include "phonetic/Soundex.h"
#include "phonetic/WordText.h"

using namespace Upp;

namespace {

// Each test makes its own RandomWords from the same fixed seed. The Soundex and Metaphone tests
// draw a word and then a length each time, so they see the very same pairs.
constexpr int kWords = 100000;
constexpr int kMaxWordLength = 40;
// Null, 0 and -1 are drawn as often as each real length. So three draws in eight take the path
// where the encoders give no code beyond their early results.
const int kCodeLengths[] = {Null, 0, -1, 4, 5, 6, 7, 8};

// Mostly letters and blanks, so that the rules are reached, some letters
// outside ASCII, and the rest any byte at all.
class RandomWords {
public:
    String Next()
    {
        static constexpr std::string_view kCommon = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz \t\r\n";
        static constexpr const char* kOutsideAscii[] = {"\xC3\xA9", "\xC3\xBC", "\xC3\x9F", "\xC4\xB1", "\xC3\x89"};
        // The length is 0 to 40. A two-byte piece added at 39 bytes ends the word at 41, and
        // length 0 gives the empty word, which counts as blank.
        const int length = Below(kMaxWordLength + 1);
        String word;
        while (word.GetLength() < length) {
            // Kinds 0 to 3, half of the draws, pick from letters and blanks. Kind 4, one in eight,
            // adds a two-byte piece. Kinds 5 to 7 add any of the 256 byte values.
            const int kind = Below(8);
            if (kind < 4)
                word.Cat(kCommon[static_cast<size_t>(Below(static_cast<int>(kCommon.size())))]);
            else if (kind == 4)
                word.Cat(kOutsideAscii[Below(static_cast<int>(std::size(kOutsideAscii)))]);
            else
                word.Cat(Below(256));
        }
        return word;
    }
    int CodeLength() { return kCodeLengths[Below(static_cast<int>(std::size(kCodeLengths)))]; }

private:
    std::mt19937 engine_{20260214};
    // The range is 0 to bound - 1, so bound must be at least 1. A new distribution per call keeps
    // no state between draws.
    int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(engine_); }
};

// True for the empty word as well, since the loop then never runs.
bool IsBlank(const String& word)
{
    for (const char c : word)
        if (!IsBlankByte(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// The encoders trim and upper-case without the framework's copies; the result must not differ.
TEST(RandomWordsTest, TrimAndUpperCaseAsTheFramework)
{
    RandomWords words;
    for (int i = 0; i < kWords; ++i) {
        const String word = words.Next();
        // The view points into word's buffer, so it is used only within this pass of the loop,
        // while word lives.
        const std::string_view trimmed = Phonetic::TrimBlanks(word.View());
        ASSERT_EQ(String(trimmed), TrimBoth(word)) << "word " << ::testing::PrintToString(word);
        ASSERT_EQ(Phonetic::UpperCase(trimmed), ToUpper(TrimBoth(word), CHARSET_DEFAULT))
            << "word " << ::testing::PrintToString(word);
    }
    // Letters outside ASCII are raised by the framework, whatever their length.
    for (const char* word : {"b\xC3\xBC"
                             "cher",
                             "\xC3\xA9t\xC3\xA9", "\xC4\xB1",
                             "stra\xC3\x9F"
                             "e",
                             "\xC3"})
        EXPECT_EQ(Phonetic::UpperCase(word), ToUpper(word, CHARSET_DEFAULT)) << ::testing::PrintToString(String(word));
}

TEST(RandomWordsTest, SoundexGivesQuestionMarkOrExactlyTheLength)
{
    RandomWords words;
    for (int i = 0; i < kWords; ++i) {
        const String word = words.Next();
        const int codeLength = words.CodeLength();
        const String code = Phonetic::SoundexCode(word, codeLength);
        // Blank words are checked first, since "?" is one byte whatever the length, even for Null,
        // 0 or -1.
        if (IsBlank(word)) {
            ASSERT_EQ(code, "?") << "word " << ::testing::PrintToString(word);
            continue;
        }
        ASSERT_EQ(code.GetLength(), codeLength > 0 ? codeLength : 0) << "word " << ::testing::PrintToString(word);
        // After the first byte only digits.
        ASSERT_EQ(code.View().find_first_not_of("0123456", 1), std::string_view::npos)
            << "word " << ::testing::PrintToString(word) << " code " << ::testing::PrintToString(code);
    }
}

TEST(RandomWordsTest, MetaphoneStaysWithinTheLengthAndItsLetters)
{
    RandomWords words;
    for (int i = 0; i < kWords; ++i) {
        const String word = words.Next();
        const int codeLength = words.CodeLength();
        const String code = Phonetic::MetaphoneCode(word, codeLength);
        const String trimmed = TrimBoth(word);
        // A trimmed word of 0 or 1 byte comes back upper-cased at any length. For example, " a "
        // gives "A" even with Null.
        if (trimmed.GetLength() <= 1) {  // the early results
            ASSERT_EQ(code, ToUpper(trimmed)) << "word " << ::testing::PrintToString(word);
            continue;
        }
        ASSERT_LE(code.GetLength(), codeLength > 0 ? codeLength : 0) << "word " << ::testing::PrintToString(word);
        if (code.IsEmpty())
            continue;
        // Reached only with a non-empty code, so reading byte 0 is in range; only this first byte
        // may be a vowel.
        ASSERT_NE(std::string_view("AEIOUBFHJKLMNPRSTWXY0").find(code.View()[0]), std::string_view::npos)
            << "word " << ::testing::PrintToString(word) << " code " << ::testing::PrintToString(code);
        ASSERT_EQ(code.View().find_first_not_of("BFHJKLMNPRSTWXY0", 1), std::string_view::npos)
            << "word " << ::testing::PrintToString(word) << " code " << ::testing::PrintToString(code);
    }
}

}  // namespace

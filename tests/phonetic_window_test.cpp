// The window's encoders read the length field themselves, once per word.
#include <gtest/gtest.h>

#include "Printers.h"
#include "app/Tavilon.h"

using namespace Upp;

namespace {

// Each test gets a fresh window, so a length set in one test does not carry into the next.
class WindowEncodersTest : public ::testing::Test {
protected:
    Tavilon window;
};

TEST_F(WindowEncodersTest, ReadTheLengthField)
{
    window.codelenlist.SetData(8);
    EXPECT_EQ(window.SoundexCode("Robert"), "R1630000");
    // Metaphone does not pad: at length 8, Washington gives six letters, while Soundex fills out
    // to 8 with zeros.
    EXPECT_EQ(window.MetaphoneCode("Washington"), "WXNKTN");
    window.codelenlist.SetData(5);
    EXPECT_EQ(window.SoundexCode("Washington\r"), "W2523");
    EXPECT_EQ(window.MetaphoneCode("Washington\r"), "WXNKT");
}

TEST_F(WindowEncodersTest, AnEmptyOrOutOfRangeFieldLeavesOnlyTheEarlyResults)
{
    // A field of 9 or 3 acts like an empty one: no code for any word beyond the early cases.
    for (const Value& field : {Value(Null), Value(9), Value(3)}) {
        window.codelenlist.SetData(field);
        EXPECT_EQ(window.SoundexCode("Robert"), "") << ::testing::PrintToString(field);
        EXPECT_EQ(window.SoundexCode("\r"), "?") << ::testing::PrintToString(field);
        EXPECT_EQ(window.MetaphoneCode("ROBERT"), "") << ::testing::PrintToString(field);
        EXPECT_EQ(window.MetaphoneCode(" a "), "A") << ::testing::PrintToString(field);
    }
}

TEST_F(WindowEncodersTest, LetterTestsAnswerForTheirArguments)
{
    // Positions count from 0. In CHURCH, after 4 comes the H at 5, but nothing follows 5. Position
    // 6 is past the end, so PrevLetterIs answers false there even though the byte before it is H.
    EXPECT_TRUE(window.NextLetterIs("CHURCH", 4, "H"));
    EXPECT_FALSE(window.NextLetterIs("CHURCH", 5, "H"));
    EXPECT_TRUE(window.PrevLetterIs("CHURCH", 5, "C"));
    EXPECT_FALSE(window.PrevLetterIs("CHURCH", 6, "H"));
    EXPECT_TRUE(window.HasTextAt("CHURCH", 4, "CH"));
    EXPECT_FALSE(window.HasTextAt("CHURCH", 5, "CH"));
    EXPECT_TRUE(window.IsVowelAt("YES", 0));
    EXPECT_FALSE(window.IsVowelAt("YES", -1));
}

}  // namespace

// Soundex codes, including where this tool's rules part from the common Soundex.
#include <gtest/gtest.h>

#include "CountingCodeLength.h"
#include "Printers.h"
#include "phonetic/Soundex.h"

using namespace Upp;

namespace {

struct SoundexCase {
    const char* word;
    int codeLength;
    const char* code;
};

TEST(SoundexTest, CodesWords)
{
    const SoundexCase cases[] = {
        // Worked examples.
        {"Robert", 4, "R163"},
        {"Robert", 5, "R1630"},
        {"Robert", 6, "R16300"},
        {"Robert", 7, "R163000"},
        {"Robert", 8, "R1630000"},
        {"Rupert", 4, "R163"},
        {"Rupert", 8, "R1630000"},
        {"Rubin", 4, "R150"},
        {"Rubin", 8, "R1500000"},
        {"Tymczak", 4, "T522"},
        {"Tymczak", 8, "T5222000"},
        {"Gutierrez", 4, "G362"},
        {"Gutierrez", 8, "G3620000"},
        {"Honeyman", 4, "H555"},
        {"Honeyman", 8, "H5550000"},
        {"Washington", 4, "W252"},
        {"Washington", 5, "W2523"},
        {"Washington", 6, "W25235"},
        {"Washington", 7, "W252350"},
        {"Washington", 8, "W2523500"},
        {"Ashcraft", 8, "A2261300"},
        {"Pfister", 8, "P1236000"},
        {"Jackson", 8, "J2225000"},
        {"Lloyd", 8, "L4300000"},
        {"Lee", 4, "L000"},
        {"Lee", 8, "L0000000"},
        {"Mississippi", 4, "M221"},
        {"Mississippi", 8, "M2210000"},
        {"a", 4, "A000"},
        {"a", 8, "A0000000"},

        // A repeat is the same letter, not the same digit (common Soundex: J250, T230).
        {"Jackson", 4, "J222"},
        {"ticket", 4, "T223"},
        // The first letter is never the previous letter (common: L300, L500, P236, S600).
        {"Lloyd", 4, "L430"},
        {"llama", 4, "L450"},
        {"Pfister", 4, "P123"},
        {"scar", 4, "S260"},
        // H and W join nothing (common: A261, D243).
        {"Ashcraft", 4, "A226"},
        {"dishcloth", 4, "D224"},
        // In a run of one letter every second byte is dropped (common: H500, B600, Z000, B000).
        {"rabbit", 4, "R130"},
        {"hmmm", 4, "H550"},
        {"Brrr", 4, "B660"},
        {"zzz", 4, "Z200"},
        {"Bbbb", 4, "B110"},
        // Any other byte between equal letters makes the second count again.
        {"web browser", 4, "W116"},
        {"ice cream", 4, "I226"},
        // Whatever byte begins the word begins the code.
        {"4th", 4, "4300"},
        {"123", 4, "1000"},
        {"...", 4, ".000"},
        {"o'clock", 4, "O242"},

        // Blanks around the word and case do not count.
        {"  robert  ", 4, "R163"},
        {"\trobert\r", 4, "R163"},
        {"doctor", 4, "D236"},
        {"DoCtOr", 4, "D236"},

        // Bytes outside ASCII get no digit; the length counts bytes.
        {"B\xC3\xBC"
         "cher",
         4, "B260"},
        {"\xC3\xA9t\xC3\xA9", 4,
         "\xC3"
         "300"},
        {"\xC3\xA9t\xC3\xA9", 8,
         "\xC3"
         "3000000"},

        // Blank words give "?" at every length, never filled up.
        {"", 4, "?"},
        {"", 8, "?"},
        {" \t ", 4, "?"},
        {"\r", 4, "?"},
        {"\r", 8, "?"},
        {"", Null, "?"},
        {" \t\r", Null, "?"},
        {"", 0, "?"},
        {"\r", -1, "?"},

        // No length: the empty code for every other word.
        {"Robert", Null, ""},
        {"a", Null, ""},
        {"Robert", 0, ""},
        {"Robert", -1, ""},
    };
    for (const SoundexCase& c : cases)
        EXPECT_EQ(Phonetic::SoundexCode(c.word, c.codeLength), String(c.code))
            << "word \"" << c.word << "\" at length " << c.codeLength;
}


TEST(SoundexTest, ReadsTheLengthOnceAndNeverForABlankWord)
{
    const struct {
        const char* word;
        int reads;
    } cases[] = {{"", 0}, {" \t\r", 0}, {"a", 1}, {"Mississippi", 1}, {"a word longer than fifteen bytes", 1}};
    for (const auto& c : cases) {
        CountingCodeLength field{4};
        Phonetic::SoundexCode(c.word, CountingCodeLength::Read, &field);
        EXPECT_EQ(field.reads, c.reads) << "word \"" << c.word << "\"";
    }
}

}  // namespace

// Metaphone: the word preparation and the letter rules, including where this
// tool's rules part from the common Metaphone.
#include <gtest/gtest.h>

#include "CountingCodeLength.h"
#include "Printers.h"
#include "phonetic/Metaphone.h"
#include "phonetic/MetaphonePreparation.h"

using namespace Upp;

namespace {

TEST(MetaphonePreparationTest, SettlesBlankAndOneByteWords)
{
    const struct {
        const char* word;
        const char* code;
    } cases[] = {
        {"", ""},      {" \t ", ""}, {"\r", ""}, {"k", "K"},     {"x", "X"},  // no initial X rule
        {" k\t", "K"}, {"7", "7"},   {".", "."}, {"\rq\r", "Q"},
    };
    for (const auto& c : cases) {
        const Phonetic::MetaphonePreparation prepared = Phonetic::PrepareMetaphoneWord(c.word);
        EXPECT_TRUE(prepared.isEarlyResult) << "word \"" << c.word << "\"";
        EXPECT_EQ(prepared.text, String(c.code)) << "word \"" << c.word << "\"";
    }
}

TEST(MetaphonePreparationTest, BuildsTheWorkingWord)
{
    const struct {
        const char* word;
        const char* workingWord;
    } cases[] = {
        // Each initial rule, and words that only begin like one.
        {"KNIGHT", "NIGHT"},
        {"GNOME", "NOME"},
        {"PNEUMONIA", "NEUMONIA"},
        {"KATE", "KATE"},
        {"GARY", "GARY"},
        {"PAUL", "PAUL"},
        {"AERIAL", "ERIAL"},
        {"ADAM", "ADAM"},
        {"WRIGHT", "RIGHT"},
        {"WHITE", "WITE"},
        {"WALTER", "WALTER"},
        {"XAVIER", "SAVIER"},
        {"ROBERT", "ROBERT"},
        // Two-letter words.
        {"KN", "N"},
        {"GN", "N"},
        {"PN", "N"},
        {"AE", "E"},
        {"WR", "R"},
        {"WH", "W"},
        {"XA", "SA"},
        // X becomes S whatever follows, and the rules are not applied again.
        {"XX", "SX"},
        {"XHOSA", "SHOSA"},
        {"AEAE", "EAE"},
        // Case and blanks around the word.
        {"knight", "NIGHT"},
        {" \tknight \r", "NIGHT"},
        {"wHite", "WITE"},
        // No test matches a digit, a mark or a letter outside ASCII.
        {"4TH", "4TH"},
        {"'TIS", "'TIS"},
        {"\xC3\xA9lan", "\xC3\x89LAN"},
        {"\xC3\xA9", "\xC3\x89"},  // one letter, but two bytes: no early result
        {"\xC4\xB1", "I"},         // dotless i: two bytes, one after upper-casing
        // Inner blanks and letter groups stay.
        {"VAN DYKE", "VAN DYKE"},
        {"ACKNOWLEDGE", "ACKNOWLEDGE"},
    };
    for (const auto& c : cases) {
        const Phonetic::MetaphonePreparation prepared = Phonetic::PrepareMetaphoneWord(c.word);
        EXPECT_FALSE(prepared.isEarlyResult) << "word \"" << c.word << "\"";
        EXPECT_EQ(prepared.text, String(c.workingWord)) << "word \"" << c.word << "\"";
    }
}

struct MetaphoneCase {
    const char* word;
    int codeLength;
    const char* code;
};

TEST(MetaphoneTest, CodesWords)
{
    const MetaphoneCase cases[] = {
        {"Robert", 6, "RBRT"},
        {"Thomas", 6, "0MS"},
        {"Smith", 6, "SM0"},
        {"Philip", 6, "FLP"},
        {"Fish", 6, "FX"},
        {"Nation", 6, "NXN"},
        {"Asia", 6, "AX"},
        {"Special", 6, "SPXL"},
        {"Witch", 6, "WX"},
        {"Character", 6, "XRKTR"},
        {"Character", 4, "XRKT"},
        {"Cecil", 6, "SSL"},
        {"Science", 6, "SNS"},
        {"Schedule", 6, "SKTL"},
        {"Accent", 6, "AKSNT"},
        {"Accent", 4, "AKSN"},
        {"Bacchus", 6, "BKXS"},
        {"Mackintosh", 6, "MKNTX"},
        {"Mackintosh", 4, "MKNT"},
        {"Cake", 6, "KK"},
        {"Lamb", 6, "LM"},
        {"Bob", 6, "BB"},
        {"Edge", 6, "EJ"},
        {"Dodge", 6, "TJ"},
        {"Judging", 6, "JJNK"},
        {"Giraffe", 6, "JRF"},
        {"Ghost", 6, "KST"},
        {"Night", 6, "NT"},
        {"Leigh", 6, "L"},
        {"Signal", 6, "SNL"},  // GN silent after the first letter (common Metaphone: SKNL)
        {"Bigger", 6, "BKR"},
        {"Ahead", 6, "AHT"},
        {"Rhyme", 6, "RHM"},  // Y counts as a vowel after H (common Metaphone: RM)
        {"Wyatt", 6, "WYT"},
        {"Yellow", 6, "YL"},
        {"Matthew", 6, "MT"},
        {"Mission", 6, "MSN"},
        {"Box", 6, "BKS"},
        {"Reflex", 6, "RFLKS"},
        {"Reflex", 4, "RFLK"},  // the S of the X is cut off
        {"Alexander", 6, "ALKSNT"},
        {"Alexander", 4, "ALKS"},
        {"Quick", 6, "KK"},
        {"Vincent", 6, "FNSNT"},
        {"Zachary", 6, "SXR"},
        {"O'Brien", 6, "OBRN"},
        {"Knight", 6, "NT"},
        {"Wright", 6, "RT"},
        {"Xavier", 6, "SFR"},

        // DG before a soft letter passes over both; Y softens like E and I.
        {"Edgyo", 6, "EJ"},
        {"Cyst", 6, "SST"},
        {"Gym", 6, "JM"},
        // All letters silent.
        {"GH", 6, ""},
        {"HH", 6, ""},
        {"1984", 6, ""},
        // Early results ignore the length; every other word has none without it.
        {"ROBERT", Null, ""},
        {"ROBERT", 0, ""},
        {"ROBERT", -1, ""},
        {"a", Null, "A"},
        {"x", 4, "X"},
        {"", 6, ""},
        {" \t\r", Null, ""},
        {"\xC4\xB1", Null, ""},  // two bytes before upper-casing: no early result
        {"\xC4\xB1", 6, "I"},
        // Blanks around a word do not count; one inside stands between its neighbours.
        {"  alpha ", 6, "ALF"},
        {"MC DONALD", 6, "MKTNLT"},
        // The code stops at exactly the length.
        {"Washington", 6, "WXNKTN"},
        {"Washington", 4, "WXNK"},
        {"Washington", 8, "WXNKTN"},
        // Y is a vowel for the G rule: GH before Y is no silent G.
        {"DOUGHY", 6, "TK"},
        // Case and bytes outside ASCII.
        {"rObErT", 6, "RBRT"},
        {"\xC3\xA9t\xC3\xA9", 6, "T"},
        {"B\xC3\xBC"
         "cher",
         6, "BXR"},
    };
    for (const MetaphoneCase& c : cases)
        EXPECT_EQ(Phonetic::MetaphoneCode(c.word, c.codeLength), String(c.code))
            << "word \"" << c.word << "\" at length " << c.codeLength;
}

TEST(MetaphoneTest, ReadsTheLengthOnceForEveryWord)
{
    for (const char* word : {"", " \r", "a", "Washington", "a word longer than fifteen bytes"}) {
        CountingCodeLength field{6};
        Phonetic::MetaphoneCode(word, CountingCodeLength::Read, &field);
        EXPECT_EQ(field.reads, 1) << "word \"" << word << "\"";
    }
}

}  // namespace

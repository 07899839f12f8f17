#include "Soundex.h"

#include <array>

using namespace Upp;

namespace Phonetic {

namespace {

constexpr char kNoDigit = 0;

// The American Soundex digits; every byte that is not one of these capitals has none.
constexpr std::array<char, 256> MakeDigitTable()
{
    std::array<char, 256> table{};
    const auto set = [&](const char* letters, char digit) {
        for (const char* letter = letters; *letter; ++letter)
            table[static_cast<unsigned char>(*letter)] = digit;
    };
    set("BFPV", '1');
    set("CGJKQSXZ", '2');
    set("DT", '3');
    set("L", '4');
    set("MN", '5');
    set("R", '6');
    return table;
}

constexpr std::array<char, 256> kDigitOf = MakeDigitTable();

constexpr int kNoPrevious = -1;

}  // namespace

String SoundexCode(String word, ReadCodeLength readCodeLength, const void* context)
{
    word = ToUpper(TrimBoth(word), CHARSET_DEFAULT);
    if (word.IsEmpty())
        return "?";

    // Whatever byte begins the word begins the code, and it is no previous letter.
    String code = word.Left(1);
    int previous = kNoPrevious;
    const int length = word.GetLength();
    for (int pos = 1; pos < length; ++pos) {
        const int letter = word[pos];
        if (letter == previous) {
            // A repeat is dropped, and the byte after it is never a repeat.
            previous = kNoPrevious;
            continue;
        }
        previous = letter;
        const char digit = kDigitOf[static_cast<size_t>(letter)];
        if (digit != kNoDigit)
            code.Cat(digit);
    }

    const int codeLength = readCodeLength(context);
    if (codeLength <= 0)
        return String();
    if (code.GetLength() < codeLength)
        code.Cat('0', codeLength - code.GetLength());
    return code.Left(codeLength);
}

}  // namespace Phonetic

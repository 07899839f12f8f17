#include "Soundex.h"

#include "WordText.h"

#include <array>
#include <string_view>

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
    const String upper = UpperCase(TrimBlanks(word.View()));
    const std::string_view letters = upper.View();
    const int length = static_cast<int>(letters.size());
    if (length == 0)
        return "?";

    // The code is never longer than the word: its first byte, then at most one digit a byte.
    int codeSize = 0;
    const String code = String::Make(length, [&](char* out) {
        // Whatever byte begins the word begins the code, and it is no previous letter.
        out[codeSize++] = letters[0];
        int previous = kNoPrevious;
        for (int pos = 1; pos < length; ++pos) {
            const auto letter = static_cast<unsigned char>(letters[static_cast<size_t>(pos)]);
            if (letter == previous) {
                // A repeat is dropped, and the byte after it is never a repeat.
                previous = kNoPrevious;
                continue;
            }
            previous = letter;
            // Written in any case, kept only when it is a digit.
            out[codeSize] = kDigitOf[letter];
            codeSize += out[codeSize] != kNoDigit;
        }
    });

    const int codeLength = readCodeLength(context);
    if (codeLength <= 0)
        return String();
    const char* digits = code.Begin();
    return String::Make(codeLength, [&](char* out) {
        for (int i = 0; i < codeLength; ++i)
            out[i] = i < codeSize ? digits[i] : '0';
    });
}

}  // namespace Phonetic

#include "Metaphone.h"

#include <algorithm>
#include <string_view>

#include "LetterTests.h"
#include "MetaphonePreparation.h"

using namespace Upp;

namespace Phonetic {

namespace {

// Letters that soften a C, a G or a DG.
constexpr std::string_view kSoftening = "YEIY";
// Letters after which an H is silent.
constexpr std::string_view kSilencingH = "GCSPTG";

constexpr bool IsIn(std::string_view letterSet, char letter)
{
    for (const char member : letterSet)
        if (member == letter)
            return true;
    return false;
}

// Runs the letter rules over the working word until the code reaches the
// length; `code` has room for the longest code they can build (MetaphoneCode
// sizes it). Gives the code's length.
int CodeLetters(std::string_view word, int codeLength, char* code)
{
    const int n = static_cast<int>(word.size());
    int size = 0;
    const auto append = [&](char letter) { code[size++] = letter; };
    for (int p = 0; size < codeLength && p < n; ++p) {
        const char letter = word[static_cast<size_t>(p)];
        const bool letterFollows = p < n - 1;
        const auto nextIsSoft = [&] { return IsIn(kSoftening, word[static_cast<size_t>(p) + 1]); };

        // Rule 0: a repeat of the letter before is skipped, except for C.
        if (letter != 'C' && PrevLetterIs(word, p, letter))
            continue;

        switch (letter) {
            case 'A':
            case 'E':
            case 'I':
            case 'O':
            case 'U':
                if (p == 0)
                    append(letter);
                break;
            case 'B':
                if (!(PrevLetterIs(word, p, 'M') && p == n - 1))
                    append('B');
                break;
            case 'C':
                if (PrevLetterIs(word, p, 'S') && letterFollows && nextIsSoft())
                    break;
                if (HasTextAt(word, p, "CIA"))
                    append('X');
                else if (letterFollows && nextIsSoft())
                    append('S');
                else if (PrevLetterIs(word, p, 'S') && NextLetterIs(word, p, 'H'))
                    append('K');
                else if (!NextLetterIs(word, p, 'H'))
                    append('K');
                else
                    append('X');
                break;
            case 'D':
                if (p + 2 < n && NextLetterIs(word, p, 'G') && IsIn(kSoftening, word[static_cast<size_t>(p) + 2])) {
                    append('J');
                    p += 2;  // the G and the soft letter after it are passed over
                } else {
                    append('T');
                }
                break;
            case 'G':
                if (NextLetterIs(word, p, 'H') && (p + 2 == n || !IsVowelAt(word, p + 2)))
                    break;
                if (p != 0 && HasTextAt(word, p, "GN"))
                    break;
                if (p == n - 1)
                    append('K');
                else if (nextIsSoft())
                    append('J');
                else
                    append('K');
                break;
            case 'H':
                if (p == n - 1)
                    break;
                if (p != 0 && IsIn(kSilencingH, word[static_cast<size_t>(p) - 1]))
                    break;
                if (IsVowelAt(word, p + 1))
                    append('H');
                break;
            case 'F':
            case 'J':
            case 'L':
            case 'M':
            case 'N':
            case 'R':
                append(letter);
                break;
            case 'K':
                if (!PrevLetterIs(word, p, 'C'))
                    append('K');
                break;
            case 'P':
                append(NextLetterIs(word, p, 'H') ? 'F' : 'P');
                break;
            case 'Q':
                append('K');
                break;
            case 'S':
                if (HasTextAt(word, p, "SH") || HasTextAt(word, p, "SIO") || HasTextAt(word, p, "SIA"))
                    append('X');
                else
                    append('S');
                break;
            case 'T':
                if (HasTextAt(word, p, "TIA") || HasTextAt(word, p, "TIO"))
                    append('X');
                else if (HasTextAt(word, p, "TCH")) {
                    // silent: the CH after it gives the X
                } else if (HasTextAt(word, p, "TH"))
                    append('0');
                else
                    append('T');
                break;
            case 'V':
                append('F');
                break;
            case 'W':
            case 'Y':
                if (letterFollows && IsVowelAt(word, p + 1))
                    append(letter);
                break;
            case 'X':
                append('K');
                append('S');
                break;
            case 'Z':
                append('S');
                break;
            default:  // digits, blanks, punctuation and the bytes of other characters
                break;
        }

        if (size > codeLength)
            size = codeLength;
    }
    return size;
}

}  // namespace

String MetaphoneCode(String word, ReadCodeLength readCodeLength, const void* context)
{
    const int codeLength = readCodeLength(context);
    const MetaphonePreparation prepared = PrepareMetaphoneWord(std::move(word));
    if (prepared.isEarlyResult)
        return prepared.text;
    if (codeLength <= 0)
        return String();  // the loop would not run
    const std::string_view workingWord = prepared.text.View();
    // The loop appends at most two bytes for each byte of the word, and stops
    // once the code reaches the length, with the S of an X beyond it at most.
    const long long room = std::min<long long>(codeLength, 2LL * static_cast<long long>(workingWord.size())) + 1;
    constexpr int kShortCodeRoom = 16;
    if (room <= kShortCodeRoom) {
        char code[kShortCodeRoom];
        return String(code, CodeLetters(workingWord, codeLength, code));
    }
    int size = 0;
    const String code =
        String::Make(static_cast<int>(room), [&](char* out) { size = CodeLetters(workingWord, codeLength, out); });
    return code.Left(size);
}

}  // namespace Phonetic

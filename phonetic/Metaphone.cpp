#include "Metaphone.h"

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
    return letterSet.find(letter) != std::string_view::npos;
}

// Runs the letter rules over the working word until the code reaches the length.
String CodeLetters(std::string_view word, int codeLength)
{
    const int n = static_cast<int>(word.size());
    String code;
    for (int p = 0; code.GetLength() < codeLength && p < n; ++p) {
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
                    code.Cat(letter);
                break;
            case 'B':
                if (!(PrevLetterIs(word, p, 'M') && p == n - 1))
                    code.Cat('B');
                break;
            case 'C':
                if (PrevLetterIs(word, p, 'S') && letterFollows && nextIsSoft())
                    break;
                if (HasTextAt(word, p, "CIA"))
                    code.Cat('X');
                else if (letterFollows && nextIsSoft())
                    code.Cat('S');
                else if (PrevLetterIs(word, p, 'S') && NextLetterIs(word, p, 'H'))
                    code.Cat('K');
                else if (!NextLetterIs(word, p, 'H'))
                    code.Cat('K');
                else
                    code.Cat('X');
                break;
            case 'D':
                if (p + 2 < n && NextLetterIs(word, p, 'G') && IsIn(kSoftening, word[static_cast<size_t>(p) + 2])) {
                    code.Cat('J');
                    p += 2;  // the G and the soft letter after it are passed over
                } else {
                    code.Cat('T');
                }
                break;
            case 'G':
                if (NextLetterIs(word, p, 'H') && (p + 2 == n || !IsVowelAt(word, p + 2)))
                    break;
                if (p != 0 && HasTextAt(word, p, "GN"))
                    break;
                if (p == n - 1)
                    code.Cat('K');
                else if (nextIsSoft())
                    code.Cat('J');
                else
                    code.Cat('K');
                break;
            case 'H':
                if (p == n - 1)
                    break;
                if (p != 0 && IsIn(kSilencingH, word[static_cast<size_t>(p) - 1]))
                    break;
                if (IsVowelAt(word, p + 1))
                    code.Cat('H');
                break;
            case 'F':
            case 'J':
            case 'L':
            case 'M':
            case 'N':
            case 'R':
                code.Cat(letter);
                break;
            case 'K':
                if (!PrevLetterIs(word, p, 'C'))
                    code.Cat('K');
                break;
            case 'P':
                code.Cat(NextLetterIs(word, p, 'H') ? 'F' : 'P');
                break;
            case 'Q':
                code.Cat('K');
                break;
            case 'S':
                if (HasTextAt(word, p, "SH") || HasTextAt(word, p, "SIO") || HasTextAt(word, p, "SIA"))
                    code.Cat('X');
                else
                    code.Cat('S');
                break;
            case 'T':
                if (HasTextAt(word, p, "TIA") || HasTextAt(word, p, "TIO"))
                    code.Cat('X');
                else if (HasTextAt(word, p, "TCH")) {
                    // silent: the CH after it gives the X
                } else if (HasTextAt(word, p, "TH"))
                    code.Cat('0');
                else
                    code.Cat('T');
                break;
            case 'V':
                code.Cat('F');
                break;
            case 'W':
            case 'Y':
                if (letterFollows && IsVowelAt(word, p + 1))
                    code.Cat(letter);
                break;
            case 'X':
                code.Cat('K');
                code.Cat('S');
                break;
            case 'Z':
                code.Cat('S');
                break;
            default:  // digits, blanks, punctuation and the bytes of other characters
                break;
        }

        if (code.GetLength() > codeLength)
            code = code.Left(codeLength);
    }
    return code;
}

}  // namespace

String MetaphoneCode(String word, ReadCodeLength readCodeLength, const void* context)
{
    const int codeLength = readCodeLength(context);
    const MetaphonePreparation prepared = PrepareMetaphoneWord(std::move(word));
    if (prepared.isEarlyResult)
        return prepared.text;
    return CodeLetters(prepared.text.View(), codeLength);
}

}  // namespace Phonetic

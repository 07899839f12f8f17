/*
 * Settles a word before the letter rules run: blanks are trimmed, a blank or one-byte word comes
 * back as a finished code, and any longer word is upper-cased and has its first one or two letters
 * rewritten by the initial-letter rules.
 */
#include "MetaphonePreparation.h"

#include <string_view>

#include "WordText.h"

using namespace Upp;

namespace Phonetic {

MetaphonePreparation PrepareMetaphoneWord(String word)
{
    // The view points into word, which stays alive for the whole function.
    const std::string_view trimmed = TrimBlanks(word.View());
    if (trimmed.empty())
        return {String(), true};
    // One byte before upper-casing: a lone letter, digit or mark is its own code.
    if (trimmed.size() == 1)
        return {UpperCase(trimmed), true};

    String upper = UpperCase(trimmed);
    const std::string_view text = upper.View();
    const char first = text[0];
    const char second = text.size() > 1 ? text[1] : '\0';  // NUL is no rule's letter
    // Dropping the first letter makes KNIGHT the working word NIGHT; a K, G or P before any other
    // letter stays.
    if (first == 'K' || first == 'G' || first == 'P')
        return {second == 'N' ? upper.Mid(1) : std::move(upper), false};
    if (first == 'A')
        return {second == 'E' ? upper.Mid(1) : std::move(upper), false};
    if (first == 'W') {
        if (second == 'R')
            return {upper.Mid(1), false};
        if (second == 'H')
            return {"W" + upper.Mid(2), false};
        return {std::move(upper), false};
    }
    if (first == 'X')
        return {"S" + upper.Mid(1), false};
    return {std::move(upper), false};
}

}  // namespace Phonetic

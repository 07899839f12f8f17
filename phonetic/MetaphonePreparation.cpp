#include "MetaphonePreparation.h"

using namespace Upp;

namespace Phonetic {

MetaphonePreparation PrepareMetaphoneWord(String word)
{
    const String trimmed = TrimBoth(word);
    if (trimmed.IsEmpty())
        return {String(), true};
    // One byte before upper-casing: a lone letter, digit or mark is its own code.
    if (trimmed.GetLength() == 1)
        return {ToUpper(trimmed, CHARSET_DEFAULT), true};

    const String upper = ToUpper(trimmed, CHARSET_DEFAULT);
    const String first = upper.Left(1);
    const String second = upper.Mid(1, 1);
    if (first == "K" || first == "G" || first == "P")
        return {second == "N" ? upper.Mid(1) : upper, false};
    if (first == "A")
        return {second == "E" ? upper.Mid(1) : upper, false};
    if (first == "W") {
        if (second == "R")
            return {upper.Mid(1), false};
        if (second == "H")
            return {"W" + upper.Mid(2), false};
        return {upper, false};
    }
    if (first == "X")
        return {"S" + upper.Mid(1), false};
    return {upper, false};
}

}  // namespace Phonetic

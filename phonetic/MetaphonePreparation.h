// The first stage of Metaphone: blank and one-byte words are settled at once;
// every other word becomes the working word the letter rules run on.
#pragma once

#include <Core/Core.h>

namespace Phonetic {

struct MetaphonePreparation {
    // The finished code when `isEarlyResult`, the working word otherwise.
    Upp::String text;
    bool isEarlyResult = false;
};

// Trims and upper-cases the word and applies the initial-letter rules
// (KN, GN, PN, AE, WR, WH, X) to its first two letters.
MetaphonePreparation PrepareMetaphoneWord(Upp::String word);

}  // namespace Phonetic

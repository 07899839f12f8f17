// Metaphone with this tool's own rules: Y counts as a vowel when a G, H, W or
// Y looks ahead, and a G before N is silent anywhere after the first letter.
#pragma once

#include <Core/Core.h>

#include <utility>

#include "CodeLength.h"

namespace Phonetic {

// At most code-length bytes, except for the early results of a blank word (the
// empty code) and a one-byte word (that byte upper-cased), which ignore the
// length. Asks for the length once, before anything else.
Upp::String MetaphoneCode(Upp::String word, ReadCodeLength readCodeLength, const void* context);

inline Upp::String MetaphoneCode(Upp::String word, int codeLength)
{
    return MetaphoneCode(std::move(word), ReadFixedCodeLength, &codeLength);
}

}  // namespace Phonetic

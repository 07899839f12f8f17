// Soundex with this tool's own rules: a letter is dropped only as a repeat of
// the same byte, H and W join nothing, and the first byte is kept as it is.
#pragma once

#include <Core/Core.h>

#include <utility>

#include "CodeLength.h"

namespace Phonetic {

// "?" for a blank word, without asking for the length; otherwise exactly
// code-length bytes, or the empty code for a length of zero or less.
// Asks for the length once, after coding the letters.
Upp::String SoundexCode(Upp::String word, ReadCodeLength readCodeLength, const void* context);

inline Upp::String SoundexCode(Upp::String word, int codeLength)
{
    return SoundexCode(std::move(word), ReadFixedCodeLength, &codeLength);
}

}  // namespace Phonetic

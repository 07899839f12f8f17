// Trimming and upper-casing as both encoders need them, without copies that
// the framework's TrimBoth and ToUpper would make on the way.
#pragma once

#include <Core/Core.h>

#include <string_view>

namespace Phonetic {

// What TrimBoth keeps of the word, as a view into it.
inline std::string_view TrimBlanks(std::string_view word)
{
    size_t first = 0;
    size_t last = word.size();
    while (first < last && Upp::IsBlankByte(static_cast<unsigned char>(word[first])))
        ++first;
    while (last > first && Upp::IsBlankByte(static_cast<unsigned char>(word[last - 1])))
        --last;
    return word.substr(first, last - first);
}

// What ToUpper with CHARSET_DEFAULT gives for the text.
Upp::String UpperCase(std::string_view text);

}  // namespace Phonetic

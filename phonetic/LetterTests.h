// The Metaphone rules' questions about the letters around a position.
//
// Positions are signed and may lie anywhere; a test answers false for a
// position outside its bounds without reading the word. Letters and texts are
// compared byte for byte, without case folding.
#pragma once

#include <Core/Core.h>

#include <string_view>

namespace Phonetic {

// A, E, I, O, U and Y, upper case only.
constexpr bool IsVowel(char byte)
{
    return byte == 'A' || byte == 'E' || byte == 'I' || byte == 'O' || byte == 'U' || byte == 'Y';
}

// The byte forms the letter rules use; a one-byte letter is its byte.

inline bool NextLetterIs(std::string_view word, int pos, char letter)
{
    const int length = static_cast<int>(word.size());
    if (pos < 0 || pos >= length - 1)
        return false;
    return word[static_cast<size_t>(pos) + 1] == letter;
}

inline bool PrevLetterIs(std::string_view word, int pos, char letter)
{
    const int length = static_cast<int>(word.size());
    if (pos <= 0 || pos >= length)
        return false;
    return word[static_cast<size_t>(pos) - 1] == letter;
}

inline bool HasTextAt(std::string_view word, int pos, std::string_view text)
{
    const int length = static_cast<int>(word.size());
    const int textLength = static_cast<int>(text.size());
    // pos + textLength > length, without overflowing near INT_MAX.
    if (pos < 0 || pos > length - textLength)
        return false;
    return std::string_view(word.data() + pos, text.size()) == text;
}

inline bool IsVowelAt(std::string_view word, int pos)
{
    const int length = static_cast<int>(word.size());
    if (pos < 0 || pos >= length)
        return false;
    return IsVowel(word[static_cast<size_t>(pos)]);
}

// The forms the window offers: words, letters and texts as Strings of their own.
// A letter that is empty or longer than one byte never matches.

inline bool NextLetterIs(Upp::String word, int pos, Upp::String letter)
{
    return letter.GetLength() == 1 && NextLetterIs(word.View(), pos, letter.View()[0]);
}

inline bool PrevLetterIs(Upp::String word, int pos, Upp::String letter)
{
    return letter.GetLength() == 1 && PrevLetterIs(word.View(), pos, letter.View()[0]);
}

inline bool HasTextAt(Upp::String word, int pos, Upp::String text)
{
    return HasTextAt(word.View(), pos, text.View());
}

inline bool IsVowelAt(Upp::String word, int pos)
{
    return IsVowelAt(word.View(), pos);
}

}  // namespace Phonetic

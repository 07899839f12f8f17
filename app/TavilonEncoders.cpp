// The window's encoders and letter tests: the phonetic functions, with the code
// length read from the length field.
#include "Tavilon.h"

#include "phonetic/LetterTests.h"
#include "phonetic/Metaphone.h"
#include "phonetic/Soundex.h"

using namespace Upp;

namespace {

// The reader handed to the phonetic functions: `window` is the context pointer that the members
// below pass as `this`, cast back to a Tavilon; the length field's value is converted to int on
// each call.
int ReadLengthField(const void* window)
{
    return static_cast<int>(static_cast<const Tavilon*>(window)->codelenlist.GetData());
}

}  // namespace

String Tavilon::SoundexCode(String word)
{
    // Passing this window as the context lets ReadLengthField reach its own length field, so a
    // length typed by the user takes effect on the next word.
    return Phonetic::SoundexCode(std::move(word), ReadLengthField, this);
}

String Tavilon::MetaphoneCode(String word)
{
    return Phonetic::MetaphoneCode(std::move(word), ReadLengthField, this);
}

// The letter tests forward to the Phonetic functions unchanged, moving the by-value copies on
// instead of copying again.
bool Tavilon::NextLetterIs(String word, int pos, String letter)
{
    return Phonetic::NextLetterIs(std::move(word), pos, std::move(letter));
}

bool Tavilon::PrevLetterIs(String word, int pos, String letter)
{
    return Phonetic::PrevLetterIs(std::move(word), pos, std::move(letter));
}

bool Tavilon::HasTextAt(String word, int pos, String text)
{
    return Phonetic::HasTextAt(std::move(word), pos, std::move(text));
}

bool Tavilon::IsVowelAt(String word, int pos)
{
    return Phonetic::IsVowelAt(std::move(word), pos);
}

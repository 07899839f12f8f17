// Feeds arbitrary bytes to both encoders and aborts when a code breaks its shape.
// The first byte picks the code length (the null integer included), the rest is the word.
// Built by fuzz/CMakeLists.txt, a project of its own.
#include <Core/Core.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "phonetic/Metaphone.h"
#include "tests/CountingCodeLength.h"
#include "phonetic/Soundex.h"

using namespace Upp;

namespace {


void Require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

bool HasOnly(std::string_view text, std::string_view allowed)
{
    return text.find_first_not_of(allowed) == std::string_view::npos;
}

void CheckSoundex(const String& word, int codeLength)
{
    CountingCodeLength field{codeLength};
    const String code = Phonetic::SoundexCode(word, CountingCodeLength::Read, &field);
    if (TrimBoth(word).IsEmpty()) {
        Require(code == "?", "Soundex gives ? for a blank word");
        Require(field.reads == 0, "Soundex reads no length for a blank word");
        return;
    }
    Require(field.reads == 1, "Soundex reads the length once");
    Require(code.GetLength() == (codeLength > 0 ? codeLength : 0), "Soundex gives exactly the length");
    Require(code.GetLength() < 2 || HasOnly(code.View().substr(1), "0123456"), "Soundex digits");
}

void CheckMetaphone(const String& word, int codeLength)
{
    CountingCodeLength field{codeLength};
    const String code = Phonetic::MetaphoneCode(word, CountingCodeLength::Read, &field);
    Require(field.reads == 1, "Metaphone reads the length once");
    const String trimmed = TrimBoth(word);
    if (trimmed.GetLength() <= 1) {
        Require(code == ToUpper(trimmed, CHARSET_DEFAULT), "Metaphone early result");
        return;
    }
    Require(code.GetLength() <= (codeLength > 0 ? codeLength : 0), "Metaphone stays within the length");
    if (code.IsEmpty())
        return;
    Require(HasOnly(code.View().substr(0, 1), "AEIOUBFHJKLMNPRSTWXY0"), "Metaphone first letter");
    Require(HasOnly(code.View().substr(1), "BFHJKLMNPRSTWXY0"), "Metaphone letters");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 1 << 20)
        return 0;
    // -2 stands for the null integer of an empty length field.
    const int picked = data[0] % 16 - 2;
    const int codeLength = picked == -2 ? INT_NULL : picked;
    const String word(reinterpret_cast<const char*>(data + 1), static_cast<int>(size - 1));
    CheckSoundex(word, codeLength);
    CheckMetaphone(word, codeLength);
    return 0;
}

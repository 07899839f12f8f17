#include "WordText.h"

using namespace Upp;

namespace Phonetic {

namespace {

char Raised(unsigned char byte)
{
    // Arithmetic rather than a branch: mixed case is common and unpredictable.
    const int isLower = static_cast<unsigned char>(byte - 'a') < 26;
    return static_cast<char>(byte - isLower * ('a' - 'A'));
}

}  // namespace

String UpperCase(std::string_view text)
{
    const int length = static_cast<int>(text.size());
    const auto byteAt = [&](int i) { return static_cast<unsigned char>(text[static_cast<size_t>(i)]); };
    unsigned char seen = 0;
    for (int i = 0; i < length; ++i)
        seen |= byteAt(i);
    // ASCII text only needs a..z raised.
    if (seen < 0x80) {
        return String::Make(length, [&](char* out) {
            for (int i = 0; i < length; ++i)
                out[i] = Raised(byteAt(i));
        });
    }
    return ToUpper(String(text), CHARSET_DEFAULT);
}

}  // namespace Phonetic

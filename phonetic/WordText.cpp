#include "WordText.h"

using namespace Upp;

namespace Phonetic {

String UpperCase(std::string_view text)
{
    // ASCII text only needs a..z raised, in the same pass that copies it.
    const int length = static_cast<int>(text.size());
    bool ascii = true;
    String upper = String::Make(length, [&](char* out) {
        unsigned char seen = 0;
        for (int i = 0; i < length; ++i) {
            const auto byte = static_cast<unsigned char>(text[static_cast<size_t>(i)]);
            seen |= byte;
            // Arithmetic rather than a branch: mixed case is common and unpredictable.
            const int isLower = static_cast<unsigned char>(byte - 'a') < 26;
            out[i] = static_cast<char>(byte - isLower * ('a' - 'A'));
        }
        ascii = seen < 0x80;
    });
    if (ascii)
        return upper;
    return ToUpper(String(text), CHARSET_DEFAULT);
}

}  // namespace Phonetic

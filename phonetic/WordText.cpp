#include "WordText.h"

#include <cstddef>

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
    // ToUpper goes one character at a time, and no UTF-8 sequence runs across
    // an ASCII byte: only the runs of other bytes need it, the rest is raised.
    String result;
    result.Reserve(length);
    constexpr int kChunk = 4096;
    char chunk[kChunk];
    int used = 0;
    for (int i = 0; i < length;) {
        if (byteAt(i) < 0x80) {
            chunk[used++] = Raised(byteAt(i++));
            if (used == kChunk) {
                result.Cat(chunk, used);
                used = 0;
            }
            continue;
        }
        int end = i;
        while (end < length && byteAt(end) >= 0x80)
            ++end;
        result.Cat(chunk, used);
        used = 0;
        result.Cat(ToUpper(String(text.data() + i, end - i), CHARSET_DEFAULT));
        i = end;
    }
    result.Cat(chunk, used);
    return result;
}

}  // namespace Phonetic

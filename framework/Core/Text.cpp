/*
 * Byte-level text helpers over String: trimming ASCII blanks, upper-casing, splitting at a
 * delimiter and decimal formatting of int. Upper-casing works on ASCII bytes directly and on other
 * characters through UTF-8 decoding and QChar. Each function reads its input through a const
 * reference and builds a new String or Vector, so no state is kept between calls.
 */
#include "Text.h"

#include <QChar>

#include "Null.h"
#include "WString.h"

namespace Upp {

// Moves a start index forward and an end index back past blank bytes, then takes the middle. For "
// ab\t", first becomes 2, last becomes 4, and the result is "ab". An empty or all-blank text ends
// with first equal to last and gives the empty text.
String TrimBoth(const String& text)
{
    const char* begin = text.Begin();
    int first = 0;
    int last = text.GetLength();
    while (first < last && IsBlankByte(static_cast<unsigned char>(begin[first])))
        ++first;
    while (last > first && IsBlankByte(static_cast<unsigned char>(begin[last - 1])))
        --last;
    return text.Mid(first, last - first);
}

namespace {

char RaisedAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool HasNonAscii(const String& text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

}  // namespace

// The charset argument is ignored, and the text is always treated as UTF-8. Pure ASCII takes the
// fast path, writing each raised byte straight into a String of the same length.
String ToUpper(const String& text, unsigned char /*charset*/)
{
    const int length = text.GetLength();
    if (!HasNonAscii(text)) {
        return String::Make(length, [&](char* out) {
            const char* in = text.Begin();
            for (int i = 0; i < length; ++i)
                out[i] = RaisedAscii(in[i]);
        });
    }
    // Gathered in a small buffer and added a block at a time, so that a long
    // word costs no growth check per character.
    String result;
    result.Reserve(length);
    constexpr int kChunk = 4096;
    char chunk[kChunk];
    int used = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(text.Begin());
    for (int i = 0; i < length;) {
        // Flushing once more than kChunk - 4 bytes are used always leaves at least four free
        // bytes, the longest UTF-8 sequence, so one more character always fits.
        if (used > kChunk - 4) {
            result.Cat(chunk, used);
            used = 0;
        }
        if (in[i] < 0x80) {
            chunk[used++] = RaisedAscii(static_cast<char>(in[i++]));
            continue;
        }
        char32_t ch;
        const int bytes = DecodeUtf8(in + i, length - i, ch);
        if (bytes == 0) {  // not UTF-8: the byte stays as it is
            chunk[used++] = static_cast<char>(in[i++]);
        } else {
            const auto upper = static_cast<char32_t>(QChar::toUpper(static_cast<char32_t>(ch)));
            // A character that upper-casing leaves alone is copied as its original bytes. Only a
            // changed character is encoded again.
            if (upper == ch) {
                std::memcpy(chunk + used, in + i, static_cast<size_t>(bytes));
                used += bytes;
            } else {
                // The new fill is the distance from the start of the buffer to the pointer
                // WriteUtf8 returns.
                used = static_cast<int>(WriteUtf8(chunk + used, upper) - chunk);
            }
            i += bytes;
        }
    }
    result.Cat(chunk, used);
    return result;
}

// Both loops step past each hit by the delimiter length, so matches never overlap. Example: "a,,b"
// cut at "," gives "a", "b", or "a", "", "b" without ignore_empty. An empty delimiter finds
// nothing to cut at, so the whole text is the one piece, and an empty text with ignore_empty gives
// no pieces.
Vector<String> Split(const String& text, const String& delimiter, bool ignore_empty)
{
    Vector<String> pieces;
    const int step = delimiter.GetLength();
    // Counted first, so that a list of millions of lines fills one block
    // instead of moving every piece each time the vector grows.
    int most = 1;
    // most is one more than the number of hits, the largest number of pieces the second loop can
    // add.
    if (step > 0)
        for (int hit = text.Find(delimiter); hit >= 0; hit = text.Find(delimiter, hit + step))
            ++most;
    pieces.Reserve(most);
    int start = 0;
    if (step > 0) {
        for (int hit = text.Find(delimiter); hit >= 0; hit = text.Find(delimiter, start)) {
            if (hit > start || !ignore_empty)
                pieces.Add(text.Mid(start, hit - start));
            start = hit + step;
        }
    }
    if (start < text.GetLength() || !ignore_empty)
        pieces.Add(text.Mid(start));
    return pieces;
}

Vector<String> Split(const String& text, int delimiter, bool ignore_empty)
{
    // Only the low byte of the code survives the cast; the text version does the cutting.
    const char byte = static_cast<char>(delimiter);
    return Split(text, String(&byte, 1), ignore_empty);
}

String FormatInteger(int number)
{
    if (IsNull(number))
        return String();
    char digits[16];
    char* end = digits + sizeof(digits);
    char* p = end;
    // Negating in unsigned arithmetic gives the magnitude even for the most negative int, whose
    // negation does not fit in an int. Digits are written from the end of the buffer backwards, so
    // -305 writes '5', '0', '3', then '-'.
    unsigned magnitude = number < 0 ? 0u - static_cast<unsigned>(number) : static_cast<unsigned>(number);
    do {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (number < 0)
        *--p = '-';
    return String(p, static_cast<int>(end - p));
}

}  // namespace Upp

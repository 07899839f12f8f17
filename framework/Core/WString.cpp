/*
 * Converts between UTF-8 bytes and WString. Decoding sizes the output at one code point per byte,
 * lets DecodeUtf8Keeping fill it and then cuts it to what was written. Encoding first counts the
 * exact byte total with Utf8Length, so CheckTextLength can throw before anything is allocated. It
 * then writes with WriteUtf8 into a String of that size.
 */
#include "WString.h"

#include "HugePages.h"

namespace Upp {

WString::WString(const char* utf8) : WString(FromUtf8(String(utf8))) {}
WString::WString(const String& utf8) : WString(FromUtf8(utf8)) {}

String WString::ToString() const
{
    return ToUtf8(*this);
}

int DecodeUtf8(const unsigned char* s, int available, char32_t& ch)
{
    const unsigned lead = s[0];
    if (lead < 0x80) {
        ch = lead;
        return 1;
    }
    int length;
    char32_t min;
    // The lead byte's high bits give the length and its low bits start the value: E2 82 AC gives
    // 0x02, then 0x82, then U+20AC.
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        min = 0x80;
        ch = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        min = 0x800;
        ch = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        min = 0x10000;
        ch = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the input gives 0 without reading past it.
    if (available < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((s[i] & 0xC0) != 0x80)
            return 0;
        ch = (ch << 6) | (s[i] & 0x3F);
    }
    // Overlong forms (C0 80 gives 0, under the minimum 0x80), values past U+10FFFF and surrogates
    // all give 0.
    if (ch < min || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
        return 0;
    return length;
}

void AppendUtf8(String& out, char32_t ch)
{
    char bytes[4];
    out.Cat(bytes, static_cast<int>(WriteUtf8(bytes, ch) - bytes));
}

WString FromUtf8(const char* text, int length)
{
    // No text has more code points than bytes: sized once, cut to fit at the end.
    const size_t most = static_cast<size_t>(length > 0 ? length : 0);
    std::u32string out;
    out.reserve(most);
    AskForHugePages(out.data(), most * sizeof(char32_t));
    out.resize(most);
    char32_t* to = out.data();
    DecodeUtf8Keeping(
        text, most,
        [&](const unsigned char* run, size_t count) {
            for (size_t k = 0; k < count; ++k)
                to[k] = run[k];
            to += count;
        },
        [&](char32_t ch) { *to++ = ch; });
    out.resize(static_cast<size_t>(to - out.data()));
    return WString(std::move(out));
}

WString FromUtf8(const String& text)
{
    return FromUtf8(text.Begin(), text.GetLength());
}

String ToUtf8(const char32_t* text, int length)
{
    size_t bytes = 0;
    for (int i = 0; i < length; ++i)
        bytes += static_cast<size_t>(Utf8Length(text[i]));
    CheckTextLength(bytes);
    return String::Make(static_cast<int>(bytes), [&](char* out) {
        for (int i = 0; i < length; ++i)
            out = WriteUtf8(out, text[i]);
    });
}

String ToUtf8(const WString& text)
{
    return ToUtf8(text.Begin(), text.GetLength());
}

}  // namespace Upp

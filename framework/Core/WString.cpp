#include "WString.h"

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
    if (available < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((s[i] & 0xC0) != 0x80)
            return 0;
        ch = (ch << 6) | (s[i] & 0x3F);
    }
    if (ch < min || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
        return 0;
    return length;
}

void AppendUtf8(String& out, char32_t ch)
{
    if (IsRawByte(ch)) {
        out.Cat(static_cast<int>(ch - kRawByteBase));
    } else if (ch < 0x80) {
        out.Cat(static_cast<int>(ch));
    } else if (ch < 0x800) {
        const char bytes[] = {static_cast<char>(0xC0 | (ch >> 6)), static_cast<char>(0x80 | (ch & 0x3F))};
        out.Cat(bytes, 2);
    } else if (ch < 0x10000) {
        const char bytes[] = {static_cast<char>(0xE0 | (ch >> 12)), static_cast<char>(0x80 | ((ch >> 6) & 0x3F)),
                              static_cast<char>(0x80 | (ch & 0x3F))};
        out.Cat(bytes, 3);
    } else if (ch <= 0x10FFFF) {
        const char bytes[] = {static_cast<char>(0xF0 | (ch >> 18)), static_cast<char>(0x80 | ((ch >> 12) & 0x3F)),
                              static_cast<char>(0x80 | ((ch >> 6) & 0x3F)), static_cast<char>(0x80 | (ch & 0x3F))};
        out.Cat(bytes, 4);
    } else {
        AppendUtf8(out, 0xFFFD);
    }
}

WString FromUtf8(const char* text, int length)
{
    std::u32string out;
    out.reserve(static_cast<size_t>(length > 0 ? length : 0));
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    int i = 0;
    while (i < length) {
        char32_t ch;
        const int used = DecodeUtf8(s + i, length - i, ch);
        if (used == 0 || IsRawByte(ch)) {
            // Kept byte by byte, so that the way back gives the same bytes.
            const int raw = used == 0 ? 1 : used;
            for (int k = 0; k < raw; ++k)
                out.push_back(kRawByteBase + s[i + k]);
            i += raw;
        } else {
            out.push_back(ch);
            i += used;
        }
    }
    return WString(std::move(out));
}

WString FromUtf8(const String& text)
{
    return FromUtf8(text.Begin(), text.GetLength());
}

String ToUtf8(const char32_t* text, int length)
{
    String out;
    out.Reserve(length);
    for (int i = 0; i < length; ++i)
        AppendUtf8(out, text[i]);
    return out;
}

String ToUtf8(const WString& text)
{
    return ToUtf8(text.Begin(), text.GetLength());
}

}  // namespace Upp

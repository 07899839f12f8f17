// Unicode text, one code point per element, and its conversion to and from UTF-8.
//
// Bytes that are not valid UTF-8 are carried through a round trip unchanged:
// such a byte b becomes the private-use code point U+EE00 + b, which turns
// back into the single byte b, so no text is ever lost or repaired.
//
// A WString holds at most MaxTextLength() code points; going past that throws
// TextTooLarge and leaves the text as it was.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "String.h"

namespace Upp {

class WString {
public:
    WString() = default;
    WString(const char32_t* text) : WString(std::u32string(text)) {}
    WString(std::u32string text) : text_(std::move(text)) { CheckTextLength(text_.size()); }
    WString(const char* utf8);
    WString(const String& utf8);

    int GetLength() const { return static_cast<int>(text_.size()); }
    int GetCount() const { return GetLength(); }
    bool IsEmpty() const { return text_.empty(); }
    char32_t operator[](int i) const { return text_[static_cast<size_t>(i)]; }
    const char32_t* Begin() const { return text_.data(); }
    const char32_t* End() const { return text_.data() + text_.size(); }
    const char32_t* begin() const { return Begin(); }
    const char32_t* end() const { return End(); }

    void Cat(char32_t ch)
    {
        CheckTextLength(text_.size() + 1);
        text_.push_back(ch);
    }
    void Cat(const WString& text)
    {
        CheckTextLength(text_.size() + text.text_.size());
        text_ += text.text_;
    }
    void Clear() { text_.clear(); }

    String ToString() const;
    const std::u32string& Std() const { return text_; }

    friend bool operator==(const WString& a, const WString& b) { return a.text_ == b.text_; }
    friend bool operator!=(const WString& a, const WString& b) { return a.text_ != b.text_; }

private:
    std::u32string text_;
};

// The code point standing for an undecodable byte, and back.
constexpr char32_t kRawByteBase = 0xEE00;
inline bool IsRawByte(char32_t ch)
{
    return ch >= kRawByteBase + 0x80 && ch <= kRawByteBase + 0xFF;
}

// Length in bytes of the valid UTF-8 sequence starting at `s` (at most `available`
// bytes readable), with its code point in `ch`; 0 when no valid sequence starts there.
int DecodeUtf8(const unsigned char* s, int available, char32_t& ch);
// Appends the UTF-8 form of `ch` (a raw-byte code point as its single byte).
void AppendUtf8(String& out, char32_t ch);

// How many bytes at the start of `text` are ASCII; eight are checked at a time,
// as long texts are mostly ASCII.
inline size_t AsciiPrefixLength(const char* text, size_t length) noexcept
{
    size_t i = 0;
    for (; length - i >= 8; i += 8) {
        uint64_t word;
        std::memcpy(&word, text + i, sizeof(word));
        if (word & 0x8080808080808080u)
            break;
    }
    while (i < length && static_cast<unsigned char>(text[i]) < 0x80)
        ++i;
    return i;
}

// Decodes `length` bytes of UTF-8, keeping every byte that is not part of a
// valid sequence as its stand-in code point, so that the way back gives the
// same bytes. Runs of ASCII go to `ascii_run(bytes, count)` whole, as long
// texts are mostly ASCII; every other code point goes to `put(ch)`.
template <class AsciiRun, class Put>
void DecodeUtf8Keeping(const char* text, size_t length, AsciiRun&& ascii_run, Put&& put)
{
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    size_t i = 0;
    while (i < length) {
        const size_t ascii = AsciiPrefixLength(text + i, length - i);
        ascii_run(s + i, ascii);
        i += ascii;
        if (i == length)
            break;
        char32_t ch;
        const int used = DecodeUtf8(s + i, length - i < 4 ? static_cast<int>(length - i) : 4, ch);
        if (used == 0 || IsRawByte(ch)) {
            const int raw = used == 0 ? 1 : used;
            for (int k = 0; k < raw; ++k)
                put(kRawByteBase + s[i + static_cast<size_t>(k)]);
            i += static_cast<size_t>(raw);
        } else {
            put(ch);
            i += static_cast<size_t>(used);
        }
    }
}

// Bytes in the UTF-8 form of `ch`, as AppendUtf8 and WriteUtf8 write it; a
// code point past U+10FFFF goes as U+FFFD.
constexpr int Utf8Length(char32_t ch)
{
    if (ch < 0x80 || IsRawByte(ch))
        return 1;
    if (ch < 0x800)
        return 2;
    if (ch < 0x10000 || ch > 0x10FFFF)
        return 3;
    return 4;
}

// Writes the UTF-8 form of `ch` at `out`; returns the position after it.
inline char* WriteUtf8(char* out, char32_t ch)
{
    if (IsRawByte(ch)) {
        *out++ = static_cast<char>(ch - kRawByteBase);
    } else if (ch < 0x80) {
        *out++ = static_cast<char>(ch);
    } else if (ch < 0x800) {
        *out++ = static_cast<char>(0xC0 | (ch >> 6));
        *out++ = static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000 || ch > 0x10FFFF) {
        if (ch > 0x10FFFF)
            ch = 0xFFFD;
        *out++ = static_cast<char>(0xE0 | (ch >> 12));
        *out++ = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (ch >> 18));
        *out++ = static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (ch & 0x3F));
    }
    return out;
}

WString FromUtf8(const char* text, int length);
WString FromUtf8(const String& text);
// Throw TextTooLarge when the UTF-8 form would pass what a String holds.
String ToUtf8(const WString& text);
String ToUtf8(const char32_t* text, int length);

}  // namespace Upp

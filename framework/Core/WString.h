// Unicode text, one code point per element, and its conversion to and from UTF-8.
//
// Bytes that are not valid UTF-8 are carried through a round trip unchanged:
// such a byte b becomes the private-use code point U+EE00 + b, which turns
// back into the single byte b, so no text is ever lost or repaired.
#pragma once

#include <string>

#include "String.h"

namespace Upp {

class WString {
public:
    WString() = default;
    WString(const char32_t* text) : text_(text) {}
    WString(std::u32string text) : text_(std::move(text)) {}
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

    void Cat(char32_t ch) { text_.push_back(ch); }
    void Cat(const WString& text) { text_ += text.text_; }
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
inline bool IsRawByte(char32_t ch) { return ch >= kRawByteBase + 0x80 && ch <= kRawByteBase + 0xFF; }

// Length in bytes of the valid UTF-8 sequence starting at `s` (at most `available`
// bytes readable), with its code point in `ch`; 0 when no valid sequence starts there.
int DecodeUtf8(const unsigned char* s, int available, char32_t& ch);
// Appends the UTF-8 form of `ch` (a raw-byte code point as its single byte).
void AppendUtf8(String& out, char32_t ch);

WString FromUtf8(const char* text, int length);
WString FromUtf8(const String& text);
String ToUtf8(const WString& text);
String ToUtf8(const char32_t* text, int length);

}  // namespace Upp

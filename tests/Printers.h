// Readable test failure messages for the framework's types.
#pragma once

#include <Core/Core.h>

#include <ostream>

namespace Upp {

inline void PrintTo(const String& text, std::ostream* os)
{
    *os << '"';
    // Tab, CR and LF print as escapes, and other control bytes and DEL print in hex without
    // padding, so byte 1 prints as \x1; bytes from 0x80 up go out unchanged.
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\t')
            *os << "\\t";
        else if (byte == '\r')
            *os << "\\r";
        else if (byte == '\n')
            *os << "\\n";
        else if (byte < 0x20 || byte == 0x7F)
            *os << "\\x" << std::hex << int(byte) << std::dec;
        else
            *os << c;
    }
    *os << '"';
}

inline void PrintTo(const WString& text, std::ostream* os)
{
    PrintTo(text.ToString(), os);
}

inline void PrintTo(const Value& value, std::ostream* os)
{
    // An int is labelled so it is not mistaken for a string of the same digits.
    if (value.IsInt())
        *os << "int " << static_cast<int>(value);
    else if (value.IsVoid())
        *os << "void";
    else
        PrintTo(value.ToString(), os);
}

}  // namespace Upp

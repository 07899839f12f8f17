// Text helpers with the framework's names and behaviour.
#pragma once

#include "String.h"
#include "Vector.h"

namespace Upp {

// Character sets understood by ToUpper; the default one is UTF-8.
constexpr unsigned char CHARSET_DEFAULT = 0;
constexpr unsigned char CHARSET_UTF8 = 255;

// Blanks stripped by TrimBoth: space, tab, line feed, carriage return, form feed, vertical tab.
constexpr bool IsBlankByte(int byte)
{
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r' || byte == '\f' || byte == '\v';
}

// The text without blanks at either end.
String TrimBoth(const String& text);

// Upper case, one character at a time: a..z become A..Z, every other character
// becomes its single upper-case form where Unicode gives one and stays as it is
// otherwise; bytes that are not valid UTF-8 are kept as they are.
String ToUpper(const String& text, unsigned char charset = CHARSET_DEFAULT);

// Cuts at every occurrence of the delimiter; with `ignore_empty` the empty pieces are dropped.
Vector<String> Split(const String& text, const String& delimiter, bool ignore_empty = true);
Vector<String> Split(const String& text, int delimiter, bool ignore_empty = true);

// Decimal digits with a leading '-' for negative numbers; the null integer gives the empty text.
String FormatInteger(int number);

}  // namespace Upp

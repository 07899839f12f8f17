// Text between the framework and Qt. Bytes that are not UTF-8 travel as their
// stand-in code points, so a String survives the trip to a widget and back.
#pragma once

#include <Core/Core.h>

#include <QByteArray>
#include <QString>

namespace Upp {

QString ToQString(const WString& text);
QString ToQString(const String& utf8);
// The same for bytes of any length, such as the clipboard's.
QString Utf8ToQString(const char* utf8, qsizetype length);
// Lone surrogates become U+FFFD. Throws TextTooLarge for a text past what a
// String holds.
String ToUtf8String(QStringView text);
// The UTF-8 bytes of the text, each stand-in code point as its own byte again,
// with no limit but memory: for handing text to other programs.
QByteArray ToUtf8Bytes(QStringView text);

// Appends one code point as UTF-16 at `out`; returns the position after it.
inline QChar* AppendUtf16(QChar* out, char32_t ch)
{
    if (ch >= 0x10000) {
        *out++ = QChar(static_cast<char16_t>(0xD800 + ((ch - 0x10000) >> 10)));
        *out++ = QChar(static_cast<char16_t>(0xDC00 + ((ch - 0x10000) & 0x3FF)));
    } else {
        *out++ = QChar(static_cast<char16_t>(ch));
    }
    return out;
}

}  // namespace Upp

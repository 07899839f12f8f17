#include "QtText.h"

#include <Core/HugePages.h>

#include <algorithm>

namespace Upp {

namespace {

// The code point at `at` (a pair of surrogates as one), moving `at` past it;
// a surrogate without its partner gives U+FFFD.
char32_t NextCodePoint(const QChar*& at, const QChar* end)
{
    const char16_t unit = (at++)->unicode();
    if (!QChar::isSurrogate(unit))
        return unit;
    // A high surrogate followed by a low one is one code point; a lone surrogate consumes one unit
    // and gives U+FFFD.
    if (QChar::isHighSurrogate(unit) && at != end && QChar::isLowSurrogate(at->unicode()))
        return QChar::surrogateToUcs4(unit, (at++)->unicode());
    return 0xFFFD;
}

size_t Utf8Size(QStringView text)
{
    // One byte for every unit, plus what the units above ASCII take beyond that.
    size_t bytes = static_cast<size_t>(text.size());
    const QChar* end = text.end();
    for (const QChar* at = text.begin(); at != end;) {
        if (at->unicode() < 0x80) {
            ++at;
            continue;
        }
        const QChar* start = at;
        const int length = Utf8Length(NextCodePoint(at, end));
        bytes += static_cast<size_t>(length) - static_cast<size_t>(at - start);
    }
    return bytes;
}

void WriteUtf8Text(char* out, QStringView text)
{
    const QChar* end = text.end();
    for (const QChar* at = text.begin(); at != end;) {
        const char16_t unit = at->unicode();
        if (unit < 0x80) {
            *out++ = static_cast<char>(unit);
            ++at;
        } else {
            out = WriteUtf8(out, NextCodePoint(at, end));
        }
    }
}

}  // namespace

QString ToQString(const WString& text)
{
    // Room for two units per code point, the most any code point takes, then cut to what was
    // written.
    QString out(static_cast<qsizetype>(text.GetLength()) * 2, Qt::Uninitialized);
    AskForHugePages(out.constData(), static_cast<size_t>(out.size()) * sizeof(QChar));
    QChar* end = out.data();
    for (const char32_t ch : text)
        end = AppendUtf16(end, ch);
    out.truncate(end - out.constData());
    return out;
}

QString ToQString(const String& utf8)
{
    return Utf8ToQString(utf8.Begin(), utf8.GetLength());
}

QString Utf8ToQString(const char* utf8, qsizetype length)
{
    // An empty or negative length gives an empty QString.
    if (length <= 0)
        return QString();
    // No text has more UTF-16 units than UTF-8 bytes: sized once, cut to fit.
    QString out(length, Qt::Uninitialized);
    AskForHugePages(out.constData(), static_cast<size_t>(length) * sizeof(QChar));
    QChar* to = out.data();
    DecodeUtf8Keeping(
        utf8, static_cast<size_t>(length),
        [&](const unsigned char* run, size_t count) {
            for (size_t k = 0; k < count; ++k)
                to[k] = QChar(static_cast<char16_t>(run[k]));
            to += count;
        },
        [&](char32_t ch) { to = AppendUtf16(to, ch); });
    out.truncate(to - out.constData());
    return out;
}

String ToUtf8String(QStringView text)
{
    const size_t bytes = Utf8Size(text);
    // Checked before String::Make, so an oversized text throws before any buffer is made.
    CheckTextLength(bytes);
    return String::Make(static_cast<int>(bytes), [&](char* out) { WriteUtf8Text(out, text); });
}

QByteArray ToUtf8Bytes(QStringView text)
{
    QByteArray out(static_cast<qsizetype>(Utf8Size(text)), Qt::Uninitialized);
    AskForHugePages(out.constData(), static_cast<size_t>(out.size()));
    WriteUtf8Text(out.data(), text);
    return out;
}

}  // namespace Upp

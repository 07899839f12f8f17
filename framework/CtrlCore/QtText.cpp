#include "QtText.h"

#include <algorithm>

namespace Upp {

QString ToQString(const WString& text)
{
    QString out(static_cast<qsizetype>(text.GetLength()) * 2, Qt::Uninitialized);
    QChar* end = out.data();
    for (const char32_t ch : text)
        end = AppendUtf16(end, ch);
    out.truncate(end - out.constData());
    return out;
}

QString ToQString(const String& utf8)
{
    // Decoded a piece at a time: the whole text in UTF-32 would take twice the
    // memory of the result. A piece ends after an ASCII byte, which belongs to
    // no longer sequence; no text has more UTF-16 units than UTF-8 bytes.
    constexpr int kPiece = 1 << 16;
    const char* const text = utf8.Begin();
    const int length = utf8.GetLength();
    QString out(length, Qt::Uninitialized);
    QChar* end = out.data();
    for (int start = 0; start < length;) {
        int stop = std::min(length, start + kPiece);
        while (stop < length && static_cast<unsigned char>(text[stop - 1]) >= 0x80)
            ++stop;
        for (const char32_t ch : FromUtf8(text + start, stop - start))
            end = AppendUtf16(end, ch);
        start = stop;
    }
    out.truncate(end - out.constData());
    return out;
}

void AppendUtf32(std::u32string& out, const QChar* text, qsizetype length)
{
    const size_t start = out.size();
    out.resize(start + static_cast<size_t>(length));
    char32_t* to = out.data() + start;
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t unit = text[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < length && QChar::isLowSurrogate(text[i + 1].unicode())) {
            *to++ = QChar::surrogateToUcs4(unit, text[i + 1].unicode());
            ++i;
        } else {
            *to++ = QChar::isSurrogate(unit) ? char32_t{0xFFFD} : char32_t{unit};
        }
    }
    out.resize(static_cast<size_t>(to - out.data()));
}

WString ToWString(const QString& text)
{
    std::u32string out;
    out.reserve(static_cast<size_t>(text.size()));
    AppendUtf32(out, text.constData(), text.size());
    return WString(std::move(out));
}

String ToUtf8String(const QString& text)
{
    return ToUtf8(ToWString(text));
}

}  // namespace Upp

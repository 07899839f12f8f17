#include "Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "QtText.h"

namespace Upp {

namespace {

// Qt serves "text/plain" to other programs as UTF8_STRING, and as Latin-1 for
// the older forms; this one names its character set outright.
const QString kPlainFormat = QStringLiteral("text/plain");
const QString kUtf8Format = QStringLiteral("text/plain;charset=utf-8");

// The UTF-8 form set by this program, or by another one that names it.
const QMimeData* ClipboardWithUtf8()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasFormat(kUtf8Format) ? data : nullptr;
}

}  // namespace

void ClearClipboard()
{
    QGuiApplication::clipboard()->clear();
}

void AppendClipboardUtf8(const QByteArray& utf8)
{
    auto* data = new QMimeData;
    if (const QMimeData* current = QGuiApplication::clipboard()->mimeData())
        for (const QString& format : current->formats())
            data->setData(format, current->data(format));
    // Bytes rather than a QString: a QString would go out re-encoded, with
    // bytes that are not UTF-8 turned into the characters that stand for them.
    data->setData(kPlainFormat, utf8);
    data->setData(kUtf8Format, utf8);
    QGuiApplication::clipboard()->setMimeData(data);
}

bool ReadClipboardText(QString& text)
{
    if (const QMimeData* data = ClipboardWithUtf8()) {
        // Decoded keeping every byte, so what this program copied comes back whole.
        const QByteArray bytes = data->data(kUtf8Format);
        text = Utf8ToQString(bytes.constData(), bytes.size());
        return true;
    }
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText())
        return false;
    text = data->text();
    return true;
}

String ReadClipboardText()
{
    if (const QMimeData* data = ClipboardWithUtf8()) {
        const QByteArray bytes = data->data(kUtf8Format);
        CheckTextLength(static_cast<size_t>(bytes.size()));
        return String(bytes.constData(), static_cast<int>(bytes.size()));
    }
    return ToUtf8String(QGuiApplication::clipboard()->text());
}

}  // namespace Upp

#include "Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "QtText.h"

namespace Upp {

namespace {
// The 8-bit form, in this platform's character set.
const QString kEightBitFormat = QStringLiteral("text/plain;charset=utf-8");
}  // namespace

void ClearClipboard()
{
    QGuiApplication::clipboard()->clear();
}

void AppendClipboardText(const String& text)
{
    auto* data = new QMimeData;
    if (const QMimeData* current = QGuiApplication::clipboard()->mimeData())
        for (const QString& format : current->formats())
            data->setData(format, current->data(format));
    // Both forms carry the same characters: bytes that are not UTF-8 go as their
    // stand-in code points, so a paste gives them back instead of U+FFFD.
    const QString unicode = ToQString(text);
    data->setText(unicode);
    data->setData(kEightBitFormat, unicode.toUtf8());
    QGuiApplication::clipboard()->setMimeData(data);
}

String ReadClipboardText()
{
    return ToUtf8String(QGuiApplication::clipboard()->text());
}

}  // namespace Upp

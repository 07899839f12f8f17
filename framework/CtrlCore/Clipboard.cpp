#include "Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "QtText.h"

namespace Upp {

namespace {
// The 8-bit form: the bytes as they are, in the system's own character set.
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
    data->setText(ToQString(text));
    data->setData(kEightBitFormat, QByteArray(text.Begin(), text.GetLength()));
    QGuiApplication::clipboard()->setMimeData(data);
}

String ReadClipboardText()
{
    return ToUtf8String(QGuiApplication::clipboard()->text());
}

}  // namespace Upp

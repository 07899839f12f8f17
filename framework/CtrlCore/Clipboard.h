// The system clipboard, as text.
//
// Text goes out as its exact bytes: the stand-in code points that carry bytes
// which are not UTF-8 (see WString.h) never leave the program.
#pragma once

#include <Core/Core.h>

class QByteArray;
class QString;

namespace Upp {

// Empties the clipboard.
void ClearClipboard();
// The clipboard's text in UTF-8; empty when it holds none. Throws TextTooLarge
// when the text would pass what a String holds.
String ReadClipboardText();

// For the framework's widgets, which hold text as UTF-16: adds UTF-8 bytes of
// any length as text, its UTF-8 forms carrying exactly those bytes; and gives
// the clipboard's text as a widget takes it in.
// ReadClipboardText(QString&) gives false, and leaves `text` alone, when the
// clipboard holds no text.
void AppendClipboardUtf8(const QByteArray& utf8);
bool ReadClipboardText(QString& text);

}  // namespace Upp

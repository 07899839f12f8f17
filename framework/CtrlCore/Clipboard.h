// The system clipboard, as text.
#pragma once

#include <Core/Core.h>

namespace Upp {

// Empties the clipboard.
void ClearClipboard();
// Adds `text` (UTF-8) to the clipboard, as Unicode text and as 8-bit text.
void AppendClipboardText(const String& text);
// The clipboard's text in UTF-8; empty when it holds none.
String ReadClipboardText();

}  // namespace Upp

// Modal message boxes in the framework's manner: a warning icon, the title of
// the window they belong to, one "OK" button, and the text as it is given.
#pragma once

#include <CtrlCore/CtrlCore.h>

namespace Upp {

// A warning over the active window (or, with none active, the application's
// visible one). The window is active again when the box goes.
void Exclamation(const String& text);
// A warning over the window that holds `owner`.
void Exclamation(const String& text, const Ctrl& owner);

}  // namespace Upp

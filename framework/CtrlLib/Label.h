// A line of static text.
//
// SetText may run once per line of a long calculation: the text is kept here
// and reaches the screen once, when the event loop next runs, so GetText is
// always current and the widget is not redrawn for every call.
#pragma once

#include <CtrlCore/CtrlCore.h>

namespace Upp {

class Label : public Ctrl {
public:
    Label();

    // "&" marks the access key and is not shown; "&&" shows one "&".
    Label& SetLabel(const char* label);
    // Shows `text` exactly as it is.
    Label& SetText(const String& text);
    const String& GetText() const { return text_; }

private:
    void Show();

    String text_;
    bool update_pending_ = false;
};

}  // namespace Upp

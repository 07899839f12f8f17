// A push button.
//
// WhenPush fires on the press: the left mouse button going down on it, or Space,
// Enter or Return going down while it has the focus (auto-repeat excluded).
// WhenAction fires when the push completes: the mouse released over the button
// or the key released. Pressing, moving off and releasing elsewhere fires
// WhenPush only.
#pragma once

#include <CtrlCore/CtrlCore.h>

namespace Upp {

class Pusher : public Ctrl {
public:
    Pusher();

    // "&" marks the access key; "&&" shows one "&".
    Pusher& SetLabel(const char* label);

    Callback WhenPush;

private:
    class Widget;
};

class Button : public Pusher {};

}  // namespace Upp

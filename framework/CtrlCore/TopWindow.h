// A top-level window with a fixed size and its own modal loop.
//
// Every close request (the title bar's close box, the window manager's close
// command, the session manager's end-of-session query) runs the accept step
// first; a refusal leaves the window open and the loop running.
#pragma once

#include "Ctrl.h"

class QEventLoop;

namespace Upp {

class TopWindow : public Ctrl {
public:
    TopWindow();
    ~TopWindow() override;

    // The title as written, never translated.
    TopWindow& Title(const char* title);
    String GetTitle() const { return title_; }

    // Shows the window and runs its loop until a close is accepted; returns 1.
    int Run(bool appmodal = false);
    bool IsOpen() const;

    // The client size (the position is left to the window manager); the window
    // keeps it, as it cannot be resized.
    void SetRect(const Rect& rect) override;
    void SetMinSize(Size size);

private:
    class Window;

    // A close request: true when the window may close.
    bool AcceptClose();

    String title_;
    QEventLoop* loop_ = nullptr;
};

// Lays `window` out from its layout, sized to the layout.
template <class T>
void CtrlLayout(T& window)
{
    InitLayout(window, window, window, window);
    const Size size = T::GetLayoutSize();
    if constexpr (requires { window.SetMinSize(size); })
        window.SetMinSize(size);
    window.SetRect(Rect(size));
}

template <class T>
void CtrlLayout(T& window, const char* title)
{
    CtrlLayout(window);
    window.Title(title);
}

}  // namespace Upp

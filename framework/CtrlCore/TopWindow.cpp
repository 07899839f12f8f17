/*
 * Wraps a QWidget whose close events and the session manager's commit-data request both go through
 * the window's accept step. Run shows the window and spins a local event loop, which AcceptClose
 * or the destructor stops. loop_ points at that loop only while Run is inside it.
 */
#include "TopWindow.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QSessionManager>
#include <QWidget>

#include "QtText.h"

namespace Upp {

class TopWindow::Window : public QWidget {
public:
    explicit Window(TopWindow& owner) : owner_(owner) {}

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (owner_.AcceptClose())
            event->accept();
        else
            event->ignore();
    }

private:
    TopWindow& owner_;
};

TopWindow::TopWindow() : Ctrl(new Window(*this))
{
    // The widget is the connection's context, so the handler goes with it. A window that is not
    // shown lets the session end; a refusal of the accept step cancels the shutdown.
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, GetQWidget(), [this](QSessionManager& manager) {
        if (!IsOpen())
            return;
        const bool may_interact = manager.allowsInteraction();
        if (!Accept())
            manager.cancel();
        // allowsInteraction() asked for permission to interact with the user; release() hands it
        // back once the accept step is done.
        if (may_interact)
            manager.release();
    });
}

TopWindow::~TopWindow()
{
    if (loop_)
        loop_->exit();
}

TopWindow& TopWindow::Title(const char* title)
{
    title_ = title;
    GetQWidget()->setWindowTitle(ToQString(title_));
    return *this;
}

bool TopWindow::IsOpen() const
{
    return GetQWidget()->isVisible();
}

void TopWindow::SetRect(const Rect& rect)
{
    // Only the size: where the window opens is the window manager's choice.
    QWidget* window = GetQWidget();
    window->resize(rect.Width(), rect.Height());
    // A maximum equal to the size keeps the user from enlarging the window.
    window->setMaximumSize(rect.Width(), rect.Height());
    PlaceChildren();
}

void TopWindow::SetMinSize(Size size)
{
    GetQWidget()->setMinimumSize(size.cx, size.cy);
}

bool TopWindow::AcceptClose()
{
    if (!Accept())
        return false;
    if (loop_)
        loop_->exit();
    return true;
}

int TopWindow::Run(bool appmodal)
{
    QWidget* window = GetQWidget();
    if (appmodal)
        window->setWindowModality(Qt::ApplicationModal);
    window->show();
    window->raise();
    window->activateWindow();
    QEventLoop loop;
    // Cleared after exec returns, so a later close or the destructor never exits a loop that is
    // gone.
    loop_ = &loop;
    loop.exec();
    loop_ = nullptr;
    return 1;
}

}  // namespace Upp

/*
 * A QPushButton subclass turns Qt's pressed signal into WhenPush and its clicked signal into
 * WhenAction. push_fired_ lets WhenPush fire once per press; each mouse press resets it, and so
 * does the first key press of a push key.
 */
#include "Button.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

#include <CtrlCore/QtText.h>

namespace Upp {

class Pusher::Widget : public QPushButton {
public:
    explicit Widget(Pusher& owner) : owner_(owner)
    {
        // Moving off and back on during one press signals `pressed` again; the
        // push happened once.
        connect(this, &QPushButton::pressed, this, [this] {
            if (!push_fired_) {
                push_fired_ = true;
                owner_.WhenPush();
            }
        });
        connect(this, &QPushButton::clicked, this, [this] { owner_.WhenAction(); });
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // Reset before the base call, because the base emits pressed during it.
        push_fired_ = false;
        QPushButton::mousePressEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (IsPushKey(event) && !event->isAutoRepeat())
            push_fired_ = false;
        // Enter and Return reach the base as Space, which the button takes as a press. The
        // original event takes the copy's accepted flag, so a key the button ignores still goes on
        // to the parent.
        if (IsEnter(event)) {
            QKeyEvent space(event->type(), Qt::Key_Space, event->modifiers(), QStringLiteral(" "),
                            event->isAutoRepeat());
            QPushButton::keyPressEvent(&space);
            event->setAccepted(space.isAccepted());
            return;
        }
        QPushButton::keyPressEvent(event);
    }

    void keyReleaseEvent(QKeyEvent* event) override
    {
        // The release is translated too; otherwise a press begun as Space would never complete
        // into clicked.
        if (IsEnter(event)) {
            QKeyEvent space(event->type(), Qt::Key_Space, event->modifiers(), QStringLiteral(" "),
                            event->isAutoRepeat());
            QPushButton::keyReleaseEvent(&space);
            event->setAccepted(space.isAccepted());
            return;
        }
        QPushButton::keyReleaseEvent(event);
    }

private:
    static bool IsEnter(const QKeyEvent* event)
    {
        return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    }
    static bool IsPushKey(const QKeyEvent* event)
    {
        return IsEnter(event) || event->key() == Qt::Key_Space || event->key() == Qt::Key_Select;
    }

    Pusher& owner_;
    bool push_fired_ = false;
};

Pusher::Pusher() : Ctrl(new Widget(*this)) {}

Pusher& Pusher::SetLabel(const char* label)
{
    static_cast<QPushButton*>(GetQWidget())->setText(ToQString(String(label)));
    return *this;
}

}  // namespace Upp

#include "Prompt.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <CtrlCore/QtText.h>

namespace Upp {

namespace {

void ShowWarning(QWidget* window, const String& text)
{
    QMessageBox box(window);
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(window ? window->windowTitle() : QApplication::applicationDisplayName());
    box.setTextFormat(Qt::PlainText);
    box.setText(ToQString(text));
    box.addButton(ToQString(String(t_("OK"))), QMessageBox::AcceptRole);
    box.exec();
    // Not every platform gives the window back its activation when the box goes.
    if (window)
        window->activateWindow();
}

// The active window; when none is active, the last shown window of the
// application, as a box over no window at all would be lost behind it.
QWidget* OwnerWindow()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    QWidget* owner = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && (top->windowType() == Qt::Window || top->windowType() == Qt::Dialog))
            owner = top;
    return owner;
}

}  // namespace

void Exclamation(const String& text)
{
    ShowWarning(OwnerWindow(), text);
}

void Exclamation(const String& text, const Ctrl& owner)
{
    ShowWarning(owner.GetQWidget()->window(), text);
}

}  // namespace Upp

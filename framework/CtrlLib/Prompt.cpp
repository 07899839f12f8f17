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
}

}  // namespace

void Exclamation(const String& text)
{
    ShowWarning(QApplication::activeWindow(), text);
}

void Exclamation(const String& text, const Ctrl& owner)
{
    ShowWarning(owner.GetQWidget()->window(), text);
}

}  // namespace Upp

// One Tavilon window per test, shown and active at a zoom of 1, and the small
// helpers that drive its controls with real input.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "Printers.h"
#include "app/Tavilon.h"

namespace window_test {

using namespace Upp;

inline void ShowAndActivate(QWidget* window)
{
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

// What a label shows once the event loop has run.
inline QString Shown(const Label& label)
{
    QCoreApplication::processEvents();
    return static_cast<QLabel*>(label.GetQWidget())->text();
}

inline QComboBox* Combo(const DropList& list)
{
    return static_cast<QComboBox*>(list.GetQWidget());
}

inline QLineEdit* SpinEdit(const EditIntSpin& spin)
{
    return spin.GetQWidget()->findChild<QLineEdit*>();
}

// Replaces the field's text by typing.
inline void TypeInto(EditIntSpin& spin, const char* text)
{
    SpinEdit(spin)->selectAll();
    QTest::keyClick(spin.GetQWidget(), Qt::Key_Backspace);
    QTest::keyClicks(spin.GetQWidget(), QString::fromUtf8(text));
}

inline bool ClipboardHasText()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

inline String Text(const LineEdit& edit)
{
    return edit.GetData().ToString();
}

// Opens the list and clicks the entry; the popup ignores a release that comes
// too soon after opening, as it would belong to the opening click.
inline void PickWithMouse(DropList& list, int index)
{
    QComboBox* combo = Combo(list);
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QPoint at = view->visualRect(view->model()->index(index, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
}

inline void PickWithEnter(DropList& list, int index)
{
    QComboBox* combo = Combo(list);
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    view->setCurrentIndex(view->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
}

// A message box seen while a close request ran, and what it offered.
struct SeenBox {
    bool shown = false;
    QString title;
    QString text;
    QStringList buttons;
};

// Watches for modal message boxes while alive; dismisses each with its first
// button and notes the last one.
class BoxDismisser {
public:
    BoxDismisser()
    {
        timer_.setInterval(5);
        timer_.callOnTimeout([this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            seen.shown = true;
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.buttons.clear();
            for (QAbstractButton* button : box->buttons())
                seen.buttons << button->text();
            QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
        });
        timer_.start();
    }

    SeenBox seen;

private:
    QTimer timer_;
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Ctrl::SetLayoutZoom(1, 1);
        window_ = std::make_unique<Tavilon>();
        ShowAndActivate(window_->GetQWidget());
    }

    Tavilon& Window() { return *window_; }

private:
    std::unique_ptr<Tavilon> window_;
};

}  // namespace window_test

// The editor widget alone in a window, shown, active and focused, and the
// small helpers that drive it with real input.
#pragma once

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <string>

#include <CtrlLib/TextEditorWidget.h>

namespace text_editor_test {

using Upp::TextEditorWidget;

inline std::string Utf8(const std::u32string& text)
{
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size())).toStdString();
}

inline std::string Utf8(const QString& text)
{
    return text.toStdString();
}

class TextEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        editor_.resize(300, 200);
        editor_.show();
        editor_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor_));
        editor_.setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor_.hasFocus(); }));
    }

    std::string Text() const { return Utf8(editor_.GetText()); }
    QWidget* Keys() { return &editor_; }
    int LineHeight() const { return editor_.fontMetrics().lineSpacing(); }
    // A point in the viewport, `x` pixels into line `line` (of the lines in view).
    QPoint At(int x, int line) const { return QPoint(x, line * LineHeight() + LineHeight() / 2); }

    void Type(const QString& text) { QTest::sendKeyEvent(QTest::Click, Keys(), Qt::Key_unknown, text, {}); }
    // Through the clipboard and the paste key, as a person pastes.
    void Paste(const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(Keys(), Qt::Key_V, Qt::ControlModifier);
    }

    TextEditorWidget editor_;
};

}  // namespace text_editor_test

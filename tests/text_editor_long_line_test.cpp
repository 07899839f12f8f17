// Lines of millions of characters, and widths and heights past an int's range
// of pixels, in the editor widget driven with real key and mouse events.
#include <gtest/gtest.h>
#include <time.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <functional>

#include "TimingBounds.h"
#include "text_editor_fixture.h"

namespace {

using namespace text_editor_test;

// Generous: the view alone takes well under a millisecond; the whole line
// took seconds.
constexpr double kViewSeconds = 0.2 * kSlowdown;

double Seconds(const std::function<void()>& act)
{
    QElapsedTimer timer;
    timer.start();
    act();
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Words and blanks, `length` characters.
QString Words(qsizetype length)
{
    const QString words = QStringLiteral("lorem ipsum dolor sit amet ");
    QString text;
    text.reserve(length);
    while (text.size() < length)
        text += words;
    text.truncate(length);
    return text;
}

class FlashTime {
public:
    explicit FlashTime(int milliseconds) : saved_(QApplication::cursorFlashTime())
    {
        QApplication::setCursorFlashTime(milliseconds);
    }
    ~FlashTime() { QApplication::setCursorFlashTime(saved_); }

private:
    int saved_;
};

class LongLineTest : public TextEditorTest {
protected:
    QWidget* View() { return editor_.viewport(); }
    // What an input method asks of the editor.
    QVariant Query(Qt::InputMethodQuery query) const
    {
        return static_cast<const QWidget&>(editor_).inputMethodQuery(query);
    }
    int CellWidth() const { return editor_.fontMetrics().horizontalAdvance(QLatin1Char(' ')); }
    // The caret's left edge in the viewport, as the input method is told.
    int CaretX() const { return Query(Qt::ImCursorRectangle).toRect().x() - editor_.viewport()->x(); }
    QColor Pixel(int x, int line) { return View()->grab().toImage().pixelColor(x, line * LineHeight() + 1); }
};

TEST_F(LongLineTest, PaintingBlinkingScrollingAndMovingCostOnlyTheView)
{
    constexpr int kLength = 5000000;
    const QString line = Words(kLength);
    Paste(line);
    ASSERT_EQ(editor_.GetCaret(), kLength);
    QScrollBar* horizontal = editor_.horizontalScrollBar();

    struct Step {
        const char* name;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"repaint", [&] { View()->repaint(); }},
        {"Home", [&] { QTest::keyClick(Keys(), Qt::Key_Home); }},
        {"End", [&] { QTest::keyClick(Keys(), Qt::Key_End); }},
        {"scroll to the middle", [&] { horizontal->setValue(horizontal->maximum() / 2); }},
        {"click", [&] { QTest::mouseClick(View(), Qt::LeftButton, {}, At(100, 0)); }},
        {"shift click", [&] { QTest::mouseClick(View(), Qt::LeftButton, Qt::ShiftModifier, At(200, 0)); }},
        {"word right", [&] { QTest::keyClick(Keys(), Qt::Key_Right, Qt::ControlModifier); }},
        {"double click", [&] { QTest::mouseDClick(View(), Qt::LeftButton, {}, At(150, 0)); }},
        {"Down and Up",
         [&] {
             QTest::keyClick(Keys(), Qt::Key_Down);
             QTest::keyClick(Keys(), Qt::Key_Up);
         }},
        {"type and take back",
         [&] {
             QTest::keyClicks(Keys(), "#");
             QTest::keyClick(Keys(), Qt::Key_Backspace);
         }},
        {"input method query", [&] { Query(Qt::ImSurroundingText); }},
    };
    for (const Step& step : steps) {
        const double seconds = Seconds([&] {
            step.act();
            View()->repaint();
        });
        EXPECT_LT(seconds, kViewSeconds) << step.name;
    }
    EXPECT_LE(Query(Qt::ImSurroundingText).toString().size(), 2 * 1024 + 2);

    // The caret blinks without the line's length weighing on each blink.
    FlashTime quick(40);
    QTest::keyClick(Keys(), Qt::Key_End);
    int paints = 0;
    struct PaintCounter : QObject {
        int* paints;
        bool eventFilter(QObject*, QEvent* event) override
        {
            *paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    counter.paints = &paints;
    View()->installEventFilter(&counter);
    const double cpu_before = ThreadCpuSeconds();
    QTest::qWait(400);
    const double cpu = ThreadCpuSeconds() - cpu_before;
    View()->removeEventFilter(&counter);
    EXPECT_GE(paints, 4);
    EXPECT_LT(cpu, 0.2);

    EXPECT_TRUE(editor_.GetLine(0) == line);
}

TEST_F(LongLineTest, ClicksSelectionAndCaretLandInTheCellsOfTheCharacters)
{
    // Cells: the prefix fills a whole number of tab stops, so "a" starts one;
    // the tab then runs from its third cell to the next stop.
    constexpr int kPrefix = 3000000;
    QString line(kPrefix, Qt::Uninitialized);
    for (int i = 0; i < kPrefix; ++i)
        line[i] = QLatin1Char(static_cast<char>('0' + i % 10));
    line += QStringLiteral("ab\tcd");
    Paste(line);
    ASSERT_EQ(editor_.GetCaret(), kPrefix + 5);

    const int width = CellWidth();
    const int end_x = CaretX();
    ASSERT_GT(end_x, 0);
    ASSERT_LT(end_x, View()->width());
    EXPECT_LT(Pixel(end_x, 0).lightness(), 128) << "no caret where the input method is told it is";

    // Where a click lands, in cells from the line's end, and the column it gives.
    struct Click {
        double cells;
        int column;
    };
    const Click clicks[] = {
        {-0.25, kPrefix + 5},   // the right half of "d": after it
        {-0.75, kPrefix + 4},   // its left half: before it
        {-1.75, kPrefix + 3},   // "c"
        {-4.5, kPrefix + 3},    // the right part of the tab's six cells
        {-7.25, kPrefix + 2},   // their left part
        {-8.75, kPrefix + 1},   // "b"
        {-10.25, kPrefix},      // the right half of the prefix's last digit
        {-10.75, kPrefix - 1},  // its left half
    };
    for (const Click& click : clicks) {
        QTest::mouseClick(View(), Qt::LeftButton, {}, At(end_x + qRound(click.cells * width), 0));
        EXPECT_EQ(editor_.GetCaret(), click.column) << click.cells;
    }

    // The tab and "cd" selected: the highlight covers their cells and no other.
    QTest::mouseClick(View(), Qt::LeftButton, {}, At(end_x - qRound(7.25 * width), 0));
    QTest::mouseClick(View(), Qt::LeftButton, Qt::ShiftModifier, At(end_x - width / 4, 0));
    EXPECT_EQ(editor_.GetSelectionStart(), kPrefix + 2);
    EXPECT_EQ(editor_.GetSelectionEnd(), kPrefix + 5);
    EXPECT_TRUE(editor_.GetSelectedText() == QStringLiteral("\tcd"));
    const QColor highlight = editor_.palette().color(QPalette::Highlight);
    const QColor base = editor_.palette().color(QPalette::Base);
    EXPECT_EQ(Pixel(end_x - 5 * width, 0), highlight);       // inside the tab
    EXPECT_EQ(Pixel(end_x - 8 * width - 1, 0), base);        // the right edge of "b"
    EXPECT_EQ(Pixel(end_x - qRound(8.5 * width), 0), base);  // inside "b"

    // Typing replaces exactly the selection; the text stays exact around it.
    QTest::keyClicks(Keys(), "#");
    EXPECT_TRUE(editor_.GetLine(0) == line.left(kPrefix + 2) + QStringLiteral("#"));
    EXPECT_EQ(editor_.GetCaret(), kPrefix + 3);
    const QString around = Query(Qt::ImSurroundingText).toString();
    const int caret_in_it = Query(Qt::ImCursorPosition).toInt();
    EXPECT_TRUE(around.left(caret_in_it).endsWith(QStringLiteral("789ab#"))) << around.right(10).toStdString();
}

TEST_F(LongLineTest, WidthsAndHeightsPastAnIntsRangeOfPixelsScrollAndPaint)
{
    // A huge font takes two million tabs past 2^32 pixels of width, and
    // 700,000 lines past 2^31 pixels of height.
    QFont huge = editor_.font();
    huge.setPixelSize(3000);
    editor_.setFont(huge);
    ASSERT_GT(int64_t{2000000} * 8 * CellWidth(), int64_t{1} << 32);
    ASSERT_GT(int64_t{700000} * LineHeight(), int64_t{1} << 31);

    Paste(QString(2000000, QLatin1Char('\t')));
    QScrollBar* horizontal = editor_.horizontalScrollBar();
    EXPECT_EQ(horizontal->value(), horizontal->maximum());
    View()->repaint();
    const int end_x = CaretX();
    EXPECT_GE(end_x, 0);
    EXPECT_LT(end_x, View()->width());
    QTest::keyClick(Keys(), Qt::Key_Home);
    EXPECT_EQ(horizontal->value(), 0);
    QTest::keyClick(Keys(), Qt::Key_End);
    EXPECT_EQ(horizontal->value(), horizontal->maximum());
    EXPECT_EQ(CaretX(), end_x);
    // Dragging the scroll bar halfway shows the middle of the line.
    horizontal->setValue(horizontal->maximum() / 2);
    QTest::mouseClick(View(), Qt::LeftButton, {}, At(View()->width() / 2, 0));
    EXPECT_NEAR(editor_.GetCaret(), 1000000, 1000);

    editor_.SetText(QString(700000, QLatin1Char('\n')) + QStringLiteral("last"));
    FlashTime quick(20);
    QTest::keyClick(Keys(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(editor_.GetCaret(), 700004);
    QScrollBar* vertical = editor_.verticalScrollBar();
    vertical->setValue(0);  // the caret's line far below the view
    QTest::qWait(50);       // blinks there
    Query(Qt::ImCursorRectangle);
    QTest::keyClick(Keys(), Qt::Key_Home, Qt::ControlModifier);
    vertical->setValue(vertical->maximum());  // and far above it
    QTest::qWait(50);
    View()->repaint();
    EXPECT_EQ(editor_.GetCaret(), 0);
}

}  // namespace

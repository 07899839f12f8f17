// The framework's controls on their own, in a plain window.
#include <QElapsedTimer>
#include <QStyleOptionSpinBox>
#include <chrono>

#include "TimingBounds.h"
#include "window_fixture.h"

namespace window_test {
namespace {

// Each test puts one control in host_, a 400 by 300 window, with a one-to-one layout zoom so the Z
// positions below are not scaled.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Ctrl::SetLayoutZoom(1, 1);
        host_.SetRect(Rect(Size(400, 300)));
    }

    // Adds the control, gives it the focus and shows the window.
    template <class C>
    C& Put(C& ctrl)
    {
        host_.Add(ctrl.LeftPosZ(10, 120).TopPosZ(10, 60));
        ShowAndActivate(host_.GetQWidget());
        ctrl.SetFocus();
        // Focus arrives through the event loop, so the test waits for it instead of checking at
        // once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return ctrl.HasFocus(); }));
        return ctrl;
    }

    TopWindow host_;
};

// --- Button -----------------------------------------------------------------

struct Counted {
    // Calls of WhenPush and WhenAction, compared before and after each event.
    int pushes = 0;
    int actions = 0;
};

// The callbacks hold a reference to counted, so counted must still exist whenever the button fires
// them.
Counted& Watch(Button& button, Counted& counted)
{
    button.WhenPush = [&] { ++counted.pushes; };
    button.WhenAction = [&] { ++counted.actions; };
    return counted;
}

TEST_F(ControlsTest, ButtonPushesOnThePressAndActsOnTheRelease)
{
    Button button;
    Put(button).SetLabel("&Go");
    QWidget* native = button.GetQWidget();
    const QPoint inside = native->rect().center();
    const QPoint outside(native->width() + 50, native->height() + 50);
    Counted c;
    Watch(button, c);

    QTest::mousePress(native, Qt::LeftButton, {}, inside);
    EXPECT_EQ(c.pushes, 1);
    EXPECT_EQ(c.actions, 0);
    // The press pushed; only the release inside the button acts.
    QTest::mouseRelease(native, Qt::LeftButton, {}, inside);
    EXPECT_EQ(c.actions, 1);

    // Off and on again during one press is still one push.
    QTest::mousePress(native, Qt::LeftButton, {}, inside);
    // The move out, back in and out again comes after the push, so it adds no push, and the
    // release outside gives no action.
    QTest::mouseMove(native, outside);
    QTest::mouseMove(native, inside);
    QTest::mouseMove(native, outside);
    QTest::mouseRelease(native, Qt::LeftButton, {}, outside);
    EXPECT_EQ(c.pushes, 2);
    EXPECT_EQ(c.actions, 1);

    // A right click does not push.
    QTest::mousePress(native, Qt::RightButton, {}, inside);
    QTest::mouseRelease(native, Qt::RightButton, {}, inside);
    EXPECT_EQ(c.pushes, 2);

    // Space, Return and Enter each push on the key press and act on the release, as the left mouse
    // button does.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        const Counted before = c;
        QTest::keyPress(native, key);
        EXPECT_EQ(c.pushes, before.pushes + 1) << key;
        EXPECT_EQ(c.actions, before.actions) << key;
        // An auto-repeat press (last argument true) must not push again; its text is what the key
        // would type.
        QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? " " : "\r", true);
        QApplication::sendEvent(native, &repeat);
        EXPECT_EQ(c.pushes, before.pushes + 1) << key;
        QTest::keyRelease(native, key);
        EXPECT_EQ(c.actions, before.actions + 1) << key;
    }
    // The native button keeps the & as given, while the Label below shows its text without it.
    EXPECT_EQ(static_cast<QPushButton*>(native)->text(), "&Go");
}

// --- Label ------------------------------------------------------------------

TEST_F(ControlsTest, LabelReadsAccessKeysOnlyInSetLabel)
{
    struct Case {
        const char* label;
        const char* shown;
    };
    // && is one literal ampersand, a & before a letter is dropped, and a trailing & is dropped:
    // a&&&b gives a, then & from &&, then b.
    const Case cases[] = {{"&Copy", "Copy"}, {"Fish && Chips", "Fish & Chips"}, {"a&&&b", "a&b"}, {"end&", "end"}};
    Label label;
    Put(label);
    for (const Case& c : cases) {
        label.SetLabel(c.label);
        EXPECT_EQ(label.GetText(), c.shown);
        EXPECT_EQ(Shown(label), c.shown);
    }
    // SetText reads no access keys, and the tags and tab are shown literally.
    label.SetText("a&b <b>x</b>\tc");
    EXPECT_EQ(Shown(label), "a&b <b>x</b>\tc");
}

TEST_F(ControlsTest, LabelShowsOnlyTheLastOfManyTexts)
{
    Label label;
    Put(label).SetText("before");
    EXPECT_EQ(Shown(label), "before");
    const auto start = std::chrono::steady_clock::now();
    // GetText follows every SetText at once, while the native label gets only the last text,
    // later.
    for (int i = 1; i <= 1000000; ++i)
        label.SetText(String("Results: ") + FormatInteger(i) + " calculations.");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(label.GetText(), "Results: 1000000 calculations.");
    EXPECT_EQ(static_cast<QLabel*>(label.GetQWidget())->text(), "before");  // not yet on screen
    EXPECT_EQ(Shown(label), "Results: 1000000 calculations.");
    // The whole loop gets two seconds, scaled by kSlowdown; the time is also kept as a test
    // property.
    EXPECT_LT(seconds, 2.0 * kSlowdown);
    RecordProperty("million_settext_seconds", std::to_string(seconds));
}

// --- LineEdit ---------------------------------------------------------------

TEST_F(ControlsTest, LineEditKeepsTabsAndPrintableTextAndDropsOtherControls)
{
    LineEdit edit;
    QWidget* native = Put(edit).GetQWidget();

    // Set: tab, blank and up kept (DEL and no-break space too), line feeds break lines.
    edit.SetData(
        String("a\x01\x1f b\r\n\tc\x7f\xC2\xA0"
               "d\x0b\x0c\x1b\n"));
    // SOH, US, VT, FF and ESC are dropped, and the lone \n and the \r\n each end one line.
    EXPECT_EQ(Text(edit),
              "a b\r\n\tc\x7f\xC2\xA0"
              "d\r\n");

    // Typed: one key's text may hold several characters.
    edit.Clear();
    QTest::keyClicks(native, "x\ty");
    // The BEL and the carriage return in this key's text are dropped, so the key adds only ab.
    QTest::sendKeyEvent(QTest::Click, native, Qt::Key_A, QString::fromUtf8("a\x07\rb"), {});
    QTest::keyClick(native, Qt::Key_Return);
    // Return with Shift breaks a line just as plain Return does.
    QTest::keyClick(native, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(native, "z");
    // A line feed inside key text does break a line and STX is dropped, so the key adds \r\n1\r\n.
    QTest::sendKeyEvent(QTest::Click, native, Qt::Key_unknown, QString::fromUtf8("\n1\x02\n"), {});
    EXPECT_EQ(Text(edit), "x\tyab\r\n\r\nz\r\n1\r\n");

    // Pasted.
    edit.Clear();
    QGuiApplication::clipboard()->setText(QString::fromUtf8("p\x01q\r\nr\ts\x0b\r"));
    QTest::keyClick(native, Qt::Key_V, Qt::ControlModifier);
    // SOH and VT are dropped, \r\n breaks one line, and the trailing lone \r adds nothing.
    EXPECT_EQ(Text(edit), "pq\r\nr\ts");
}

TEST_F(ControlsTest, LineEditGivesBackTheBytesItWasGiven)
{
    LineEdit edit;
    Put(edit);
    const String text("caf\xC3\xA9 \xFF\xFE raw\n\xF0\x9F\x98\x80 \xE2\x80\xAF\n\n");
    edit.SetData(text);
    // The FF and FE bytes come back unchanged next to valid multibyte characters, and every \n,
    // the last one too, comes back as \r\n.
    EXPECT_EQ(Text(edit), "caf\xC3\xA9 \xFF\xFE raw\r\n\xF0\x9F\x98\x80 \xE2\x80\xAF\r\n\r\n");
    // A WString that is set comes back as a WString Value, no-break space included.
    edit.SetData(WString(U"w\u00A0x"));
    EXPECT_EQ(edit.GetData(), Value(WString(U"w\u00A0x")));
    edit.SetData(Value());
    EXPECT_EQ(Text(edit), "");
}

TEST_F(ControlsTest, LineEditCopiesTheSelectionOnly)
{
    LineEdit edit;
    Put(edit).SetData(String("one\ntwo\xFF"));
    QGuiApplication::clipboard()->setText("earlier");
    EXPECT_FALSE(edit.IsSelection());
    // Copy with no selection leaves no text on the clipboard, not even the earlier text.
    edit.Copy();
    EXPECT_FALSE(ClipboardHasText());
    edit.SelectAll();
    edit.Copy();
    // The copied text breaks lines with \n, not the \r\n that Text returns, and keeps the FF byte.
    EXPECT_EQ(ReadClipboardText(), "one\ntwo\xFF");
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data("text/plain;charset=utf-8"), QByteArray("one\ntwo\xFF"));
    // Other programs read the byte as what it is, never as the stand-in character.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("one\ntwo") + QChar(QChar::ReplacementCharacter));
}

TEST_F(ControlsTest, LineEditHandlesAMillionLinesQuickly)
{
    LineEdit edit;
    Put(edit);
    String text;
    String expected;
    // A line is at most 20 bytes (word, six digits, a tab and some more) plus one break byte,
    // hence 21 million; with \r\n breaks, 22 million.
    text.Reserve(21000000);
    expected.Reserve(22000000);
    for (int i = 0; i < 1000000; ++i) {
        const String line = String("word") + FormatInteger(i) + "\tsome more";
        // Breaks go only between lines: \n in the input, \r\n in the expected text, as Text
        // returns it.
        if (i) {
            text.Cat('\n');
            expected.Cat("\r\n");
        }
        text.Cat(line);
        expected.Cat(line);
    }
    QElapsedTimer timer;
    timer.start();
    edit.SetData(text);
    const qint64 set_ms = timer.restart();
    const Value data = edit.GetData();
    const qint64 get_ms = timer.elapsed();
    // Lengths are compared first, so a mismatch reports two numbers; the full comparison uses
    // EXPECT_TRUE so it never prints two 20-megabyte strings.
    EXPECT_EQ(data.ToString().GetLength(), expected.GetLength());
    EXPECT_TRUE(data.ToString() == expected);
    RecordProperty("set_ms", std::to_string(set_ms));
    RecordProperty("get_ms", std::to_string(get_ms));
    std::cout << "1,000,000 lines, " << text.GetLength() << " bytes: SetData " << set_ms << " ms, GetData " << get_ms
              << " ms\n";
    // Generous bounds, for checked builds too: they catch work that grows
    // faster than the text.
    EXPECT_LT(set_ms, 20000);
    EXPECT_LT(get_ms, 5000);
}

TEST_F(ControlsTest, LineEditConvertsFiftyMillionCharactersInLinearTime)
{
    // Lines of 80 characters, so that only the conversions are timed and not
    // the layout of a long line; characters outside ASCII and bytes that are
    // not UTF-8 at both ends, each way through the editor and to the clipboard.
    constexpr int kLength = 50'000'000;
    String text = String::Make(kLength, [](char* out) {
        for (int i = 0; i < kLength; ++i)
            out[i] = i % 81 == 80 ? '\n' : static_cast<char>('a' + i % 26);
    });
    // A two-byte character, a lone FF byte and a four-byte character, 7 bytes, placed at both ends
    // of the text.
    const String odd("\xC3\xA9\xFF\xF0\x9F\x98\x80");
    text = odd + text + odd;
    LineEdit edit;
    Put(edit);

    QElapsedTimer timer;
    timer.start();
    edit.SetData(text);
    const qint64 set_ms = timer.restart();
    const Value data = edit.GetData();
    const qint64 get_ms = timer.restart();
    const String back = data.ToString();
    const qint64 to_string_ms = timer.restart();
    edit.SelectAll();
    edit.Copy();
    const qint64 copy_ms = timer.elapsed();

    const QByteArray copied = QGuiApplication::clipboard()->mimeData()->data("text/plain;charset=utf-8");
    // The utf-8 clipboard form must hold exactly the bytes that were set, since Copy writes \n
    // breaks.
    EXPECT_TRUE(copied == QByteArray(text.Begin(), text.GetLength()));
    const Vector<String> lines = Split(back, "\r\n", false);
    // The text holds 50,000,000 / 81 = 617283 line feeds, so 617284 lines.
    EXPECT_EQ(lines.GetCount(), kLength / 81 + 1);
    // The first line is the 7 leading bytes, then 80 letters: a to z three times, then ab.
    EXPECT_TRUE(lines[0] == odd + "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzab");
    EXPECT_TRUE(lines.Top().Right(7) == odd);
    std::cout << text.GetLength() << " bytes in " << lines.GetCount() << " lines: SetData " << set_ms << " ms, GetData "
              << get_ms << " ms, to String " << to_string_ms << " ms, Copy " << copy_ms << " ms\n";
    // Each of the four steps gets 3 seconds, scaled by kSlowdown.
    for (const qint64 ms : {set_ms, get_ms, to_string_ms, copy_ms})
        EXPECT_LT(ms, 3000 * kSlowdown);
}

// --- EditIntSpin ------------------------------------------------------------

TEST_F(ControlsTest, EditIntSpinTakesDigitsOnlyAndReadsTheRange)
{
    EditIntSpin spin;
    Put(spin).Min(4).Max(8);
    struct Case {
        const char* typed;
        const char* shown;
        int data;  // INT_NULL: the null integer
    };
    // With a range of 4 to 8, a number outside the range or too large for an int is shown as typed
    // but reads as null; letters and minus are dropped as they are typed, so 4a-5 x shows 45,
    // which is out of range, and -6 reads 6.
    const Case cases[] = {
        {"4", "4", 4},        {"8", "8", 8},
        {"0005", "0005", 5},  {"", "", INT_NULL},
        {"9", "9", INT_NULL}, {"3", "3", INT_NULL},
        {"0", "0", INT_NULL}, {"4a-5 x", "45", INT_NULL},
        {"-6", "6", 6},       {"99999999999999999999", "99999999999999999999", INT_NULL},
    };
    for (const Case& c : cases) {
        TypeInto(spin, c.typed);
        EXPECT_EQ(SpinEdit(spin)->text(), c.shown) << c.typed;
        EXPECT_EQ(static_cast<int>(spin.GetData()), c.data) << c.typed;
        EXPECT_EQ(IsNull(spin.GetData()), c.data == INT_NULL) << c.typed;
    }

    TypeInto(spin, "5");
    QGuiApplication::clipboard()->setText("7x");
    // A paste that holds a non-digit is refused whole; 7 alone is added after the 5.
    QTest::keyClick(spin.GetQWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(SpinEdit(spin)->text(), "5");
    QGuiApplication::clipboard()->setText("7");
    QTest::keyClick(spin.GetQWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(SpinEdit(spin)->text(), "57");

    // SetData writes the number as text, and a void Value clears it.
    spin.SetData(6);
    EXPECT_EQ(SpinEdit(spin)->text(), "6");
    EXPECT_EQ(spin.GetData(), Value(6));
    spin.SetData(Value());
    EXPECT_EQ(SpinEdit(spin)->text(), "");
}

TEST_F(ControlsTest, EditIntSpinStepsByOneWithinTheRange)
{
    EditIntSpin spin;
    Put(spin).Min(4).Max(8);
    struct Case {
        const char* start;
        Qt::Key key;
        const char* after;
    };
    // Keys step by one and stop at the range ends; from empty both keys go to the minimum, from
    // above the range Down gives the maximum, and from below it Up gives the minimum.
    const Case cases[] = {
        {"5", Qt::Key_Up, "6"}, {"5", Qt::Key_Down, "4"}, {"8", Qt::Key_Up, "8"},   {"4", Qt::Key_Down, "4"},
        {"", Qt::Key_Up, "4"},  {"", Qt::Key_Down, "4"},  {"9", Qt::Key_Down, "8"}, {"0", Qt::Key_Up, "4"},
    };
    for (const Case& c : cases) {
        TypeInto(spin, c.start);
        QTest::keyClick(spin.GetQWidget(), c.key);
        EXPECT_EQ(SpinEdit(spin)->text(), c.after) << c.start << " " << c.key;
    }

    // The spin buttons.
    auto* box = static_cast<QAbstractSpinBox*>(spin.GetQWidget());
    // The style reports where the up and down arrows lie, so the clicks land on them whatever the
    // style.
    QStyleOptionSpinBox option;
    option.initFrom(box);
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame;
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    option.frame = true;
    const QRect up = box->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, box);
    const QRect down = box->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, box);
    TypeInto(spin, "6");
    QTest::mouseClick(box, Qt::LeftButton, {}, up.center());
    EXPECT_EQ(SpinEdit(spin)->text(), "7");
    // Two clicks down from 7 give 5.
    QTest::mouseClick(box, Qt::LeftButton, {}, down.center());
    QTest::mouseClick(box, Qt::LeftButton, {}, down.center());
    EXPECT_EQ(SpinEdit(spin)->text(), "5");
}

TEST_F(ControlsTest, EditIntSpinAcceptsEmptyOrInRangeOnly)
{
    EditIntSpin spin;
    Put(spin).Min(2).Max(30);
    // The range error box takes this window's title.
    host_.Title("Host");
    for (const char* text : {"", "2", "30"}) {
        TypeInto(spin, text);
        BoxDismisser dismisser;
        // Empty text and both bounds pass without a box.
        EXPECT_TRUE(spin.Accept()) << text;
        EXPECT_FALSE(dismisser.seen.shown) << text;
    }
    TypeInto(spin, "31");
    BoxDismisser dismisser;
    // Accepting the window checks the spin, which shows the error box; the BoxDismisser closes the
    // box and records what it showed.
    EXPECT_FALSE(host_.Accept());
    EXPECT_EQ(dismisser.seen.text, "Number must be between 2 and 30.");
    EXPECT_EQ(dismisser.seen.title, "Host");
}

// --- DropList ---------------------------------------------------------------

TEST_F(ControlsTest, DropListSelectsByKey)
{
    DropList list;
    Put(list);
    int fired = 0;
    list.WhenAction = [&] { ++fired; };
    // Keys may be an int, a String or a WString; the values are the display text.
    list.Add(1, "one").Add("two", "zwei").Add(WString(U"dr\u00EF"), "three");
    // At first nothing is chosen: index -1 and void data.
    EXPECT_EQ(list.GetIndex(), -1);
    EXPECT_TRUE(list.GetData().IsVoid());
    list.SetData("two");
    EXPECT_EQ(list.GetIndex(), 1);
    EXPECT_EQ(Combo(list)->currentText(), "zwei");
    // The int key 1 picks the first entry.
    list.SetData(1);
    EXPECT_EQ(list.GetData(), Value(1));
    // An unknown key or an index out of range leaves nothing chosen, rather than keeping the last
    // choice.
    list.SetData("missing");
    EXPECT_EQ(list.GetIndex(), -1);
    list.SetIndex(7);
    EXPECT_EQ(list.GetIndex(), -1);
    // GetKey and GetValue give void for an index out of range.
    EXPECT_TRUE(list.GetKey(3).IsVoid());
    EXPECT_TRUE(list.GetValue(-1).IsVoid());
    EXPECT_EQ(list.GetValue(2), Value("three"));
    // None of these changes made in code fires WhenAction.
    EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace window_test

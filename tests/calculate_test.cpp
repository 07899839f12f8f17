// "Calculate" through the real window: the input list is cut into lines,
// every line coded, and the result list and its label written, on a
// completed click only; a result too large to hold changes nothing and says so.
#include <Core/TextLimitForTests.h>

#include "window_fixture.h"

namespace window_test {
namespace {

class CalculateTest : public WindowTest {
protected:
    // Sets the input list, picks the choices through their keys and clicks "Calculate".
    void Run(const char* input, const char* algorithm_key, const char* separator_key, const Value& length)
    {
        Tavilon& w = Window();
        w.inputlist.SetData(String(input));
        SelectKey(w.algorithm, algorithm_key);
        SelectKey(w.separatorlist, separator_key);
        w.codelenlist.SetData(length);
        Click();
    }

    void Click() { QTest::mouseClick(Window().computebutton.GetQWidget(), Qt::LeftButton); }

    static void SelectKey(DropList& list, const char* key)
    {
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.GetKey(i) == key)
                list.SetIndex(i);
        ASSERT_EQ(list.GetData(), key);
    }

    // The result editor's text; its lines come back joined by "\r\n".
    String Result() { return Text(Window().outputlist); }
    String Label() { return Window().outputlabel.GetText(); }
};

struct RunCase {
    const char* name;
    const char* input;
    const char* algorithm;
    const char* separator;
    int length;  // INT_NULL: the field is empty
    const char* result;
    const char* label;
};

TEST_F(CalculateTest, CodesEveryLineAsEntered)
{
    const RunCase cases[] = {
        {"soundex comma", "robert\r\nRubin", "soundex", ",", 4, "R163,robert\r\nR150,Rubin\r\n",
         "Results: 2 calculations."},
        {"metaphone comma", "robert\r\nRubin", "metaphone", ",", 6, "RBRT,robert\r\nRBN,Rubin\r\n",
         "Results: 2 calculations."},
        {"one line, no singular", "robert", "soundex", ",", 4, "R163,robert\r\n", "Results: 1 calculations."},
        {"line break after the last word", "robert\r\n", "soundex", ",", 4, "R163,robert\r\n",
         "Results: 1 calculations."},
        {"soundex codes an empty line before the last", "robert\r\n\r\nRubin", "soundex", ",", 4,
         "R163,robert\r\n?,\r\nR150,Rubin\r\n", "Results: 3 calculations."},
        {"metaphone skips an empty line", "robert\r\n\r\nRubin", "metaphone", ",", 6, "RBRT,robert\r\nRBN,Rubin\r\n",
         "Results: 2 calculations."},
        {"two line breaks after the last word", "robert\r\n\r\n", "soundex", ",", 4, "R163,robert\r\n?,\r\n",
         "Results: 2 calculations."},
        {"line breaks only", "\r\n\r\n\r\n", "soundex", "-", 4, "?-\r\n?-\r\n?-\r\n", "Results: 3 calculations."},
        {"blanks and tabs only", " \t \r\nrobert", "soundex", ",", 4, "?, \t \r\nR163,robert\r\n",
         "Results: 2 calculations."},
        {"blanks around a word stay in the line", "  robert ", "soundex", "\t", 4, "R163\t  robert \r\n",
         "Results: 1 calculations."},
        {"blank inside a line", "ice cream", "soundex", "/", 4, "I226/ice cream\r\n", "Results: 1 calculations."},
        {"dash writes the character", "Rubin", "soundex", "-", 8, "R1500000-Rubin\r\n", "Results: 1 calculations."},
        {"soundex, empty length: only blank lines", "robert\r\n\r\nRubin", "soundex", ";", INT_NULL, "?;\r\n",
         "Results: 1 calculations."},
        {"metaphone, empty length: only one-byte lines", " a \r\nrobert", "metaphone", ":", INT_NULL, "A: a \r\n",
         "Results: 1 calculations."},
        {"code bytes go out as encoded", "été", "soundex", ",", 4,
         "\xC3"
         "300,été\r\n",
         "Results: 1 calculations."},
    };
    for (const RunCase& c : cases) {
        Run(c.input, c.algorithm, c.separator, c.length == INT_NULL ? Value() : Value(c.length));
        EXPECT_EQ(Result(), c.result) << c.name;
        EXPECT_EQ(Label(), c.label) << c.name;
        EXPECT_EQ(Shown(Window().outputlabel), QString::fromUtf8(c.label)) << c.name;
    }
}

TEST_F(CalculateTest, OutOfRangeLengthCodesLikeAnEmptyField)
{
    Tavilon& w = Window();
    w.inputlist.SetData(String("robert\r\n \r\nx"));
    SelectKey(w.algorithm, "soundex");
    TypeInto(w.codelenlist, "9");
    Click();
    EXPECT_EQ(Result(), "?\t \r\n");
    SelectKey(w.algorithm, "metaphone");
    TypeInto(w.codelenlist, "3");
    Click();
    EXPECT_EQ(Result(), "X\tx\r\n");
    EXPECT_EQ(Label(), "Results: 1 calculations.");
}

TEST_F(CalculateTest, TypedInputIsCodedLineByLine)
{
    Tavilon& w = Window();
    w.inputlist.SetFocus();
    QTest::keyClicks(QApplication::focusWidget(), "Lloyd");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "Pfister");
    Click();
    EXPECT_EQ(Result(), "L430\tLloyd\r\nP123\tPfister\r\n");
}

TEST_F(CalculateTest, EveryRunStartsAfresh)
{
    Run("robert\r\nRubin", "soundex", ",", 4);
    const String first = Result();
    Click();
    EXPECT_EQ(Result(), first);
    EXPECT_EQ(Label(), "Results: 2 calculations.");

    // A run that writes nothing empties the result list and leaves the label alone.
    Run("\r\n \r\n", "metaphone", ",", 6);
    EXPECT_EQ(Result(), "");
    EXPECT_EQ(Label(), "Results: 2 calculations.");

    Window().inputlist.Clear();
    Click();
    EXPECT_EQ(Result(), "");
    EXPECT_EQ(Label(), "Results: 2 calculations.");
    EXPECT_EQ(Text(Window().inputlist), "") << "the input list is never changed by a run";
}

TEST_F(CalculateTest, RunsOnlyOnACompletedClick)
{
    Tavilon& w = Window();
    w.inputlist.SetData(String("robert"));
    QWidget* button = w.computebutton.GetQWidget();

    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_EQ(Result(), "") << "the press alone starts no run";
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-20, -20));
    EXPECT_EQ(Result(), "") << "a release away from the button starts none";

    button->setFocus();
    QTest::keyPress(button, Qt::Key_Space);
    EXPECT_EQ(Result(), "");
    QTest::keyRelease(button, Qt::Key_Space);
    EXPECT_EQ(Result(), "R163\trobert\r\n");
}

// The icon of the modal message box, noted on every pass of the event loop,
// so it is seen before a BoxDismisser clicks the box away.
class BoxIconWatcher {
public:
    BoxIconWatcher()
    {
        timer_.setInterval(0);
        timer_.callOnTimeout([this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                icon = box->icon();
        });
        timer_.start();
    }

    QMessageBox::Icon icon = QMessageBox::NoIcon;

private:
    QTimer timer_;
};

TEST_F(CalculateTest, AResultTooLargeToHoldChangesNothingAndSaysSo)
{
    Tavilon& w = Window();
    Run("robert\r\nRubin", "soundex", "\t", 4);
    const String earlier_result = Result();
    ASSERT_EQ(earlier_result, "R163\trobert\r\nR150\tRubin\r\n");
    ASSERT_EQ(Label(), "Results: 2 calculations.");

    // Ten lines of input (78 bytes) fit under the lowered limit; their result
    // (129 bytes) does not, and passes it after seven lines have been written.
    String fits;
    for (int i = 0; i < 10; ++i)
        fits << (i ? "\r\n" : "") << "robert";
    // The input itself passes the limit: reading it is what fails.
    const String too_long = fits + "\r\n" + fits;

    for (const String& input : {fits, too_long}) {
        w.inputlist.SetData(input);
        SeenBox seen;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        {
            const TextLimitForTests limit(100);
            BoxIconWatcher watcher;
            BoxDismisser dismisser;
            Click();
            seen = dismisser.seen;
            icon = watcher.icon;
        }
        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(seen.text, "The result is too large to show (more than 2 GiB of text). Try a shorter list.");
        EXPECT_EQ(seen.title, "Tavilon 2.1");
        EXPECT_EQ(seen.buttons, QStringList{"OK"});
        EXPECT_EQ(icon, QMessageBox::Warning);
        EXPECT_EQ(Label(), "Results: 2 calculations.");
        EXPECT_EQ(Shown(w.outputlabel), "Results: 2 calculations.");
        EXPECT_EQ(Result(), earlier_result);
        EXPECT_EQ(Text(w.inputlist), input);
    }

    // The same list under the real limit runs as always.
    w.inputlist.SetData(fits);
    Click();
    EXPECT_EQ(Label(), "Results: 10 calculations.");
    EXPECT_EQ(Result().GetLength(), 130);
}

}  // namespace
}  // namespace window_test

// The window's handlers as the user meets them: the drop lists, Clear, Copy
// and the length that the algorithm sets.
#include <QWheelEvent>

#include "window_fixture.h"

namespace window_test {
namespace {

// One drop-list entry: the key the list returns as its data and the text it shows.
struct Entry {
    const char* key;
    const char* text;
};

TEST_F(WindowTest, DropListsOfferTheirEntriesByKey)
{
    const Entry separators[] = {{"\t", "tab"},  {",", "comma"}, {";", "semicolon"},
                                {":", "colon"}, {"-", "dash"},  {"/", "slash"}};
    const Entry algorithms[] = {{"soundex", "soundex"}, {"metaphone", "metaphone"}};
    // Compares the count and each entry's key and text, both through the list and through its
    // combo box, so that the two agree entry by entry and in the same order.
    auto expect_entries = [](const DropList& list, const auto& entries) {
        ASSERT_EQ(list.GetCount(), static_cast<int>(std::size(entries)));
        ASSERT_EQ(Combo(list)->count(), list.GetCount());
        for (int i = 0; i < list.GetCount(); ++i) {
            EXPECT_EQ(list.GetKey(i), Value(entries[i].key)) << i;
            EXPECT_EQ(String(list.GetValue(i)), entries[i].text) << i;
            EXPECT_EQ(Combo(list)->itemText(i), entries[i].text) << i;
        }
    };
    expect_entries(Window().separatorlist, separators);
    expect_entries(Window().algorithm, algorithms);

    // Index 2 of the separators is the semicolon entry, so the data becomes ";" and the combo
    // shows "semicolon".
    DropList& list = Window().separatorlist;
    list.SetIndex(2);
    EXPECT_EQ(list.GetData(), Value(";"));
    EXPECT_EQ(Combo(list)->currentText(), "semicolon");
}

TEST_F(WindowTest, SetIndexFiresNothing)
{
    Tavilon& w = Window();
    int fired = 0;
    // Setting the index from code fires no WhenAction. The length staying at its default 4 shows
    // the algorithm's handler did not run either, since index 1 (metaphone) would have set 6.
    w.separatorlist.WhenAction = [&] { ++fired; };
    w.separatorlist.SetIndex(3);
    w.algorithm.SetIndex(1);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(w.codelenlist.GetData(), Value(4));  // AlgorithmChanged did not run
}

// A pick or a step, with the length typed beforehand and the one it leaves.
struct AlgorithmStep {
    // Names the step in failure messages.
    const char* what;
    // Algorithm index set before the step is applied.
    int start;
    // The user input applied to the algorithm list.
    void (*act)(DropList&);
    // Length typed before the act; it may be empty or out of range.
    const char* typed;
    int index_after;
    // Text the length field must show afterwards.
    const char* length_after;
};

// Sends one wheel notch at the combo's centre; -120 is one notch down.
void Wheel(DropList& list, int delta)
{
    QWidget* combo = list.GetQWidget();
    const QPointF at(combo->width() / 2.0, combo->height() / 2.0);
    // The delta goes in the angle delta's y. The pixel delta stays empty and the event is not
    // inverted.
    QWheelEvent event(at, combo->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(combo, &event);
}

TEST_F(WindowTest, AlgorithmListFiresOnPicksAndOnChangesOnly)
{
    // Any pick, even of the entry already shown, replaces the typed length with the algorithm's
    // own: 4 for soundex, 6 for metaphone. For example, Enter on soundex turns "7" into "4". A key
    // or wheel step that cannot move, such as Up at the top, leaves the typed text untouched, even
    // an out-of-range "7" or "5".
    const AlgorithmStep steps[] = {
        {"mouse pick of the entry shown", 0, [](DropList& l) { PickWithMouse(l, 0); }, "8", 0, "4"},
        {"Enter on the entry shown", 0, [](DropList& l) { PickWithEnter(l, 0); }, "7", 0, "4"},
        {"mouse pick of metaphone", 0, [](DropList& l) { PickWithMouse(l, 1); }, "8", 1, "6"},
        {"Enter on metaphone", 1, [](DropList& l) { PickWithEnter(l, 1); }, "", 1, "6"},
        {"Up at the top", 0, [](DropList& l) { QTest::keyClick(l.GetQWidget(), Qt::Key_Up); }, "8", 0, "8"},
        {"Down at the bottom", 1, [](DropList& l) { QTest::keyClick(l.GetQWidget(), Qt::Key_Down); }, "7", 1, "7"},
        {"Down from soundex", 0, [](DropList& l) { QTest::keyClick(l.GetQWidget(), Qt::Key_Down); }, "8", 1, "6"},
        {"Up from metaphone", 1, [](DropList& l) { QTest::keyClick(l.GetQWidget(), Qt::Key_Up); }, "", 0, "4"},
        {"typing m", 0, [](DropList& l) { QTest::keyClicks(l.GetQWidget(), "m"); }, "9", 1, "6"},
        {"wheel down at the bottom", 1, [](DropList& l) { Wheel(l, -120); }, "5", 1, "5"},
        {"wheel down from soundex", 0, [](DropList& l) { Wheel(l, -120); }, "0", 1, "6"},
    };
    Tavilon& w = Window();
    for (const AlgorithmStep& step : steps) {
        // SetIndex fires nothing, so setting the starting entry cannot overwrite the length typed
        // next.
        w.algorithm.SetIndex(step.start);
        TypeInto(w.codelenlist, step.typed);
        // The typed text, even "9" or "0", must sit in the field unchanged, so the later check
        // sees only what the act did.
        ASSERT_EQ(SpinEdit(w.codelenlist)->text(), step.typed) << step.what;
        // Key clicks and wheel events go to the focused combo.
        w.algorithm.SetFocus();
        step.act(w.algorithm);
        EXPECT_EQ(w.algorithm.GetIndex(), step.index_after) << step.what;
        EXPECT_EQ(SpinEdit(w.codelenlist)->text(), step.length_after) << step.what;
    }
}

TEST_F(WindowTest, ClearActsOnThePress)
{
    Tavilon& w = Window();
    w.inputlist.SetData(String("robert\nRubin"));
    w.outputlist.SetData(String("R163,robert\n"));
    w.outputlabel.SetText("Results: 1 calculations.");
    w.separatorlist.SetIndex(4);
    w.algorithm.SetIndex(1);
    TypeInto(w.codelenlist, "7");

    QWidget* clear = w.clearbutton.GetQWidget();
    // Clear does its work on the press. Fields and label are already emptied before any release.
    QTest::mousePress(clear, Qt::LeftButton, {}, clear->rect().center());
    EXPECT_EQ(Text(w.inputlist), "");
    EXPECT_EQ(Text(w.outputlist), "");
    EXPECT_EQ(w.outputlabel.GetText(), "Results");
    // Moves the pointer to the input list's centre, given in the button's coordinates, so the
    // release happens off the button.
    const QPoint elsewhere = clear->mapFrom(w.GetQWidget(), w.inputlist.GetQWidget()->geometry().center());
    QTest::mouseMove(clear, elsewhere);
    // Text set between press and release survives, which shows the press alone ran Clear.
    w.inputlist.SetData(String("typed while held"));
    QTest::mouseRelease(clear, Qt::LeftButton, {}, elsewhere);
    EXPECT_EQ(Text(w.inputlist), "typed while held");  // the release ran nothing more
    EXPECT_EQ(Shown(w.outputlabel), "Results");

    // Clear leaves the separator, algorithm and length as they were set.
    EXPECT_EQ(w.separatorlist.GetData(), Value("-"));
    EXPECT_EQ(w.algorithm.GetData(), Value("metaphone"));
    EXPECT_EQ(SpinEdit(w.codelenlist)->text(), "7");
}

TEST_F(WindowTest, CopyPutsTheWholeResultTextOnTheClipboard)
{
    Tavilon& w = Window();
    QClipboard* clipboard = QGuiApplication::clipboard();
    w.outputlist.SetData(String("R163,robert\nR150,Rübin\n"));
    QWidget* editor = w.outputlist.GetQWidget();
    w.outputlist.SetFocus();
    // Ctrl+Home puts the cursor at the start, so the typed x lands before the first line. Copy
    // must take the edited text, not the text last set from code.
    QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClicks(editor, "x");  // an edit of the user's own
    // The clipboard first holds other text, so the check proves Copy replaced it.
    clipboard->setText("earlier");

    QTest::mousePress(w.copybutton.GetQWidget(), Qt::LeftButton);
    // The copy is already made on the press, before any release.
    EXPECT_EQ(ReadClipboardText(), "xR163,robert\nR150,Rübin\n");
    // The UTF-8 plain-text format carries the same bytes, including the ü.
    EXPECT_EQ(clipboard->mimeData()->data("text/plain;charset=utf-8"), QByteArray("xR163,robert\nR150,Rübin\n"));
    // Copy also selects the whole text and puts the cursor at its end. "xR163,robert\n" is 13
    // characters and "R150,Rübin\n" is 11, so 24 in all.
    int start = -1, end = -1;
    w.outputlist.GetSelection(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 24);  // every character, each line break counting one
    EXPECT_EQ(w.outputlist.GetCursor(), end);
    QTest::mouseRelease(w.copybutton.GetQWidget(), Qt::LeftButton);
    // The selection survives the release.
    EXPECT_TRUE(w.outputlist.IsSelection());

    // With empty output, Copy leaves the clipboard with no text at all. The earlier text is gone,
    // and a paste into the input adds nothing.
    w.outputlist.Clear();
    clipboard->setText("earlier");
    QTest::mouseClick(w.copybutton.GetQWidget(), Qt::LeftButton);
    EXPECT_EQ(ReadClipboardText(), "");
    EXPECT_FALSE(ClipboardHasText());
    w.inputlist.SetFocus();
    QTest::keyClick(w.inputlist.GetQWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Text(w.inputlist), "");  // pasting inserts nothing
}

TEST_F(WindowTest, AlgorithmChangedReplacesAnyLength)
{
    struct Case {
        const char* typed;
        int pick;
        const char* length;
    };
    // The typed length, whether in range, empty, out of range or twelve digits long, never
    // matters. Only the pick does: index 0 gives 4 and index 1 gives 6.
    const Case cases[] = {
        {"8", 1, "6"}, {"", 1, "6"}, {"9", 0, "4"}, {"0", 1, "6"}, {"", 0, "4"}, {"123456789012", 0, "4"},
    };
    Tavilon& w = Window();
    for (const Case& c : cases) {
        TypeInto(w.codelenlist, c.typed);
        // SetIndex fires nothing, so the handler is called directly after it.
        w.algorithm.SetIndex(c.pick);
        w.AlgorithmChanged();
        EXPECT_EQ(SpinEdit(w.codelenlist)->text(), c.length) << c.typed;
        // Both the shown text and the stored value are replaced; for example, "123456789012" with
        // soundex becomes "4" and 4.
        EXPECT_EQ(w.codelenlist.GetData(), Value(atoi(c.length))) << c.typed;
    }
}

}  // namespace
}  // namespace window_test

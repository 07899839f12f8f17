// The plain-text editor widget behind LineEdit, driven with real key and mouse
// events on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTest>
#include <cstdio>
#include <string>

#include <Core/TextTooLarge.h>
#include <CtrlCore/QtText.h>

#include "TimingBounds.h"
#include "text_editor_fixture.h"

namespace {

using namespace text_editor_test;

// --- Whole text ---------------------------------------------------------------

std::u32string PrivateUseBytes()
{
    // Holds the 128 code points from U+EE80 to U+EEFF in order, which SetText must pass through
    // unchanged.
    std::u32string text;
    for (char32_t ch = 0xEE80; ch <= 0xEEFF; ++ch)
        text.push_back(ch);
    return text;
}

// Text() is GetText as UTF-8, with lines joined by "\r\n". The line count is one more than the
// kept line feeds, so "a\nb\n" has 3 lines, the last one empty.
TEST_F(TextEditorTest, SetTextKeepsPrintableTextAndTabsAndDropsOtherControls)
{
    struct Case {
        const char* name;
        std::u32string set;
        std::u32string got;
        int lines;
    };
    // Carriage returns are dropped wherever they stand. So "b\rc\r" joins into "bc" and adds no
    // line.
    const Case cases[] = {
        {"empty", U"", U"", 1},
        {"one line", U"robert", U"robert", 1},
        {"trailing line feed", U"a\nb\n", U"a\r\nb\r\n", 3},
        {"only line feeds", U"\n\n", U"\r\n\r\n", 3},
        {"carriage returns dropped", U"a\r\nb\rc\r", U"a\r\nbc", 2},
        {"controls dropped, DEL and no-break space kept", U"x\x01\x1f\x7f\x0b\x0c\x1b\u00a0y", U"x\x7f\u00a0y", 1},
        {"tabs kept", U"\ta\t\tb\t", U"\ta\t\tb\t", 1},
        {"stand-ins for raw bytes kept", PrivateUseBytes() + U"\n" + PrivateUseBytes(),
         PrivateUseBytes() + U"\r\n" + PrivateUseBytes(), 2},
        {"above U+FFFF", U"\U0001F600x\n\U00010000", U"\U0001F600x\r\n\U00010000", 2},
        {"no code point beyond Unicode", std::u32string{U'a', char32_t(0x110000), U'b'}, U"a\uFFFDb", 1},
    };
    // One editor serves every case, so each SetText must replace the previous text whole and reset
    // the caret to 0.
    for (const Case& c : cases) {
        editor_.SetText(c.set);
        EXPECT_EQ(Text(), Utf8(c.got)) << c.name;
        EXPECT_EQ(editor_.GetLineCount(), c.lines) << c.name;
        EXPECT_EQ(editor_.GetCaret(), 0) << c.name;
    }
}

TEST_F(TextEditorTest, SetTextFromUtf16KeepsPairsAndReplacesLoneSurrogates)
{
    // The character above U+FFFF from the UTF-8 literal becomes a surrogate pair in the QString
    // and stays one code point. The lone high and low surrogates appended after it each become
    // U+FFFD.
    QString text = QString::fromUtf8("a\xF0\x9F\x98\x80\r\n");
    text += QChar(0xD800);
    text += QStringLiteral("b");
    text += QChar(0xDC00);
    editor_.SetText(QStringView(text));
    EXPECT_EQ(Text(), Utf8(std::u32string(U"a\U0001F600\r\n\uFFFDb\uFFFD")));
}

TEST_F(TextEditorTest, LongUtf8TextKeepsEveryCharacter)
{
    // Characters of two, three and four bytes, a byte that is never UTF-8 and a
    // cut sequence, at every offset of the eight-byte words that the decoder
    // checks for ASCII.
    Upp::String utf8;
    // Each group is 13 bytes, and 13 shares no factor with 8. So successive groups start at
    // offsets 0, 5, 2, 7, 4, 1, 6, 3 of the eight-byte words, and the line feed after groups 0, 7,
    // 14 and so on shifts them again.
    for (int i = 0; i < 40000; ++i) {
        utf8.Cat("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xFF\xE2\x82");
        if (i % 7 == 0)
            utf8.Cat("\n");
    }
    // FromUtf8 is the reference decoding; ToQString of the same bytes must give the same
    // characters as UTF-16.
    const Upp::WString decoded = Upp::FromUtf8(utf8);
    const std::u32string& expected = decoded.Std();
    const QString converted = Upp::ToQString(utf8);
    EXPECT_TRUE(converted == QString::fromUcs4(expected.data(), static_cast<qsizetype>(expected.size())));

    // The bytes come back as they were, lines joined by "\r\n".
    editor_.SetText(QString(converted));
    std::string expected_bytes;
    // There are 5,715 line feeds (i = 0, 7, ..., 39,998), and each becomes "\r\n" in the expected
    // bytes, the way GetText joins lines.
    for (const char byte : utf8.ToStd())
        expected_bytes += byte == '\n' ? std::string("\r\n") : std::string(1, byte);
    EXPECT_TRUE(Upp::ToUtf8(Upp::WString(editor_.GetText())).ToStd() == expected_bytes);
}

TEST_F(TextEditorTest, ClearLeavesOneEmptyLine)
{
    editor_.SetText(std::u32string_view(U"a\nb"));
    // After Clear, typing goes in at offset 0 of the single empty line.
    editor_.Clear();
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(editor_.GetLineCount(), 1);
    QTest::keyClicks(Keys(), "x");
    EXPECT_EQ(Text(), "x");
}

// --- Typing -------------------------------------------------------------------

TEST_F(TextEditorTest, TypingReturnBackspaceAndDeleteEditLines)
{
    QTest::keyClicks(Keys(), "ab");
    QTest::keyClick(Keys(), Qt::Key_Return);
    QTest::keyClicks(Keys(), "cd");
    QTest::keyClick(Keys(), Qt::Key_Enter);
    QTest::keyClick(Keys(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(Text(), "ab\r\ncd\r\n\r\n");
    // Offsets count a line break as one: "ab", break, "cd", break, break is 2 + 1 + 2 + 1 + 1 = 7.
    EXPECT_EQ(editor_.GetCaret(), 7);

    // Backspace at a line's start joins it to the line above.
    QTest::keyClick(Keys(), Qt::Key_Backspace);
    // From 7, two Backspaces remove the two trailing breaks, leaving the caret at 5. Home goes to
    // 3, and the last Backspace joins "cd" to "ab" at 2.
    QTest::keyClick(Keys(), Qt::Key_Backspace);
    QTest::keyClick(Keys(), Qt::Key_Home);
    QTest::keyClick(Keys(), Qt::Key_Backspace);
    EXPECT_EQ(Text(), "abcd");
    EXPECT_EQ(editor_.GetCaret(), 2);

    // Delete at a line's end joins the next line to it.
    QTest::keyClick(Keys(), Qt::Key_Return);
    // Return at 2 splits the text into "ab" and "cd". Up from column 0 and then End put the caret
    // at 2, where Delete joins the lines again.
    QTest::keyClick(Keys(), Qt::Key_Up);
    QTest::keyClick(Keys(), Qt::Key_End);
    QTest::keyClick(Keys(), Qt::Key_Delete);
    EXPECT_EQ(Text(), "abcd");
    // At the very start and end, nothing is left to remove.
    QTest::keyClick(Keys(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(Keys(), Qt::Key_Backspace);
    QTest::keyClick(Keys(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(Keys(), Qt::Key_Delete);
    EXPECT_EQ(Text(), "abcd");
    EXPECT_EQ(editor_.GetCaret(), 4);
}

TEST_F(TextEditorTest, TabTypesATabAndCtrlTabLeavesTheEditor)
{
    // A window of its own with a second focusable widget, so Ctrl+Tab has somewhere to move focus.
    // Both children belong to the window and are destroyed with it.
    QWidget window;
    auto* editor = new TextEditorWidget(&window);
    auto* next = new QWidget(&window);
    next->setFocusPolicy(Qt::StrongFocus);
    editor->setGeometry(0, 0, 200, 100);
    next->setGeometry(0, 110, 50, 20);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    editor->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->hasFocus(); }));

    QTest::keyClicks(editor, "a");
    QTest::keyClick(editor, Qt::Key_Tab);
    QTest::keyClicks(editor, "b");
    EXPECT_EQ(Utf8(editor->GetText()), "a\tb");
    EXPECT_TRUE(editor->hasFocus());

    // Ctrl+Tab moves focus out and inserts nothing, where plain Tab typed a tab.
    QTest::keyClick(editor, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(Utf8(editor->GetText()), "a\tb");
}

TEST_F(TextEditorTest, TypedTextDropsControlsAndKeepsCharactersAboveUffffWhole)
{
    // One key event carries this whole text; the bell, carriage return and escape are dropped,
    // leaving "ab".
    Type(QString::fromUtf8("a\x07\rb\x1b"));
    EXPECT_EQ(Text(), "ab");
    // A key without kept text changes nothing, a selection included.
    QTest::keyClick(Keys(), Qt::Key_A, Qt::ControlModifier);
    Type(QStringLiteral("\x07"));
    EXPECT_TRUE(editor_.HasSelection());
    QTest::keyClick(Keys(), Qt::Key_End);

    // The caret counts the pair as one, so a, b, pair, z end at 4. Two Left presses stop at 2,
    // before the pair rather than inside it.
    Type(QString::fromUtf8("\xF0\x9F\x98\x80z"));
    EXPECT_EQ(editor_.GetCaret(), 4);
    QTest::keyClick(Keys(), Qt::Key_Left);
    QTest::keyClick(Keys(), Qt::Key_Left);
    EXPECT_EQ(editor_.GetCaret(), 2);
    QTest::keyClick(Keys(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(Utf8(editor_.GetSelectedText()), "\xF0\x9F\x98\x80");
    // Right collapses the selection at its end, 3, so Backspace removes the whole pair.
    QTest::keyClick(Keys(), Qt::Key_Right);
    QTest::keyClick(Keys(), Qt::Key_Backspace);
    EXPECT_EQ(Text(), "abz");

    // A commit from an input method is filtered like typing: the carriage return goes, and the
    // rest goes in at the caret, 2.
    QInputMethodEvent composed;
    composed.setCommitString(QString::fromUtf8("\xC3\xA9\r"));
    QApplication::sendEvent(Keys(), &composed);
    EXPECT_EQ(Text(), "ab\xC3\xA9z");
}

TEST_F(TextEditorTest, OffsetsCountAPairAsOneCharacterThroughALongTextAndItsEdits)
{
    // Pairs on either side of where the offsets are counted in blocks.
    std::u32string text(100000, U'\U0001F600');
    text += U"x\n";
    text += std::u32string(100000, U'\U0001F600');
    editor_.SetText(text);
    QTest::keyClick(Keys(), Qt::Key_End, Qt::ControlModifier);
    // 200002 = 100000 pairs + "x" + the break + 100000 pairs, so each pair is one offset however
    // far into the text it lies.
    EXPECT_EQ(editor_.GetCaret(), 200002);
    QTest::keyClick(Keys(), Qt::Key_Up);
    QTest::keyClick(Keys(), Qt::Key_End);
    // Up and End land at the end of the first line: 100001 = 100000 pairs + "x".
    EXPECT_EQ(editor_.GetCaret(), 100001);
    QTest::keyClick(Keys(), Qt::Key_Home, Qt::ControlModifier);
    Type(QString::fromUtf8("\xF0\x9F\x98\x80q"));
    // The two characters typed at the start move the end by two, to 200004.
    EXPECT_EQ(editor_.GetCaret(), 2);
    QTest::keyClick(Keys(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(editor_.GetCaret(), 200004);
    QTest::keyClick(Keys(), Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(editor_.GetSelectionStart(), 200003);
    EXPECT_EQ(editor_.GetSelectionEnd(), 200004);
}

// --- Selection ----------------------------------------------------------------

TEST_F(TextEditorTest, ShiftMovementSelectsAndTypingReplacesTheSelection)
{
    editor_.SetText(std::u32string_view(U"hello world\nsecond line"));
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(Keys(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_TRUE(editor_.HasSelection());
    EXPECT_EQ(editor_.GetSelectionStart(), 0);
    EXPECT_EQ(editor_.GetSelectionEnd(), 5);
    EXPECT_EQ(editor_.GetCaret(), 5);
    QTest::keyClicks(Keys(), "bye");
    EXPECT_EQ(Text(), "bye world\r\nsecond line");
    EXPECT_FALSE(editor_.HasSelection());

    // Across a line break, which counts as one character; backwards too.
    QTest::keyClick(Keys(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(Keys(), Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(editor_.GetSelectionStart(), 3);
    EXPECT_EQ(editor_.GetSelectionEnd(), 21);
    // Selected text joins lines with "\n", not the "\r\n" of Text().
    EXPECT_EQ(Utf8(editor_.GetSelectedText()), " world\nsecond line");
    // Left with a selection collapses it at its start, 3, rather than moving one further.
    QTest::keyClick(Keys(), Qt::Key_Left);
    EXPECT_FALSE(editor_.HasSelection());
    EXPECT_EQ(editor_.GetCaret(), 3);
    QTest::keyClick(Keys(), Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(editor_.GetSelectionStart(), 0);
    EXPECT_EQ(editor_.GetSelectionEnd(), 3);
    QTest::keyClick(Keys(), Qt::Key_Delete);
    EXPECT_EQ(Text(), " world\r\nsecond line");
}

TEST_F(TextEditorTest, SelectAllPutsTheCaretAtTheEndAndCopyGivesLinesJoinedByLineFeeds)
{
    editor_.SetText(std::u32string_view(U"one\ntwo\t2\n\nthree"));
    QGuiApplication::clipboard()->setText("earlier");
    QTest::keyClick(Keys(), Qt::Key_C, Qt::ControlModifier);  // nothing selected: left alone
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "earlier");

    QTest::keyClick(Keys(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(editor_.GetSelectionStart(), 0);
    // 16 = "one" + break + "two\t2" + two breaks + "three", each break counting one offset.
    EXPECT_EQ(editor_.GetSelectionEnd(), 16);
    EXPECT_EQ(editor_.GetCaret(), 16);
    QTest::keyClick(Keys(), Qt::Key_C, Qt::ControlModifier);
    // The clipboard gets "\n" between lines, like GetSelectedText.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "one\ntwo\t2\n\nthree");
    EXPECT_TRUE(editor_.HasSelection());

    editor_.Clear();
    editor_.Copy();  // the framework's Copy empties the clipboard without a selection
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "");
}

TEST_F(TextEditorTest, PasteAndCutFilterAndMoveText)
{
    editor_.SetText(std::u32string_view(U"AB"));
    QTest::keyClick(Keys(), Qt::Key_Right);
    QGuiApplication::clipboard()->setText(QString::fromUtf8("p\x01q\r\nr\ts\x0b\r"));
    QTest::keyClick(Keys(), Qt::Key_V, Qt::ControlModifier);
    // \x01, \x0b and both carriage returns are dropped and the tab is kept. The caret ends after
    // the pasted text: 1 + 2 + 1 + 3 = 7.
    EXPECT_EQ(Text(), "Apq\r\nr\tsB");
    EXPECT_EQ(editor_.GetCaret(), 7);

    QTest::keyClick(Keys(), Qt::Key_Home, Qt::ShiftModifier | Qt::ControlModifier);
    QTest::keyClick(Keys(), Qt::Key_X, Qt::ControlModifier);
    // Ctrl+Shift+Home selected 0 to 7, so the cut leaves only "B" and puts the two lines on the
    // clipboard joined by "\n".
    EXPECT_EQ(Text(), "B");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Apq\nr\ts");
    QTest::keyClick(Keys(), Qt::Key_End);
    QTest::keyClick(Keys(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Text(), "BApq\r\nr\ts");
}

void Press(QWidget* widget, QKeySequence::StandardKey key)
{
    // Takes the first binding the platform gives for a standard key, so Undo, Redo and SelectAll
    // are pressed as on the running platform.
    const QKeyCombination combination = QKeySequence::keyBindings(key).value(0)[0];
    QTest::keyClick(widget, combination.key(), combination.keyboardModifiers());
}

TEST_F(TextEditorTest, UndoTakesBackWholeStepsAndRedoDoesThemAgain)
{
    QTest::keyClicks(Keys(), "ab cd");
    QTest::keyClick(Keys(), Qt::Key_Return);
    QTest::keyClicks(Keys(), "x");
    QTest::keyClick(Keys(), Qt::Key_Backspace);
    QTest::keyClicks(Keys(), "yz");
    EXPECT_EQ(Text(), "ab cd\r\nyz");
    // The steps are "ab cd", Return, "x", the Backspace and "yz". This Undo removes "yz", the next
    // brings back the deleted "x", and three more clear the rest.
    Press(Keys(), QKeySequence::Undo);
    EXPECT_EQ(Text(), "ab cd\r\n");
    Press(Keys(), QKeySequence::Undo);
    EXPECT_EQ(Text(), "ab cd\r\nx");
    Press(Keys(), QKeySequence::Undo);
    Press(Keys(), QKeySequence::Undo);
    Press(Keys(), QKeySequence::Undo);
    EXPECT_EQ(Text(), "");
    Press(Keys(), QKeySequence::Undo);  // nothing left: no harm
    Press(Keys(), QKeySequence::Redo);
    Press(Keys(), QKeySequence::Redo);
    EXPECT_EQ(Text(), "ab cd\r\n");
    // Two Redos bring back "ab cd" and then the Return, leaving the caret after the break at 6.
    EXPECT_EQ(editor_.GetCaret(), 6);

    // A paste over a selection across lines comes back as one step, the
    // selection with it.
    editor_.SetText(std::u32string_view(U"one\ntwo\nthree"));
    Press(Keys(), QKeySequence::Undo);  // a new text has no history
    EXPECT_EQ(Text(), "one\r\ntwo\r\nthree");
    QTest::keyClick(Keys(), Qt::Key_Right);
    QTest::keyClick(Keys(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(Keys(), Qt::Key_Down, Qt::ShiftModifier);
    QGuiApplication::clipboard()->setText("N\r\nE\r\nW");
    QTest::keyClick(Keys(), Qt::Key_V, Qt::ControlModifier);
    // The pasted carriage returns are dropped, so "N", "E" and "W" land on three lines joined to
    // "o" and "hree".
    EXPECT_EQ(Text(), "oN\r\nE\r\nWhree");
    Press(Keys(), QKeySequence::Undo);
    EXPECT_EQ(Text(), "one\r\ntwo\r\nthree");
    EXPECT_EQ(editor_.GetLineCount(), 3);
    EXPECT_EQ(editor_.GetSelectionStart(), 1);
    EXPECT_EQ(editor_.GetSelectionEnd(), 9);
    Press(Keys(), QKeySequence::Redo);
    EXPECT_EQ(Text(), "oN\r\nE\r\nWhree");
    EXPECT_EQ(editor_.GetLine(2).toString(), "Whree");
}

TEST_F(TextEditorTest, UndoKeepsTheNewestStepsWithinItsBoundAndForgetsAllForAStepBeyondIt)
{
    // Four pastes of 10,000 characters fit a bound of 64 KiB three at a time.
    constexpr size_t kBound = 64 << 10;
    // The bound counts bytes of history, the same figure GetUndoBytes reports.
    editor_.SetUndoLimit(kBound);
    const QString pieces[] = {QString(10000, 'a'), QString(10000, 'b'), QString(10000, 'c'), QString(10000, 'd')};
    for (const QString& piece : pieces) {
        Paste(piece);
        EXPECT_LE(editor_.GetUndoBytes(), kBound);
    }
    // Three Undos take back the three pastes still kept; the fourth finds nothing.
    for (int i = 0; i < 4; ++i)
        Press(Keys(), QKeySequence::Undo);
    // The oldest paste could not be taken back; the text is as it was after it.
    EXPECT_TRUE(editor_.GetLine(0) == pieces[0]);
    // Two Redos reapply the second and third pastes; the fourth paste stays taken back.
    Press(Keys(), QKeySequence::Redo);
    Press(Keys(), QKeySequence::Redo);
    EXPECT_TRUE(editor_.GetLine(0) == pieces[0] + pieces[1] + pieces[2]);
    EXPECT_LE(editor_.GetUndoBytes(), kBound);

    // A step beyond the bound is not kept, and the older ones, which would lead
    // back to a text that is gone, go with it.
    Press(Keys(), QKeySequence::SelectAll);
    // With everything selected, this paste removes 30,000 characters and adds 40,000 in one step.
    // Since GetUndoBytes is then 0, the Undo and Redo below leave the 40,000 e's as they are.
    Paste(QString(40000, 'e'));
    EXPECT_EQ(editor_.GetUndoBytes(), 0U);
    Press(Keys(), QKeySequence::Undo);
    Press(Keys(), QKeySequence::Redo);
    EXPECT_TRUE(editor_.GetLine(0) == QString(40000, 'e'));

    // Typing that outgrows the bound in one step empties the history too, and
    // what is typed after starts a new step.
    editor_.SetUndoLimit(200);
    editor_.Clear();
    for (int i = 0; i < 100; ++i)
        QTest::keyClicks(Keys(), "x");
    EXPECT_LE(editor_.GetUndoBytes(), 200U);
    // This Undo removes only the step begun after the history was emptied, so some x's stay but
    // not all 100.
    Press(Keys(), QKeySequence::Undo);
    const std::string kept = Text();
    EXPECT_GT(kept.size(), 0U);
    EXPECT_LT(kept.size(), 100U);
    EXPECT_EQ(kept, std::string(kept.size(), 'x'));
    // With that step gone nothing is left, so a second Undo changes nothing.
    Press(Keys(), QKeySequence::Undo);
    EXPECT_EQ(Text(), kept);
}

TEST_F(TextEditorTest, AnInsertPastTheUnitLimitIsRefusedWhole)
{
    editor_.SetUnitLimit(12);
    // Ten units of the twelve are used. A line break counts one unit, as "a\r\n" shows by filling
    // the limit exactly: 10 + 1 + 1 = 12.
    editor_.SetText(std::u32string_view(U"0123456789"));
    QTest::keyClick(Keys(), Qt::Key_End);

    Paste("abc");  // one unit too many: nothing of it goes in
    EXPECT_EQ(Text(), "0123456789");
    EXPECT_EQ(editor_.GetCaret(), 10);
    Paste("a\r\n");  // what is kept counts, the carriage return does not
    EXPECT_EQ(Text(), "0123456789a\r\n");
    // At the limit even one more character is refused, and the text stays as it was.
    QTest::keyClicks(Keys(), "z");
    EXPECT_EQ(Text(), "0123456789a\r\n");
    // In place of a selection, only the difference counts.
    QTest::keyClick(Keys(), Qt::Key_Left, Qt::ShiftModifier);
    // Selecting the break and typing "z" swaps one unit for one, a difference of 0, so it goes in.
    QTest::keyClicks(Keys(), "z");
    EXPECT_EQ(Text(), "0123456789az");
    Press(Keys(), QKeySequence::Undo);
    EXPECT_EQ(Text(), "0123456789a\r\n");

    // A whole text past the limit is refused before anything changes.
    EXPECT_THROW(editor_.SetText(std::u32string_view(U"0123456789abc")), Upp::TextTooLarge);
    // The limit counts UTF-16 units, a pair as two. Six pairs and "x" make 13 units and seven
    // pairs make 14, so both are refused, while the text stays as it was.
    EXPECT_THROW(editor_.SetText(QString("\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600x")),
                 Upp::TextTooLarge);
    EXPECT_THROW(editor_.SetText(std::u32string(7, U'\U0001F600')), Upp::TextTooLarge);
    EXPECT_EQ(Text(), "0123456789a\r\n");
    // Six pairs are 12 units, exactly the limit, so they are accepted; the caret, which counts
    // each pair as one, resets to 0.
    editor_.SetText(std::u32string(6, U'\U0001F600'));
    EXPECT_EQ(editor_.GetCaret(), 0);
    EXPECT_EQ(editor_.GetText(), std::u32string(6, U'\U0001F600'));
}

// --- Mouse --------------------------------------------------------------------

TEST_F(TextEditorTest, ClicksPlaceTheCaretAndDragsAndShiftClicksSelect)
{
    editor_.SetText(std::u32string_view(U"first\nsecond\nthird"));
    QWidget* view = editor_.viewport();

    QTest::mouseClick(view, Qt::LeftButton, {}, At(1, 1));
    EXPECT_EQ(editor_.GetCaret(), 6);  // the start of "second"
    QTest::mouseClick(view, Qt::LeftButton, {}, At(view->width() - 5, 1));
    EXPECT_EQ(editor_.GetCaret(), 12);  // its end
    QTest::mouseClick(view, Qt::LeftButton, {}, At(1, 10));
    EXPECT_EQ(editor_.GetCaret(), 13);  // below the text: the last line

    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, At(view->width() - 5, 0));
    EXPECT_EQ(editor_.GetSelectionStart(), 5);
    EXPECT_EQ(editor_.GetSelectionEnd(), 13);

    QTest::mousePress(view, Qt::LeftButton, {}, At(1, 0));
    QTest::mouseMove(view, At(view->width() - 5, 2));
    QTest::mouseRelease(view, Qt::LeftButton, {}, At(view->width() - 5, 2));
    EXPECT_EQ(editor_.GetSelectionStart(), 0);
    EXPECT_EQ(editor_.GetSelectionEnd(), 18);
    EXPECT_EQ(editor_.GetCaret(), 18);

    const int inside_second = editor_.fontMetrics().horizontalAdvance("sec");
    // The x just past "sec" lies inside the word, and a double click there selects the whole word.
    QTest::mouseDClick(view, Qt::LeftButton, {}, At(inside_second, 1));
    EXPECT_EQ(Utf8(editor_.GetSelectedText()), "second");
}

// --- Long texts ---------------------------------------------------------------

TEST_F(TextEditorTest, CaretStaysInViewWhenMovingThroughLongText)
{
    std::u32string text;
    // Each line is "line ab" plus its break, 8 offsets, so GetCaret() / 8 below gives the caret's
    // line. The last line of 400 "w" is wider than the 300-pixel editor, which forces horizontal
    // scrolling.
    for (int i = 0; i < 1000; ++i)
        text += U"line ab\n";
    text += std::u32string(400, U'w');
    editor_.SetText(text);
    QScrollBar* vertical = editor_.verticalScrollBar();
    QScrollBar* horizontal = editor_.horizontalScrollBar();

    QTest::keyClick(Keys(), Qt::Key_End, Qt::ControlModifier);
    // Ctrl+End scrolls both ways. The test reads the vertical value as a line number, so 1,001
    // lines give a maximum above 900.
    EXPECT_EQ(vertical->value(), vertical->maximum());
    EXPECT_GT(vertical->maximum(), 900);
    EXPECT_GT(horizontal->value(), 0);
    QTest::keyClick(Keys(), Qt::Key_Home);
    EXPECT_EQ(horizontal->value(), 0);

    QTest::keyClick(Keys(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(vertical->value(), 0);
    const int page = vertical->pageStep();
    QTest::keyClick(Keys(), Qt::Key_PageDown);
    QTest::keyClick(Keys(), Qt::Key_PageDown);
    EXPECT_GT(vertical->value(), 0);
    const int caret_line = editor_.GetCaret() / 8;
    // The caret's line must lie between one line above the top of the view and a page below it.
    EXPECT_GE(caret_line, vertical->value() - 1);
    EXPECT_LE(caret_line, vertical->value() + page);
    // Three PageUps after two PageDowns: the last one has no page left and stops at offset 0.
    QTest::keyClick(Keys(), Qt::Key_PageUp);
    QTest::keyClick(Keys(), Qt::Key_PageUp);
    QTest::keyClick(Keys(), Qt::Key_PageUp);
    EXPECT_EQ(editor_.GetCaret(), 0);
}

TEST_F(TextEditorTest, AMillionLinesAreSetAndReadQuickly)
{
    constexpr int kLines = 1000000;
    std::u32string text;
    // At most 13 code points per line: "word", up to five digits, "\tab" and the line feed.
    text.reserve(kLines * 13);
    for (int i = 0; i < kLines; ++i) {
        if (i)
            text.push_back(U'\n');
        // i % 100000 repeats the numbers ten times, so the last line, i = 999999, is
        // "word99999\tab".
        const std::string word = "word" + std::to_string(i % 100000) + "\tab";
        text.append(word.begin(), word.end());
    }

    QElapsedTimer timer;
    timer.start();
    editor_.SetText(text);
    // The timer covers SetText alone; restarting it then times GetText alone.
    const double set_seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    timer.restart();
    const std::u32string back = editor_.GetText();
    const double get_seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;

    EXPECT_EQ(editor_.GetLineCount(), kLines);
    // Each of the 999,999 line feeds comes back as "\r\n", one code point longer.
    ASSERT_EQ(back.size(), text.size() + kLines - 1);
    // 18 = "word0\tab" (8) + "\r\n" (2) + "word1\tab" (8).
    EXPECT_EQ(back.substr(0, 18), U"word0\tab\r\nword1\tab");
    EXPECT_EQ(back.substr(back.size() - 8), U"99999\tab");
    // Loose bounds, so a busy machine does not fail them; the figures go out.
    EXPECT_LT(set_seconds, 2.0 * kSlowdown);
    EXPECT_LT(get_seconds, 2.0 * kSlowdown);
    std::printf("1,000,000 lines: set %.3f s, get %.3f s\n", set_seconds, get_seconds);
    RecordProperty("million_set_seconds", std::to_string(set_seconds));
    RecordProperty("million_get_seconds", std::to_string(get_seconds));

    // Painting and moving through it only touch what is in view.
    timer.restart();
    QTest::keyClick(Keys(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(Keys(), "!");
    editor_.repaint();
    EXPECT_LT(static_cast<double>(timer.nsecsElapsed()) / 1e9, 0.5 * kSlowdown);
    // The caret counts each line break as one, as the line feeds in text did. So the end is
    // text.size(), and "!" moves the caret one past it.
    EXPECT_EQ(editor_.GetCaret(), static_cast<int>(text.size()) + 1);
    EXPECT_EQ(editor_.GetLine(kLines - 1).toString(), "word99999\tab!");
    // An edit at the top moves where every later line starts.
    QTest::keyClick(Keys(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(Keys(), Qt::Key_Return);
    EXPECT_EQ(editor_.GetLineCount(), kLines + 1);
    EXPECT_EQ(editor_.GetLine(1).toString(), "word0\tab");
    EXPECT_EQ(editor_.GetLine(kLines).toString(), "word99999\tab!");
}

}  // namespace

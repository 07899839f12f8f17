// Closing the window: the accept step refuses a length outside 4..8 and lets
// everything else through; the window's loop ends on an accepted close only.
#include <QCloseEvent>

#include "window_fixture.h"

namespace window_test {
namespace {

// The two ways a close request can reach the window: QWidget::close, or a QCloseEvent sent
// straight to it.
enum class Request { CLOSE, CLOSE_EVENT };

// Returns whether the window let itself close. close() reports that itself, while the sent event's
// accepted flag is read after synchronous delivery, so the event can live on the stack.
bool AskToClose(QWidget* window, Request request)
{
    if (request == Request::CLOSE)
        return window->close();
    QCloseEvent event;
    QApplication::sendEvent(window, &event);
    return event.isAccepted();
}

TEST_F(WindowTest, RefusesToCloseWithALengthOutOfRange)
{
    Tavilon& w = Window();
    w.inputlist.SetData(String("robert"));
    w.inputlist.SetFocus();
    // Each out-of-range length is tried with both kinds of request. The field is retyped every
    // round because a refused close leaves the previous text in place.
    for (const char* length : {"9", "3", "0"}) {
        for (const Request request : {Request::CLOSE, Request::CLOSE_EVENT}) {
            TypeInto(w.codelenlist, length);
            w.inputlist.SetFocus();
            // The dismisser must exist before the request is made. The box is modal, so the
            // request returns only after the dismisser's timer has clicked OK.
            BoxDismisser dismisser;
            EXPECT_FALSE(AskToClose(w.GetQWidget(), request)) << length;
            EXPECT_TRUE(dismisser.seen.shown) << length;
            EXPECT_EQ(dismisser.seen.text, "Number must be between 4 and 8.");
            EXPECT_EQ(dismisser.seen.title, "Tavilon 2.1");
            EXPECT_EQ(dismisser.seen.buttons, QStringList{"OK"});
            // Focus comes back to the length field through the event loop, so the test waits for
            // it instead of checking at once.
            EXPECT_TRUE(QTest::qWaitFor([&] { return w.codelenlist.HasFocus(); })) << length;
            EXPECT_TRUE(w.IsOpen());
            EXPECT_EQ(SpinEdit(w.codelenlist)->text(), length);
            EXPECT_EQ(Text(w.inputlist), "robert");
            EXPECT_EQ(w.algorithm.GetData(), Value("soundex"));
        }
    }
}

TEST(WindowCloseTest, ClosesWithAnEmptyFieldOrALengthInRange)
{
    Ctrl::SetLayoutZoom(1, 1);
    // The empty field and "0006", which reads as 6, pass like any in-range length. Each round
    // builds a fresh window because an accepted close leaves that window closed.
    for (const char* length : {"", "4", "6", "8", "0006"}) {
        for (const Request request : {Request::CLOSE, Request::CLOSE_EVENT}) {
            Tavilon w;
            ShowAndActivate(w.GetQWidget());
            TypeInto(w.codelenlist, length);
            BoxDismisser dismisser;
            EXPECT_TRUE(AskToClose(w.GetQWidget(), request)) << length;
            EXPECT_FALSE(dismisser.seen.shown) << length;
        }
    }
}

TEST(WindowCloseTest, RunEndsOnTheFirstAcceptedClose)
{
    Ctrl::SetLayoutZoom(1, 1);
    Tavilon w;
    int refused = 0;
    SeenBox seen;
    // The zero-delay timer fires only once Run's event loop is going, so both attempts happen
    // inside the loop. The refused one with 9 must leave the loop running, and the accepted one
    // with 5 ends Run.
    QTimer::singleShot(0, [&] {
        TypeInto(w.codelenlist, "9");
        {
            // The scope stops the dismisser before the second close, which raises no box.
            BoxDismisser dismisser;
            if (!w.GetQWidget()->close())
                ++refused;
            seen = dismisser.seen;
        }
        TypeInto(w.codelenlist, "5");
        w.GetQWidget()->close();
    });
    w.Run();
    EXPECT_EQ(refused, 1);
    EXPECT_TRUE(seen.shown);
    EXPECT_FALSE(w.IsOpen());
    // The accepted value is still held after the window has closed.
    EXPECT_EQ(w.codelenlist.GetData(), Value(5));
}

TEST(WindowCloseTest, DestroyingTheWindowClosesIt)
{
    QPointer<QWidget> native;
    {
        Tavilon w;
        ShowAndActivate(w.GetQWidget());
        native = w.GetQWidget();
        ASSERT_TRUE(native->isVisible());
    }
    // A QPointer turns null when its widget is deleted, so destroying the window deleted its
    // native widget as well. The loop then finds no visible top-level window with its title.
    EXPECT_TRUE(native.isNull());
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(top->isVisible() && top->windowTitle() == "Tavilon 2.1");
}

}  // namespace
}  // namespace window_test

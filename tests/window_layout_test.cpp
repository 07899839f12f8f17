// The window as it first opens: texts, defaults, places, names and focus order.
#include <QStyleOptionComboBox>

#include "window_fixture.h"

namespace window_test {
namespace {

// A control's layout id and the rectangle it must occupy.
struct Placed {
    const char* id;
    Rect rect;
};

// Every control, in the order of adding, where it lies at a zoom of 1.
const Placed kAtZoomOne[] = {
    {"outputlabel", {204, 8, 396, 27}},       {"copybutton", {380, 288, 432, 316}},
    {"computebutton", {284, 288, 372, 316}},  {"inputlabel", {12, 8, 164, 28}},
    {"clearbutton", {8, 288, 48, 316}},       {"inputlist", {8, 28, 196, 276}},
    {"outputlist", {200, 28, 432, 276}},      {"separatorlist", {148, 296, 220, 315}},
    {"separatorlabel", {152, 280, 216, 297}}, {"algorithm", {60, 296, 140, 315}},
    {"typelabel", {64, 280, 128, 296}},       {"codelenlist", {228, 296, 272, 315}},
    {"lengthlabel", {228, 280, 273, 295}},
};

// At 1.75 x 1.35 each number is rounded on its own: `outputlabel` is
// 11 + round(19 * 1.35) = 37 deep, where scaling its bottom edge would give 36,
// and so on for the three 19-high controls of the bottom row.
const Placed kAtZoomAbove[] = {
    {"outputlabel", {357, 11, 693, 37}},      {"copybutton", {665, 389, 756, 427}},
    {"computebutton", {497, 389, 651, 427}},  {"inputlabel", {21, 11, 287, 38}},
    {"clearbutton", {14, 389, 84, 427}},      {"inputlist", {14, 38, 343, 373}},
    {"outputlist", {350, 38, 756, 373}},      {"separatorlist", {259, 400, 385, 426}},
    {"separatorlabel", {266, 378, 378, 401}}, {"algorithm", {105, 400, 245, 426}},
    {"typelabel", {112, 378, 224, 400}},      {"codelenlist", {399, 400, 476, 426}},
    {"lengthlabel", {399, 378, 478, 398}},
};

// Checks that the window is fixed at the client size, with minimum and maximum equal to it. The 13
// children must come in the listed order, each at its own rectangle.
void ExpectPlaced(const Tavilon& window, const Placed (&expected)[13], Size client)
{
    const QWidget* native = window.GetQWidget();
    EXPECT_EQ(native->size(), QSize(client.cx, client.cy));
    EXPECT_EQ(native->minimumSize(), native->size());
    EXPECT_EQ(native->maximumSize(), native->size());
    // The static layout size follows the current zoom: 440 × 320 at zoom 1, and 440 × 1.75 = 770
    // by 320 × 1.35 = 432 above it.
    EXPECT_EQ(Tavilon::GetLayoutSize(), client);
    EXPECT_EQ(window.GetLayoutId(), "TavilonLayout");
    // Stops here on a wrong count so the loop never asks for a child that is not there.
    ASSERT_EQ(window.GetChildCount(), 13);
    for (int i = 0; i < 13; ++i) {
        const Ctrl& child = *window.GetChild(i);
        EXPECT_EQ(child.GetLayoutId(), expected[i].id) << "child " << i;
        const Rect r = child.GetRect();
        const Rect e = expected[i].rect;
        // On failure, the message spells out the actual edges as left..right x top..bottom.
        EXPECT_TRUE(r == e) << expected[i].id << ": " << r.left << ".." << r.right << " x " << r.top << ".."
                            << r.bottom;
    }
}

TEST_F(WindowTest, ShowsTheFirstView)
{
    Tavilon& w = Window();
    EXPECT_EQ(w.GetTitle(), "Tavilon 2.1");
    EXPECT_EQ(w.GetQWidget()->windowTitle(), "Tavilon 2.1");
    // Both edits start as empty wide strings.
    EXPECT_EQ(w.inputlist.GetData(), Value(WString()));
    EXPECT_EQ(w.outputlist.GetData(), Value(WString()));
    EXPECT_EQ(w.outputlabel.GetText(), "Results");
    // Each drop list starts on its first entry. The length field starts on soundex's 4, both as
    // its value and as its text.
    EXPECT_EQ(Combo(w.separatorlist)->currentText(), "tab");
    EXPECT_EQ(w.separatorlist.GetData(), Value("\t"));
    EXPECT_EQ(Combo(w.algorithm)->currentText(), "soundex");
    EXPECT_EQ(w.algorithm.GetData(), Value("soundex"));
    EXPECT_EQ(w.codelenlist.GetData(), Value(4));
    EXPECT_EQ(SpinEdit(w.codelenlist)->text(), "4");

    const std::pair<const Label*, const char*> labels[] = {
        {&w.outputlabel, "Results"}, {&w.inputlabel, "Input List"}, {&w.separatorlabel, "separator"},
        {&w.typelabel, "algorithm"}, {&w.lengthlabel, "length"},
    };
    // Shown runs pending events before reading the native label text.
    for (const auto& [label, text] : labels)
        EXPECT_EQ(Shown(*label), text);
    const std::pair<const Button*, const char*> buttons[] = {
        {&w.copybutton, "Copy"}, {&w.computebutton, "Calculate"}, {&w.clearbutton, "Clear"}};
    for (const auto& [button, text] : buttons)
        EXPECT_EQ(static_cast<QPushButton*>(button->GetQWidget())->text(), text);
}

TEST_F(WindowTest, PlacesEveryControlAtZoomOne)
{
    // 440 × 320 is the client size at zoom 1.
    ExpectPlaced(Window(), kAtZoomOne, {440, 320});
}

TEST(WindowZoomTest, ScalesEveryNumberOnItsOwn)
{
    // The zoom applies to every window made after it is set, so it is set back to 1 at the end.
    Ctrl::SetLayoutZoom(1.75, 1.35);
    Tavilon window;
    ShowAndActivate(window.GetQWidget());
    ExpectPlaced(window, kAtZoomAbove, {770, 432});
    Ctrl::SetLayoutZoom(1, 1);
}

// The room a drop list of the given layout size leaves for its text.
QRect DropListTextRoom(int cx, int cy)
{
    // A standalone drop list is given the size the layout would give it at the current zoom. The
    // style is then asked for its edit-field rectangle, the room left inside the frame and beside
    // the arrow.
    DropList list;
    QComboBox* combo = Combo(list);
    combo->resize(Ctrl::HorzLayoutZoom(cx), Ctrl::VertLayoutZoom(cy));
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.frame = true;
    return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
}

TEST(WindowZoomTest, DefaultZoomLetsTheStandardFontFit)
{
    const QFont standard = QApplication::font();
    QFont font = standard;
    font.setFamily("DejaVu Sans");
    // Both 9 and 10 points must fit.
    const double sizes[] = {9, 10};
    for (const double points : sizes) {
        font.setPointSizeF(points);
        QApplication::setFont(font);
        Ctrl::SetLayoutZoom(0, 0);  // back to the font's own zoom
        const QFontMetrics metrics(font);
        // At these sizes the font's zoom never shrinks the layout below its zoom-one numbers.
        EXPECT_GE(Ctrl::HorzLayoutZoom(100), 100) << points;
        EXPECT_GE(Ctrl::VertLayoutZoom(100), 100) << points;
        // 80 × 19 and 72 × 19 are the algorithm and separator lists at zoom 1 (60..140 and
        // 148..220, 19 high).
        const QRect algorithm = DropListTextRoom(80, 19);
        const QRect separator = DropListTextRoom(72, 19);
        // The longest entries, metaphone and semicolon, must fit the edit field's width, and a
        // line must fit its height.
        EXPECT_LE(metrics.horizontalAdvance("metaphone"), algorithm.width()) << points;
        EXPECT_LE(metrics.horizontalAdvance("semicolon"), separator.width()) << points;
        EXPECT_LE(metrics.height(), algorithm.height()) << points;
        // The two upper labels are 64 wide and the length label 45. The Calculate button is 88
        // wide and needs 8 more for padding, and the labels are 15 high.
        EXPECT_LE(metrics.horizontalAdvance("separator"), Ctrl::HorzLayoutZoom(64)) << points;
        EXPECT_LE(metrics.horizontalAdvance("algorithm"), Ctrl::HorzLayoutZoom(64)) << points;
        EXPECT_LE(metrics.horizontalAdvance("length"), Ctrl::HorzLayoutZoom(45)) << points;
        EXPECT_LE(metrics.horizontalAdvance("Calculate") + 8, Ctrl::HorzLayoutZoom(88)) << points;
        EXPECT_LE(metrics.height(), Ctrl::VertLayoutZoom(15)) << points;
    }
    // Restores the application font and zoom that later tests build on.
    QApplication::setFont(standard);
    Ctrl::SetLayoutZoom(1, 1);
}

// The controls that Tab visits, in order, as the focus chain gives them.
std::vector<String> TabOrder(const Tavilon& window)
{
    // Walks the focus chain once around from the window. Widgets that Tab skips, or that are
    // hidden or disabled, are dropped. Each kept widget is mapped to the child that is it or
    // contains it, such as the spin's inner line edit to codelenlist, and consecutive repeats
    // collapse into one.
    std::vector<String> order;
    QWidget* top = window.GetQWidget();
    for (QWidget* w = top->nextInFocusChain(); w != top; w = w->nextInFocusChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(top) || !w->isEnabled())
            continue;
        for (int i = 0; i < window.GetChildCount(); ++i) {
            const Ctrl& child = *window.GetChild(i);
            if (child.GetQWidget() == w || child.GetQWidget()->isAncestorOf(w)) {
                if (order.empty() || order.back() != child.GetLayoutId())
                    order.push_back(child.GetLayoutId());
                break;
            }
        }
    }
    return order;
}

TEST_F(WindowTest, FocusFollowsTheOrderOfAdding)
{
    Tavilon& w = Window();
    // The expected order is the order of adding from the layout table, with the five labels left
    // out.
    const std::vector<String> expected = {"copybutton", "computebutton", "clearbutton", "inputlist",
                                          "outputlist", "separatorlist", "algorithm",   "codelenlist"};
    EXPECT_EQ(TabOrder(w), expected);

    w.separatorlist.SetFocus();
    // Focus arrives through the event loop, so the test waits for it. Tab then goes from the
    // separator list to algorithm even though algorithm lies to its left, since order follows
    // adding, not position.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.separatorlist.HasFocus(); }));
    QTest::keyClick(w.separatorlist.GetQWidget(), Qt::Key_Tab);
    EXPECT_TRUE(w.algorithm.HasFocus());
    QTest::keyClick(w.algorithm.GetQWidget(), Qt::Key_Tab);
    EXPECT_TRUE(w.codelenlist.HasFocus());
}

}  // namespace
}  // namespace window_test

// One line of millions of characters through the offscreen window: pasted into
// the input list with the paste key, "Calculate" and "Copy" clicked, a repaint
// with the caret at the line's end, and End with its repaint. Each figure is
// the time from the event to the window painted again.
// Run: long_line_bench (QT_QPA_PLATFORM=offscreen is set when none is given)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <cstdio>

#include <CtrlLib/TextEditorWidget.h>

#include "PeakMemory.h"
#include "WordList.h"
#include "app/Tavilon.h"

using namespace Upp;

namespace {

// Words of the system word list joined by blanks, cut to `length` characters.
QString LongLine(qsizetype length)
{
    const std::vector<String>& words = SystemWords();
    QString line;
    line.reserve(length + 64);
    for (size_t i = 0; line.size() < length; ++i) {
        line += QString::fromUtf8(words[i % words.size()].Begin(), words[i % words.size()].GetLength());
        line += QLatin1Char(' ');
    }
    line.truncate(length);
    return line;
}

TextEditorWidget& Editor(LineEdit& list)
{
    return *static_cast<TextEditorWidget*>(list.GetQWidget());
}

// The window shown and active, the input list focused and the clipboard
// holding one line of `length` characters.
struct LongLineWindow {
    explicit LongLineWindow(qsizetype length)
    {
        QGuiApplication::clipboard()->setText(LongLine(length));
        window.GetQWidget()->show();
        window.GetQWidget()->activateWindow();
        if (!QTest::qWaitForWindowActive(window.GetQWidget()))
            std::fprintf(stderr, "The window did not become active.\n");
        Editor(window.inputlist).setFocus();
        QCoreApplication::processEvents();
    }

    void Paste()
    {
        QTest::keyClick(&Editor(window.inputlist), Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }

    Tavilon window;
};

void Report(benchmark::State& state)
{
    state.counters["chars"] = static_cast<double>(state.range(0));
    state.counters["peak_MiB"] = PeakMemoryMiB();
}

void Paste(benchmark::State& state)
{
    LongLineWindow fixture(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        fixture.window.inputlist.Clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        fixture.Paste();
    }
    if (Editor(fixture.window.inputlist).GetLine(0).size() != state.range(0))
        state.SkipWithError("the paste did not keep the whole line");
    Report(state);
}

void Calculate(benchmark::State& state)
{
    LongLineWindow fixture(state.range(0));
    fixture.Paste();
    for (auto _ : state) {
        QTest::mouseClick(fixture.window.computebutton.GetQWidget(), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    if (fixture.window.outputlist.GetData().ToString().IsEmpty())
        state.SkipWithError("the run wrote no line");
    Report(state);
}

void Copy(benchmark::State& state)
{
    LongLineWindow fixture(state.range(0));
    fixture.Paste();
    QTest::mouseClick(fixture.window.computebutton.GetQWidget(), Qt::LeftButton);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QTest::mouseClick(fixture.window.copybutton.GetQWidget(), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    if (QGuiApplication::clipboard()->text().size() <= state.range(0))
        state.SkipWithError("the clipboard does not hold the result");
    Report(state);
}

// What a caret blink costs at most: the whole view painted again.
void RepaintAtEnd(benchmark::State& state)
{
    LongLineWindow fixture(state.range(0));
    fixture.Paste();
    TextEditorWidget& editor = Editor(fixture.window.inputlist);
    for (auto _ : state)
        editor.viewport()->repaint();
    if (editor.GetCaret() != state.range(0))
        state.SkipWithError("the caret is not at the line's end");
    Report(state);
}

void EndKey(benchmark::State& state)
{
    LongLineWindow fixture(state.range(0));
    fixture.Paste();
    TextEditorWidget& editor = Editor(fixture.window.inputlist);
    for (auto _ : state) {
        state.PauseTiming();
        QTest::keyClick(&editor, Qt::Key_Home);
        editor.viewport()->repaint();
        state.ResumeTiming();
        QTest::keyClick(&editor, Qt::Key_End);
        editor.viewport()->repaint();
    }
    if (editor.GetCaret() != state.range(0))
        state.SkipWithError("End did not reach the line's end");
    Report(state);
}

constexpr int64_t kMillion = 1000000;

BENCHMARK(Paste)->Arg(kMillion)->Arg(10 * kMillion)->Arg(50 * kMillion)->Unit(benchmark::kMillisecond);
BENCHMARK(Calculate)->Arg(kMillion)->Arg(10 * kMillion)->Arg(50 * kMillion)->Unit(benchmark::kMillisecond);
BENCHMARK(Copy)->Arg(kMillion)->Arg(10 * kMillion)->Arg(50 * kMillion)->Unit(benchmark::kMillisecond);
BENCHMARK(RepaintAtEnd)->Arg(kMillion)->Arg(10 * kMillion)->Arg(50 * kMillion)->Unit(benchmark::kMillisecond);
BENCHMARK(EndKey)->Arg(kMillion)->Arg(10 * kMillion)->Arg(50 * kMillion)->Unit(benchmark::kMillisecond);

}  // namespace

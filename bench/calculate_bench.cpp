// "Calculate" over long input lists through the offscreen window: from the
// click to the result list holding the text and the window painted.
// Run: calculate_bench (QT_QPA_PLATFORM=offscreen is set when none is given)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>

#include "PeakMemory.h"
#include "WordList.h"
#include "app/Tavilon.h"

using namespace Upp;

namespace {

// `lines` words of the system word list, over and over, one per line.
String InputList(int lines)
{
    const std::vector<String>& words = SystemWords();
    String text;
    for (int i = 0; i < lines; ++i) {
        if (i)
            text.Cat("\r\n");
        text.Cat(words[static_cast<size_t>(i) % words.size()]);
    }
    return text;
}

void CalculateList(benchmark::State& state, const char* algorithm_key)
{
    const int lines = static_cast<int>(state.range(0));
    Tavilon window;
    window.GetQWidget()->show();
    window.inputlist.SetData(InputList(lines));
    window.algorithm.SetIndex(String(algorithm_key) == "metaphone" ? 1 : 0);
    window.AlgorithmChanged();
    QCoreApplication::processEvents();

    for (auto _ : state) {
        QTest::mouseClick(window.computebutton.GetQWidget(), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    if (window.outputlabel.GetText() == "Results" || window.outputlist.GetData().ToString().IsEmpty())
        state.SkipWithError("the run wrote no line");
    state.counters["lines"] = benchmark::Counter(static_cast<double>(lines) * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
    state.counters["peak_MiB"] = PeakMemoryMiB();
}

void SoundexList(benchmark::State& state)
{
    CalculateList(state, "soundex");
}

void MetaphoneList(benchmark::State& state)
{
    CalculateList(state, "metaphone");
}

BENCHMARK(SoundexList)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(MetaphoneList)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

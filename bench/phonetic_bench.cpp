// Both encoders over Debian's American English word list (package wamerican),
// the length read through a reader per word as the window reads its field.
// Run: phonetic_bench --benchmark_repetitions=3
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "phonetic/Metaphone.h"
#include "phonetic/Soundex.h"
#include "WordList.h"

using namespace Upp;

namespace {


template <String (*Encode)(String, Phonetic::ReadCodeLength, const void*)>
void EncodeWordList(benchmark::State& state)
{
    const std::vector<String>& words = SystemWords();
    // Read through a function pointer, as the window reads its length field.
    const int codeLength = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (const String& word : words) {
            String code = Encode(word, Phonetic::ReadFixedCodeLength, &codeLength);
            benchmark::DoNotOptimize(code);
        }
    }
    state.counters["words"] =
        benchmark::Counter(static_cast<double>(state.iterations() * words.size()), benchmark::Counter::kIsRate);
}

void SoundexWordList(benchmark::State& state)
{
    EncodeWordList<Phonetic::SoundexCode>(state);
}

void MetaphoneWordList(benchmark::State& state)
{
    EncodeWordList<Phonetic::MetaphoneCode>(state);
}

}  // namespace

BENCHMARK(SoundexWordList)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(MetaphoneWordList)->Arg(6)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

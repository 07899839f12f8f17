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

using namespace Upp;

namespace {

constexpr const char* kWordList = "/usr/share/dict/american-english";

const std::vector<String>& Words()
{
    static const std::vector<String> words = [] {
        std::vector<String> list;
        std::ifstream file(kWordList);
        for (std::string line; std::getline(file, line);)
            list.emplace_back(line);
        if (list.empty()) {
            std::fprintf(stderr, "No words in %s: install the Debian package wamerican.\n", kWordList);
            std::exit(EXIT_FAILURE);
        }
        return list;
    }();
    return words;
}

// Stands in for the window's length field.
struct LengthField {
    int codeLength;
    static int Read(const void* field) { return static_cast<const LengthField*>(field)->codeLength; }
};

template <String (*Encode)(String, Phonetic::ReadCodeLength, const void*)>
void EncodeWordList(benchmark::State& state)
{
    const std::vector<String>& words = Words();
    const LengthField field{static_cast<int>(state.range(0))};
    for (auto _ : state) {
        for (const String& word : words) {
            String code = Encode(word, LengthField::Read, &field);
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

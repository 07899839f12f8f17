// Debian's American English word list (package wamerican), the benchmarks' input.
#pragma once

#include <Core/Core.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

inline const std::vector<Upp::String>& SystemWords()
{
    // A function-local static: the file is read once, on the first call, and every later call
    // returns the same list.
    static const std::vector<Upp::String> words = [] {
        constexpr const char* kWordList = "/usr/share/dict/american-english";
        std::vector<Upp::String> list;
        std::ifstream file(kWordList);
        // Each line becomes one entry, blank lines included; a missing or unreadable file simply
        // yields no lines.
        for (std::string line; std::getline(file, line);)
            list.emplace_back(line);
        // An empty list ends the process, since callers take an index modulo words.size().
        if (list.empty()) {
            std::fprintf(stderr, "No words in %s: install the Debian package wamerican.\n", kWordList);
            std::exit(EXIT_FAILURE);
        }
        return list;
    }();
    return words;
}

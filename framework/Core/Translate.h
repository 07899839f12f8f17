// Translatable texts.
//
// t_("text") gives the text as the current language shows it. A text may begin
// with a context that tells translators apart equal words; the context ends at
// the first single vertical tab and is never shown ("\vlength" shows "length").
// Every text written with t_ anywhere in the program is known from start-up on,
// so the whole set can be exported before any of it is shown.
#pragma once

#include <cstddef>
#include <vector>

namespace Upp {

// The text as shown, without its context. No language is ever selected, so it is
// the text as written.
const char* GetLngString(const char* text);

// Notes a translatable text (with its context); returns it unchanged.
const char* RegisterTranslatable(const char* text);
// Every noted text, in the order of first registration, each once.
std::vector<const char*> GetTranslatables();

template <std::size_t N>
struct TrLiteral {
    char text[N];
    constexpr TrLiteral(const char (&s)[N])
    {
        for (std::size_t i = 0; i < N; ++i)
            text[i] = s[i];
    }
};

// One instance per distinct text; its registration runs at start-up.
template <TrLiteral Text>
struct TrEntry {
    static inline const char* const registered = RegisterTranslatable(Text.text);
    static const char* Get() { return GetLngString(registered); }
};

}  // namespace Upp

#define t_(text) (::Upp::TrEntry<::Upp::TrLiteral(text)>::Get())

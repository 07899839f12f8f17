/*
 * Keeps the process-wide list of translatable texts that TrEntry registers at start-up, and strips
 * the translator context from a text before it is shown. The list is guarded by a mutex and holds
 * each distinct text once, compared by content, under the pointer of its first registration.
 */
#include "Translate.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace Upp {

namespace {

struct Registry {
    std::mutex lock;
    std::vector<const char*> texts;
};

// A function-local static is built on first use, so registrations running during the static
// initialisation of other files find it ready.
Registry& GetRegistry()
{
    static Registry registry;
    return registry;
}

}  // namespace

const char* GetLngString(const char* text)
{
    // The context ends at the first vertical tab that is not doubled.
    for (const char* p = text; *p; ++p) {
        if (*p != '\v')
            continue;
        // A doubled tab belongs to the text and is stepped over whole; a single tab at the very
        // end leaves the empty text to show. "\vlength" gives "length", while "a\v\vb" has no
        // context and is returned whole.
        if (p[1] == '\v') {
            ++p;
            continue;
        }
        return p + 1;
    }
    return text;
}

const char* RegisterTranslatable(const char* text)
{
    Registry& registry = GetRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    // The scan is linear and compares contents. Only the pointer is stored, so each text must
    // outlive the registry.
    const bool known = std::any_of(registry.texts.begin(), registry.texts.end(),
                                   [&](const char* t) { return std::strcmp(t, text) == 0; });
    if (!known)
        registry.texts.push_back(text);
    return text;
}

std::vector<const char*> GetTranslatables()
{
    Registry& registry = GetRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    return registry.texts;
}

}  // namespace Upp

// The framework's "no value": for integers the smallest int, for texts the empty text.
#pragma once

#include <climits>

#include "String.h"

namespace Upp {

constexpr int INT_NULL = INT_MIN;

struct Nuller {
    constexpr operator int() const { return INT_NULL; }
    operator String() const { return String(); }
};

inline constexpr Nuller Null{};

constexpr bool IsNull(int number) { return number == INT_NULL; }
inline bool IsNull(const String& text) { return text.IsEmpty(); }

}  // namespace Upp

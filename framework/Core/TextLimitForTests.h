// For tests only: lowers the most a String or WString may hold, so that the
// way a program stops at the limit can be tried on texts of a few dozen bytes
// instead of gigabytes. Not included by Core.h; no program code uses it.
#pragma once

#include "String.h"

namespace Upp {

class TextLimitForTests {
public:
    // Texts of up to 15 bytes live inside a String and never ask for the
    // limit, so a lower limit than that would not hold for them. Texts made
    // before the limit was lowered may still fill the room they already have.
    explicit TextLimitForTests(int max_length) : saved_(detail::text_limit)
    {
        detail::text_limit = max_length < 15 ? 15 : max_length;
    }
    ~TextLimitForTests() { detail::text_limit = saved_; }
    TextLimitForTests(const TextLimitForTests&) = delete;
    TextLimitForTests& operator=(const TextLimitForTests&) = delete;

private:
    int saved_;
};

}  // namespace Upp

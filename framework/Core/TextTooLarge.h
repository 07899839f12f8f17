// Thrown when a text would grow past what a String or a WString can hold
// (their lengths are ints). The text that was being built is left as it was.
#pragma once

#include <stdexcept>

namespace Upp {

struct TextTooLarge : std::length_error {
    TextTooLarge() : std::length_error("text too large") {}
};

}  // namespace Upp

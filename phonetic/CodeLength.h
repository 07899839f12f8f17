// How an encoder learns the code length: it asks once per word, at the moment
// its rules say, so a caller can read a control only when it is needed.
#pragma once

namespace Phonetic {

// Gives the code length; the null integer (INT_MIN) stands for "no length".
using ReadCodeLength = int (*)(const void* context);

// A reader for a length known in advance; the context points to the int.
inline int ReadFixedCodeLength(const void* context)
{
    return *static_cast<const int*>(context);
}

}  // namespace Phonetic

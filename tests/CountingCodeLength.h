// A code-length source that counts how often an encoder asks it.
#pragma once

struct CountingCodeLength {
    int codeLength;
    int reads = 0;

    static int Read(const void* context)
    {
        auto* source = const_cast<CountingCodeLength*>(static_cast<const CountingCodeLength*>(context));
        ++source->reads;
        return source->codeLength;
    }
};

#include "HugePages.h"

#include <cstdint>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

namespace Upp {

void AskForHugePages(const void* block, size_t bytes) noexcept
{
#ifdef MADV_HUGEPAGE
    constexpr uintptr_t kHugePage = uintptr_t(2) << 20;
    // Smaller blocks may come from the shared heap, where huge pages would
    // outlive the block and swell the memory in use; blocks of this size
    // always get a mapping of their own.
    constexpr size_t kOwnMapping = size_t(32) << 20;
    if (bytes < kOwnMapping)
        return;
    const auto start = reinterpret_cast<uintptr_t>(block);
    const uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t last = (start + bytes) & ~(kHugePage - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)block;
    (void)bytes;
#endif
}

}  // namespace Upp

// Filling a fresh block of tens of megabytes costs mostly page faults; with
// huge pages there are some hundred times fewer. The texts that the editors
// hand over whole are that large.
#pragma once

#include <cstddef>

namespace Upp {

// Asks the system to back `block` with huge pages where it can; does so only
// for blocks of tens of megabytes, and only before their first write.
void AskForHugePages(const void* block, size_t bytes) noexcept;

}  // namespace Upp

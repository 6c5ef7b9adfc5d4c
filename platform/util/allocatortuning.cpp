#include "util/allocatortuning.h"

#include <malloc.h>

namespace AllocatorTuning {

void keepFreedMemory()
{
    // Blocks up to 32 MiB (the largest the allocator allows here) come from
    // the heap, and the heap is trimmed only past 512 MiB of free space.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
}

} // namespace AllocatorTuning

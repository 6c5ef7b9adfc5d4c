#include "util/allocatortuning.h"

#include <malloc.h>

namespace AllocatorTuning {

void keepFreedMemory()
{
    // Blocks up to 32 MiB (the largest the allocator allows here) come from
    // the heap, and the heap is trimmed only past 512 MiB of free space.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    // Kept memory is kept per arena, and by default each new thread may get
    // an arena of its own (up to eight per core): video streaming threads
    // and transfer workers come and go, each leaving the peak of its arena
    // resident, so a page playing live alarms grew by 100 MiB and more a
    // minute. Two arenas share that memory between all threads.
    mallopt(M_ARENA_MAX, 2);
}

void releaseFreedMemory()
{
    malloc_trim(0);
}

} // namespace AllocatorTuning

// engine/app/allocator.cpp: allocator settings for a process that loads and drops pictures scene by scene.
#include "engine/app/allocator.h"

#include <cstdlib>  // defines __GLIBC__ where it applies

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

namespace {

// Below this a block lives in the heap. The C library would otherwise raise the limit to the size of every
// large block freed, so that a picture dropped once leaves its size in the heap from then on.
constexpr int largeBlockBytes = 256 << 10;
// Free memory the heap keeps at its top before giving it back, and what it asks for beyond a need: a
// frame's worth of small blocks comes and goes without a trip to the system.
constexpr int keptFreeBytes = 4 << 20;
constexpr int growthPadBytes = 1 << 20;

}  // namespace

void tuneAllocator() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, largeBlockBytes);
    mallopt(M_TRIM_THRESHOLD, keptFreeBytes);
    mallopt(M_TOP_PAD, growthPadBytes);
#endif
}

}  // namespace engine

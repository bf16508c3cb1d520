// engine/app/allocator.h: how the C library's allocator holds and hands back memory, set once at start-up.
#pragma once

namespace engine {

// Large blocks (pictures, frames, the driver's textures) get pages of their own, which go back to the system
// as soon as they are freed, instead of raising the heap for good; the heap of small blocks is not trimmed
// after every frame, which would make the next frame fault its pages in again. Call before anything
// allocates much; elsewhere than with the GNU C library it does nothing.
void tuneAllocator();

}  // namespace engine

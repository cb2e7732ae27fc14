#pragma once
// How the process's allocator treats large blocks (pictures, their decoded pixels, the GL
// driver's texture storage).

namespace eng {

// Every block of at least `kLargeBlockBytes` is mapped on its own and handed back to the system
// when freed. glibc starts so, but raises that threshold to the size of each large block freed,
// after which pictures are cut from the heap, and a heap cut into picture-sized pieces of many
// sizes keeps what was freed: a long play grew by a third over 200 scene changes with nothing
// leaked. A fixed threshold keeps resident memory to what is alive. Call once at start-up,
// before anything large is allocated; false where the allocator has no such setting.
inline constexpr int kLargeBlockBytes = 256 * 1024;
bool returnLargeBlocksWhenFreed();

}  // namespace eng

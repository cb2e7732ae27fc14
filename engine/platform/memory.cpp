#include "engine/platform/memory.h"

#include <cstdlib>  // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

bool returnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
  // Setting the threshold also turns off glibc's raising of it (and of the trim threshold).
  return mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes) == 1;
#else
  return false;
#endif
}

}  // namespace eng

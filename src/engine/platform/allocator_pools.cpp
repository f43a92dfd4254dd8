#include "engine/platform/allocator_pools.h"

#include <malloc.h>

namespace Reelplot::Engine {
namespace {

// Fewer pools make threads wait on each other's allocations; four cost no processor time that could be measured.
constexpr int poolCount = 4;

}  // namespace

void LimitAllocatorPools() {
    mallopt(M_ARENA_MAX, poolCount);
}

}  // namespace Reelplot::Engine

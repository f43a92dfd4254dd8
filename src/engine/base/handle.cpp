/*
 * Manages the shared cell through which observers learn that a tracked object is gone.
 */
#include "engine/base/handle.h"

#include "engine/base/type_name.h"

#include <stdexcept>

namespace Reelplot::Engine {

void Lifeline::Release() {
    // The cell outlives its object until the last holder lets go.
    if (--cell->holders == 0)
        delete cell;
}

Tracked::Tracked() {
    // A new cell's holder count of 1 stands for `life` itself.
    life.cell = new Lifeline::Cell;
}

void ThrowNullHandle(const std::type_info& pointerType) {
    throw std::logic_error("use of a missing or destroyed " + TypeName(pointerType));
}

}  // namespace Reelplot::Engine

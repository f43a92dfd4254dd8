/*
 * Keeps a stack of release functions, one per RunState type created, and unwinds it when the run
 * ends.
 */
#include "engine/base/run_state.h"

#include <vector>

namespace Reelplot::Engine {
namespace {

std::vector<void (*)()>& Releases() {
    static auto& releases = *new std::vector<void (*)()>;
    return releases;
}

}  // namespace

void Detail::AtEndOfRun(void (*release)()) {
    Releases().push_back(release);
}

void EndRun() {
    // Pops before calling, because a destructor may create state again and push another release.
    while (!Releases().empty()) {
        const auto release = Releases().back();
        Releases().pop_back();
        release();
    }
}

}  // namespace Reelplot::Engine

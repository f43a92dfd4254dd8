#pragma once

#include "engine/base/names.h"

#include <new>

namespace Reelplot::Engine {

namespace Detail {

void AtEndOfRun(void (*release)());

template <class T>
inline T* runState = nullptr;

}  // namespace Detail

/// The one `T` of this run of the game, made on first use and destroyed when the run ends. Whatever would otherwise
/// be a static variable lives here, so that a restart inside one process starts from nothing. Main thread only.
template <class T>
T& RunState() {
    if (!Detail::runState<T>) {
        Detail::runState<T> = new T();
        Detail::AtEndOfRun([] {
            delete Detail::runState<T>;
            Detail::runState<T> = nullptr;
        });
    }
    return *Detail::runState<T>;
}

/// The run's `T` if something has used it, else null. For destructors, and for frame steps of idle services.
template <class T>
T* ExistingRunState() {
    return Detail::runState<T>;
}

/// Destroys all run state, the newest first.
void EndRun();

}  // namespace Reelplot::Engine

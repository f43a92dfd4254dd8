#pragma once

#include <string>

namespace Reelplot::Testing {

/// Faults of the disk under the player's store, for the runs that check what a kill or a full disk leaves of it.
///
/// `spec` is "kill-at-write=N" (the process kills itself in the middle of its N-th write to a store file, having
/// written half of it), "kill-in-group=G,W" (the same in the W-th write of its G-th group of writes that land
/// together, or right after that group has landed when it has fewer writes) or "full-after-writes=N" (the first N
/// writes reach the disk, every later one finds it full). Writes and groups are counted from the start of the run,
/// writes over the store, its log and its journal. An empty `spec` leaves the
/// disk alone. Call before the store is first opened; false with `error` set for a spec that is not understood.
bool InstallStoreFaults(const std::string& spec, std::string& error);

}  // namespace Reelplot::Testing

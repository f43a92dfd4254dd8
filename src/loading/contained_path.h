#pragma once

#include <string_view>

namespace Reelplot {

/// Whether a path from a document, read below a root folder, stays below it: its ".." segments never climb above
/// where it starts. Backslashes count as separators.
bool StaysInsideRoot(std::string_view relative);

}  // namespace Reelplot

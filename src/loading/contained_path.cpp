/*
 * Checks a relative path by its text alone, counting folder depth segment by segment without
 * touching the file system.
 */
#include "loading/contained_path.h"

namespace Reelplot {

bool StaysInsideRoot(std::string_view relative) {
    if (relative.find('\0') != std::string_view::npos)
        return false;
    int depth = 0;
    std::size_t start = 0;
    while (start <= relative.size()) {
        const std::size_t end = relative.find_first_of("/\\", start);
        const std::string_view segment =
            relative.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (segment == "..") {
            // "a/../b" runs 1, 0, 1 and passes; "a/../../b" reaches -1 and fails, although it goes
            // down again afterwards.
            if (--depth < 0)
                return false;
        } else if (!segment.empty() && segment != ".") {
            ++depth;
        }
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return true;
}

}  // namespace Reelplot

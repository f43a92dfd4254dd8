#pragma once

#include <string>

namespace Reelplot {

/// Day numbers and counts as Chinese numerals.
class NumToChinese {
public:
    /// 0 to 9999: 10 gives "十", 101 "一百零一". Anything else throws `std::out_of_range` with the message
    /// "仅支持 0 到 9999 的整数".
    static std::string ToChinese(int number);
};

}  // namespace Reelplot

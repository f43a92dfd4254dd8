/*
 * Writes a number in Chinese by walking its decimal digits from the highest place, adding each
 * non-zero digit with its unit and folding a run of inner zeros into one.
 */
#include "foundation/num_to_chinese.h"

#include <stdexcept>
#include <string_view>

namespace Reelplot {
namespace {

constexpr std::string_view Digits[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
constexpr std::string_view Units[] = {"", "十", "百", "千"};

}  // namespace

std::string NumToChinese::ToChinese(int number) {
    // The unit table ends at thousands, so a fifth digit would index past it.
    if (number > 9999 || number < 0)
        throw std::out_of_range("仅支持 0 到 9999 的整数");
    if (number == 0)
        return std::string(Digits[0]);
    const std::string digits = std::to_string(number);
    const int length = static_cast<int>(digits.size());
    std::string result;
    bool zeroPending = false;
    for (int index = 0; index < length; ++index) {
        const int digit = digits[index] - '0';
        const int position = length - 1 - index;
        if (digit == 0) {
            // A zero is noted here but written only before a later non-zero digit: 1001 gives
            // "一千零一", while 1100 gives "一千一百" because nothing follows its zeros.
            zeroPending = !result.empty();
            continue;
        }
        if (zeroPending) {
            result += Digits[0];
            zeroPending = false;
        }
        // "十五", not "一十五", for the teens.
        if (!(length == 2 && index == 0 && digit == 1))
            result += Digits[digit];
        if (position > 0)
            result += Units[position];
    }
    return result;
}

}  // namespace Reelplot

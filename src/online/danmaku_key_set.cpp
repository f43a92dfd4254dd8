/*
 * Keeps a hash set for lookup and a queue for age in step, so each key stands once in both.
 */
#include "online/danmaku_key_set.h"

namespace Reelplot {

bool DanmakuKeySet::Add(const std::string& key) {
    if (!keys.insert(key).second)
        return false;
    order.push_back(key);
    return true;
}

void DanmakuKeySet::Clear() {
    keys.clear();
    order.clear();
}

bool DanmakuKeySet::TrimAbove(std::size_t limit) {
    if (order.size() <= limit)
        return false;
    // With 5 keys and a limit of 4, 2 go and 3 stay.
    const std::size_t dropped = order.size() / 2;
    for (std::size_t index = 0; index < dropped; ++index) {
        keys.erase(order.front());
        order.pop_front();
    }
    return true;
}

}  // namespace Reelplot

#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <unordered_set>

namespace Reelplot {

/// The keys of the comments already handled, remembering the order in which they came, so that the oldest can be
/// let go when the set grows too large.
class DanmakuKeySet {
public:
    bool Contains(const std::string& key) const { return keys.contains(key); }
    /// False when the key was there already.
    bool Add(const std::string& key);
    std::size_t Count() const { return keys.size(); }
    void Clear();
    /// Above `limit` keys, keeps only those after the oldest half (rounded down). True when it did.
    bool TrimAbove(std::size_t limit);
    /// Oldest first.
    const std::deque<std::string>& InOrder() const { return order; }

private:
    std::unordered_set<std::string> keys;
    std::deque<std::string> order;
};

}  // namespace Reelplot

#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Reelplot {

/// A map from names that walks its entries in the order they were first inserted; names compare exactly.
template <class Value>
class OrderedMap {
public:
    using Entry = std::pair<std::string, Value>;

    /// The entry's value, or null. The pointer is good until the map next changes.
    const Value* Find(std::string_view key) const {
        const auto found = index.find(key);
        return found == index.end() ? nullptr : &entries[found->second].second;
    }
    Value* Find(std::string_view key) {
        const auto found = index.find(key);
        return found == index.end() ? nullptr : &entries[found->second].second;
    }

    bool Contains(std::string_view key) const { return index.find(key) != index.end(); }

    /// A new key goes last; a known one keeps its place.
    void Set(const std::string& key, Value value) {
        if (Value* existing = Find(key)) {
            *existing = std::move(value);
            return;
        }
        index.emplace(key, entries.size());
        entries.emplace_back(key, std::move(value));
    }

    /// The entry, made with a default value when missing.
    Value& GetOrAdd(const std::string& key) {
        if (!Contains(key))
            Set(key, Value{});
        return *Find(key);
    }

    bool Erase(std::string_view key) {
        const auto found = index.find(key);
        if (found == index.end())
            return false;
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(found->second));
        Reindex();
        return true;
    }

    void Clear() {
        entries.clear();
        index.clear();
    }

    std::size_t Size() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }

    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

    /// The keys in order, a copy that outlives changes to the map.
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        keys.reserve(entries.size());
        for (const Entry& entry : entries)
            keys.push_back(entry.first);
        return keys;
    }

    bool operator==(const OrderedMap& other) const { return entries == other.entries; }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    void Reindex() {
        index.clear();
        for (std::size_t i = 0; i < entries.size(); ++i)
            index.emplace(entries[i].first, i);
    }

    std::vector<Entry> entries;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index;
};

}  // namespace Reelplot

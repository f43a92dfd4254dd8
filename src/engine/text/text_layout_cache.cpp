/*
 * Keeps finished layouts and hands them out again for equal text, settings and box. `LayOutText`
 * looks the key up in a hash index that points into a list ordered by use, and both must change
 * together. The two preferred-size functions go through it as well, with adjusted settings.
 */
#include "engine/base/run_state.h"
#include "engine/text/text_layout.h"

#include <bit>
#include <list>
#include <unordered_map>

// Texts are laid out again only when their text, settings or box change: an unchanged text costs a look-up.

namespace Reelplot::Engine {
namespace {

/// Enough for every text of a few screens; the least recently used go first.
constexpr std::size_t capacity = 2048;

// Equality is by default comparison, so a new field in `TextSettings` counts at once; leaving it
// out of `KeyHash` would cost extra collisions, not wrong matches.
struct Key {
    std::string text;
    TextSettings settings;
    Vector2 box;

    bool operator==(const Key&) const = default;
};

struct KeyHash {
    std::size_t operator()(const Key& key) const {
        std::size_t hash = std::hash<std::string>()(key.text);
        const auto mix = [&hash](std::uint32_t value) { hash ^= value + 0x9e3779b9u + (hash << 6) + (hash >> 2); };
        const TextSettings& settings = key.settings;
        for (const float value : {settings.fontSize, settings.lineSpacing, settings.minSize, settings.maxSize,
                                  settings.pixelScale, key.box.x, key.box.y})
            mix(std::bit_cast<std::uint32_t>(value + 0.0f));  // + 0 makes -0 hash as 0, as they compare equal.
        // Each setting has bits of its own: centred, bottom-aligned and wrapping gives 1 + 32 +
        // 256 = 289.
        mix(static_cast<std::uint32_t>(settings.horizontal) | static_cast<std::uint32_t>(settings.vertical) << 4 |
            settings.wrap << 8 | settings.truncate << 9 | settings.richText << 10 | settings.bold << 11 |
            settings.bestFit << 12);
        return hash;
    }
};

struct LayoutCache {
    using Entry = std::pair<Key, std::shared_ptr<const TextLayout>>;
    // Most recently used first. List iterators survive splicing and the removal of other entries,
    // which is what lets `index` store them.
    std::list<Entry> recent;
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index;
};

}  // namespace

std::shared_ptr<const TextLayout> LayOutText(std::string_view text, const TextSettings& settings, Vector2 boxSize) {
    LayoutCache& cache = RunState<LayoutCache>();
    Key key{std::string(text), settings, boxSize};
    if (const auto found = cache.index.find(key); found != cache.index.end()) {
        // Moves the entry to the front without copying it, and the stored iterator stays valid.
        cache.recent.splice(cache.recent.begin(), cache.recent, found->second);
        return found->second->second;
    }
    auto layout = std::make_shared<const TextLayout>(MakeTextLayout(text, settings, boxSize));
    cache.recent.emplace_front(key, layout);
    cache.index.emplace(std::move(key), cache.recent.begin());
    // One entry is added at a time, so removing one is enough. The index entry goes first because
    // its key is read from the list's last entry. A caller still holding the layout keeps it
    // alive.
    if (cache.recent.size() > capacity) {
        cache.index.erase(cache.recent.back().first);
        cache.recent.pop_back();
    }
    return layout;
}

// Alignment does not affect the measured size, so resetting it lets differently aligned texts
// share one cache entry.
float PreferredTextWidth(std::string_view text, const TextSettings& settings) {
    TextSettings unwrapped = settings;
    unwrapped.wrap = false;
    unwrapped.truncate = false;
    unwrapped.bestFit = false;
    unwrapped.horizontal = HorizontalAlignment::Left;
    unwrapped.vertical = VerticalAlignment::Top;
    return LayOutText(text, unwrapped, {0, 0})->size.x;
}

// The caller's `wrap` is kept, and a width of 0 or less also leaves lines unwrapped.
float PreferredTextHeight(std::string_view text, const TextSettings& settings, float width) {
    TextSettings wrapped = settings;
    wrapped.truncate = false;
    wrapped.bestFit = false;
    wrapped.horizontal = HorizontalAlignment::Left;
    wrapped.vertical = VerticalAlignment::Top;
    return LayOutText(text, wrapped, {width, 0})->size.y;
}

}  // namespace Reelplot::Engine

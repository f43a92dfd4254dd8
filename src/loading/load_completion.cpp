/*
 * Ends a load through state that all copies of a completion and its delivery functions share, so
 * the first answer wins.
 */
#include "loading/load_completion.h"

namespace Reelplot {

LoadCompletion::LoadCompletion(AssetCallback callback, std::shared_ptr<AssetCacheManager> cache, std::string keyPath)
    : state(std::make_shared<State>(State{std::move(callback), std::move(cache), std::move(keyPath)})) {}

void LoadCompletion::State::Call(Asset asset) {
    if (invoked)
        return;
    // Set before the call, so that a callback that throws or comes back here is not run twice.
    invoked = true;
    if (callback)
        callback(std::move(asset));
}

AssetCallback LoadCompletion::Deliver() const {
    return [state = state](Asset asset) {
        // A late asset, after the callback has run, is not cached either.
        if (asset && state->cache && !state->invoked)
            state->cache->CacheAsset(state->keyPath, asset);
        state->Call(std::move(asset));
    };
}

void LoadCompletion::FinishWithNull() const {
    state->Call({});
}

void CallThen(const AssetCallback& callback, Asset asset, const std::function<void()>& then) {
    try {
        if (callback)
            callback(std::move(asset));
    } catch (...) {
        then();
        throw;
    }
    then();
}

}  // namespace Reelplot

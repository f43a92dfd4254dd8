#pragma once

#include "loading/asset.h"
#include "loading/asset_cache_manager.h"

#include <functional>
#include <memory>
#include <string>

namespace Reelplot {

/// The end of one strategy load: caches the asset it is given under the key path, passes it to the caller's
/// callback, and makes sure that callback runs exactly once, with null when nothing came.
class LoadCompletion {
public:
    LoadCompletion(AssetCallback callback, std::shared_ptr<AssetCacheManager> cache, std::string keyPath);

    /// For a step that delivers the asset (or null): caches a live one, then calls back.
    AssetCallback Deliver() const;
    /// Calls back with null unless the callback has run.
    void FinishWithNull() const;

private:
    struct State {
        AssetCallback callback;
        std::shared_ptr<AssetCacheManager> cache;
        std::string keyPath;
        bool invoked = false;

        void Call(Asset asset);
    };

    std::shared_ptr<State> state;
};

/// Calls back, then runs `then`, also when the callback throws: a lane slot must be given back whatever the caller
/// does with its asset.
void CallThen(const AssetCallback& callback, Asset asset, const std::function<void()>& then);

}  // namespace Reelplot

#pragma once

#include "engine/base/handle.h"
#include "engine/scene/game_object.h"

#include <string_view>

namespace Reelplot {

/// The object of the temporary video players that grab a picture from a clip.
inline constexpr std::string_view TemporaryPlayerName = "TempVideoPlayer";

/// Destroys an object when it goes out of scope: a routine that makes one for its own use frees it however the
/// routine ends, its owner's deactivation included.
struct TemporaryObject {
    explicit TemporaryObject(GameObject& made) : object(made) {}
    TemporaryObject(const TemporaryObject&) = delete;
    TemporaryObject& operator=(const TemporaryObject&) = delete;
    ~TemporaryObject() {
        if (object)
            Destroy(object.Get());
    }

    Handle<GameObject> object;
};

}  // namespace Reelplot

#pragma once

#include "engine/base/handle.h"
#include "engine/scene/game_object.h"

namespace Reelplot {

/// Shows or hides a referenced object; a reference that is not set is passed over.
inline void Show(const Handle<GameObject>& object, bool shown) {
    if (GameObject* target = object.Get())
        target->SetActive(shown);
}

/// Shows or hides the object that carries a referenced part (a text, a button, an image).
template <class T>
void ShowOwner(const Handle<T>& part, bool shown) {
    if (T* target = part.Get())
        target->Object().SetActive(shown);
}

}  // namespace Reelplot

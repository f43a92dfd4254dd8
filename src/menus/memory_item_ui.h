#pragma once

#include "engine/base/color.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "loading/asset.h"

#include <string>

namespace Reelplot {

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

/// One entry of the memory grid: cover, name, description, chapter line, and the mask and lock over the cover while
/// the memory is locked. Its button answers a tap either way.
class MemoryItemUI : public Component {
public:
    // Scene settings.
    Handle<Engine::Image> coverImage;
    Handle<Engine::Image> lockMask;
    Handle<Engine::Image> lockIcon;
    Handle<Engine::Text> chapterText;
    Handle<Engine::Text> nameText;
    Handle<Engine::Text> descriptionText;
    /// Taken from the entry's own object when not set.
    Handle<Engine::Button> itemButton;
    Engine::Color unlockedTitleColor{1, 1, 1, 1};
    Engine::Color lockedTitleColor{0.5f, 0.5f, 0.5f, 1};

    void Awake() override;

    void SetData(const std::string& id, const std::string& memoryName, const std::string& description,
                 const std::string& chapterInfo, SpriteRef cover, bool unlocked);

    const std::string& GetMemoryId() const { return memoryId; }
    bool IsUnlocked() const { return isUnlocked; }

private:
    std::string memoryId;
    bool isUnlocked = false;
};

}  // namespace Reelplot

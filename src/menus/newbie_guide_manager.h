#pragma once

#include "engine/base/handle.h"
#include "engine/base/vector2.h"
#include "engine/scene/component.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/routine.h"
#include "player/view/newbie_guide.h"

#include <functional>
#include <memory>
#include <string>

namespace Reelplot {

namespace Engine {
class Image;
}  // namespace Engine

/// Puts the guide icon on a choice marked as a newbie guide, on its button or on its image overlay, until the player
/// taps that choice once; the tap hides the icon and stores, per node id, that the guide is done. A plain object
/// owned by the in-play screen, whose waits run on the screen's component.
class NewbieGuideManager : public NewbieGuide {
public:
    static constexpr const char* NEWBIE_GUIDE_COMPLETED_KEY_PREFIX = "NewbieGuideCompleted_";
    /// The name of each copied icon.
    static constexpr const char* IconName = "NewbieGuideIcon";
    /// How long an overlay's picture is waited for, in game seconds.
    static constexpr float ImageLoadTimeout = 5;

    NewbieGuideManager(NewbieGuideConfig config, Engine::Component& routineRunner);

    bool IsNewbieGuideCompleted(const std::string& nodeId) override;
    void MarkNewbieGuideAsCompleted(const std::string& nodeId) override;
    void CreateGuideForButton(Engine::RectTransform* target, Vector2 offset, const std::string& nodeId,
                              std::function<void()> onButtonClick) override;
    void CreateGuideForOverlayImage(GameObject* overlayObj, Vector2 offset, const std::string& nodeId,
                                    std::function<void()> onOverlayClick) override;

    /// The centre of the opaque pixels of the image's sprite, mapped onto `imageRect` and measured from its centre.
    static Vector2 CalculateOverlayImageCenter(Engine::RectTransform::Area imageRect, Engine::Image* image);

    const NewbieGuideConfig& Config() const { return *config; }

private:
    static void CreateGuideForOverlayImageInternal(const NewbieGuideConfig& config, GameObject& overlayObj,
                                                   Engine::Image& image, Vector2 offset, const std::string& nodeId,
                                                   std::function<void()> onOverlayClick);
    static bool IsCompleted(const std::string& nodeId);
    static void MarkCompleted(const std::string& nodeId);
    /// A copy of the template under `parent`, named and active.
    static GameObject& MakeIcon(const NewbieGuideConfig& config, GameObject& parent);
    static Routine WaitForImageLoadAndCreateGuide(std::shared_ptr<NewbieGuideConfig> config, Handle<GameObject> overlay,
                                                  Handle<Engine::Image> image, Vector2 offset, std::string nodeId,
                                                  std::function<void()> onOverlayClick);
    bool HasTemplate() const;
    static bool Showing(const Handle<Engine::Image>& image);

    /// Shared with the waits, which may outlive a replaced manager.
    std::shared_ptr<NewbieGuideConfig> config;
    Handle<Engine::Component> routineRunner;
};

/// Makes the in-play screen's guides; connected as `Port<NewbieGuideFactory>` for the whole run.
class NewbieGuideManagers final : public Engine::Tracked, public NewbieGuideFactory {
public:
    std::unique_ptr<NewbieGuide> CreateNewbieGuide(NewbieGuideConfig config, Engine::Component& routineRunner) override;
};

}  // namespace Reelplot

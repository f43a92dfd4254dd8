#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

#include <string>

namespace Reelplot {
class ChoiceNode;
}  // namespace Reelplot

namespace Reelplot::Test {

/// Builds an image-overlay choice over its container whose taps are tested against the picture's transparency.
class OverlayChoiceTest : public Component {
public:
    Handle<GameObject> testContainer;
    /// Among the built-in resources.
    std::string testImagePath = "Images/test_overlay";
    float transparencyThreshold = 0.1f;
    bool enableTransparencyCheck = true;

    void Awake() override;
    void Start() override;

    void CreateTestOverlayChoice();
    void TestTransparentClickHandler();
    void RecreateTestChoice();
    void OnTestChoiceSelected(const ChoiceNode& node);
    void RegisterCommands();

private:
    void ShowPicture(GameObject& choice);
};

}  // namespace Reelplot::Test

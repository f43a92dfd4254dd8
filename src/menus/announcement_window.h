#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/routine.h"

#include <string>

namespace Reelplot {

namespace Engine {
class Button;
class Text;
}  // namespace Engine

class DynamicConfig;

/// An announcement whose title, text and switch come from the online configuration. It looks a second after it
/// starts and again each time a configuration is applied or a value set, and shows itself whenever the switch is
/// on; its close button hides it. Nothing marks an announcement as seen: it comes back at every start.
class AnnouncementWindow : public Component {
public:
    // Scene settings.
    /// Activated to show, deactivated to close; a separate object from the component's.
    Handle<GameObject> windowPanel;
    Handle<Engine::Text> titleText;
    Handle<Engine::Text> contentText;
    Handle<Engine::Button> closeButton;
    std::string titleConfigKey = "announcementTitle";
    std::string contentConfigKey = "announcementContent";
    std::string showAnnouncementKey = "showAnnouncement";

    void Start() override;
    void OnDestroy() override;

    void CheckAndShowAnnouncement();
    void ShowAnnouncement();
    void CloseWindow();
    /// Stores the title, the text and the switch (on) in the online configuration, saved, and shows them.
    void SetAnnouncement(const std::string& title, const std::string& content);
    void OnConfigLoaded(const DynamicConfig& config);
    Routine DelayedCheck();

    bool IsShown() const;

private:
    bool subscribed = false;
};

}  // namespace Reelplot

#pragma once

#include "economy/sign_in_document.h"
#include "engine/base/color.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "loading/asset.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot::Engine {
class Button;
class Image;
class Text;
}  // namespace Reelplot::Engine

namespace Reelplot {

class CommonDialog;
class ConfigManager;
class SignInDayController;

/// The daily sign-in calendar: a row of days, each with a reward, of which the player claims one per game day, in
/// order. The calendar comes from the document "SignInSystemConfig"; the player's copy of it in the data folder also
/// holds the counters, which the storage keys override. The day turns with the clock's daily trigger at 04:00.
/// While its panel is open the story is paused.
class SignInSystemManager : public Component {
public:
    static constexpr std::string_view SignInTimesKey = "SignInSystem.signInTimes";
    static constexpr std::string_view IsUseKey = "SignInSystem.isUse";
    static constexpr std::string_view IsSignInTodayKey = "SignInSystem.isSignInToday";
    static constexpr std::string_view PersistentFileName = "SignInSystemConfig.json";

    // Settings.
    std::string signInConfigFile = "SignInSystemConfig";
    std::string signInConfigResourcePath = "GameProduceFiles/Configs/SignInSystemConfig";
    /// The player's copy; the data folder's "SignInSystemConfig.json" when empty.
    std::string FILEPATH;

    /// The document's fields as the game uses them.
    SignInSelectedParams params;

    // The look: scene values, replaced from the document.
    SpriteRef bgDefault;
    SpriteRef signInButtonDefault;
    SpriteRef bgDayDefault;
    SpriteRef propIconDefault;
    Color signInDescriptionColor{1, 1, 1, 1};
    Color signInDesColorForPropAndDay{1, 0.8f, 0.3f, 1};
    Color titleDayDefault{1, 1, 1, 1};
    Color propNameDefault{1, 1, 1, 1};
    Color propFrameDefault{1, 1, 1, 1};
    Color colorHaved{0.6f, 0.6f, 0.6f, 1};
    Color colorNoHave{1, 1, 1, 1};
    Color colorWaitingHave{1, 0.8f, 0.3f, 1};
    Color propDescriptionColor{1, 1, 1, 1};

    /// One per day, in day order.
    std::vector<Handle<SignInDayController>> controllers;

    // Scene references.
    Handle<CommonDialog> commonDialog;
    Handle<GameObject> signInSystem;
    Handle<Text> signInButtonText;
    Handle<Image> signInButtonImage;
    Handle<GameObject> SignInButtonTip;
    Handle<GameObject> signInPanel;
    Handle<Text> signInDescription;
    Handle<Text> propDescription;
    Handle<Image> bg;
    Handle<Button> closeButton;
    Handle<Button> closeZone;
    Handle<Button> signInButton;

    /// The registered manager, else the one in the scene, else a new one.
    static SignInSystemManager* Instance();

    void OpenPanel();
    void ClosePanel();
    /// Counts today's claim.
    void SignInSuccess();
    void SignInRefused();
    /// The game day turned.
    void UpdateDaily();
    int GetTodayWhichDay();
    /// Writes the calendar, counters included, to the player's copy and the counters to storage.
    void WriteOutData();
    CommonDialog* GetCommonDialog() const { return commonDialog.Get(); }

    int WhichDayToday() const { return whichDayToday; }
    SignInDayController* CurrentController() const { return currentController.Get(); }
    /// Whether every day of the calendar has been claimed.
    bool IsCalendarComplete() const;

    /// The document's key, as `ConfigFileKey` makes it.
    static std::string ResolveConfigKey(std::string_view name);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    std::optional<std::string> ReadTemplateText();
    void PreparePersistentCopy(const std::optional<std::string>& templateText);
    void CheckPersistentCopy(const std::optional<std::string>& templateText);
    void ReplacePersistentCopy(const std::string& templateText);
    /// False when the copy is missing, blank or unreadable.
    bool ReadPersistentCopy();
    /// False when the day list does not have `totalTimes` entries.
    bool ApplyDaysAndLook();
    void ApplyStoredCounters();
    void Refresh();
    void ChooseTodayController();
    void SetDayStates();
    void UpdatePanelTexts();
    void SignInPanelStateChanged();
    void OnNodeStarted();
    void SubscribeToConfigManager();
    void HandleConfigFileLoaded(const std::string& fileName);
    void ReloadSignInConfigFromTemplate();
    void DropCurrentClaimSubscription();
    void WriteCounters();
    std::string PersistentPath() const;

    int whichDayToday = 1;
    Handle<SignInDayController> currentController;
    Handle<ConfigManager> configManager;
    bool configSubscribed = false;
    bool isReloadingConfig = false;
    /// The document could not be used this run: the feature is off, and that is never stored.
    bool disabledThisRun = false;
    bool listening = false;
    /// The story is paused because the panel is open.
    bool pausedByPanel = false;
    bool duplicate = false;
};

}  // namespace Reelplot

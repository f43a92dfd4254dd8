/*
 * Gives the sign-in tests a generated calendar document, a restart at a chosen hour and a sign-in
 * screen wired by hand. StartAt ties these together: it sets the clock, the reward variable and
 * the ports, creates the manager with its screen, and lets three frames pass. The helpers for
 * days, states and taps then work on the manager of the latest start, so StartAt has to run before
 * them.
 */
#pragma once

#include "economy/shop_effect_port.h"
#include "economy/sign_in_day_controller.h"
#include "economy/sign_in_day_model.h"
#include "economy/sign_in_day_view.h"
#include "economy/sign_in_system_manager.h"
#include "wall_clock_run.h"
#include "engine/platform/files.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "progress/progress_run.h"

#include <fmt/format.h>

namespace Reelplot::Testing {

/// Applies shop effects by adding their values to the shop layer, as the shop does for Add.
class AddingShop : public Component, public ShopEffectApplier {
public:
    // Records the effect before applying it, so `applied` also counts an effect that finds no
    // VariableManager. The value arrives as text, and std::stof throws if that text does not begin
    // with a number.
    void ApplyShopEffect(const VariableEffect& effect) override {
        applied.push_back(effect);
        if (VariableManager* variables = VariableManager::Instance())
            variables->AddShopVariable(effect.variableName, std::stof(effect.value));
    }
    std::vector<VariableEffect> applied;
};

/// A calendar of seven days, each adding its number to "好感度", over the sign-in document as a built-in resource.
/// Every run builds the sign-in screen as a scene would: the manager with its day objects, panel and entry.
class SignInRun : public WallClockRun {
protected:
    // Each day's propCount and effect value equal its number, so a total shows which days have
    // paid: 3 after days 1 and 2. `extra` is pasted between two commas and must hold at least one
    // complete JSON member without a trailing comma; an empty string would break the document.
    static std::string Calendar(int days = 7, std::string_view extra = R"("startDisPlay": true)") {
        std::string list;
        // Doubled braces are fmt's way to write a literal brace. The comma goes in front of each
        // day except the first, so the list stays valid JSON for any number of days.
        for (int day = 1; day <= days; ++day)
            list += fmt::format(R"({}{{"whichDay": {}, "propName": "好感", "propCount": {}, "propDescription": "心动",)"
                                R"( "effects": [{{"variableName": "好感度", "operation": 1, "value": "{}"}}]}})",
                                day > 1 ? "," : "", day, day, day);
        return fmt::format(R"({{"isUse": true, "totalTimes": {}, {}, "days": [{}]}})", days, extra, list);
    }

    // Replaces the resource without telling a running manager; tests follow it with StartAt or
    // raise OnConfigFileLoaded themselves.
    void WriteTemplate(std::string_view document) {
        WriteResource("GameProduceFiles/Configs/SignInSystemConfig.json", document);
    }

    /// Starts the game again on the same store and data folder, `hour` o'clock on the given day of March 2026.
    void StartAt(int day, int hour, bool withShop = true, int dayObjects = 7) {
        Restart();
        // The clock is set before the manager exists, because its start decides from the time
        // which day is on offer.
        SetClock(2026, 3, day, hour);
        // The definition is repeated at each start, but the Accumulative layer keeps the total, so
        // rewards paid before a restart can still be read after it.
        store->InitializeVariables(
            {Define("好感度", VariableType::Integer, VariablePersistenceType::Accumulative, "0")});
        GameObject& scene = GameObject::Create("Scene");
        story = &scene.AddComponent<FakeStoryPlayer>();
        Port<RunningStory>::Connect(*story);
        if (withShop) {
            shop = &scene.AddComponent<AddingShop>();
            Port<ShopEffectApplier>::Connect(*shop);
        }
        {
            // The scope spans both the manager and BuildScreen, so the manager has its references
            // by the time the scope ends. The frames after it let the manager start and the
            // calendar load.
            ConstructionScope building;
            signIn = &GameObject::Create("SignInSystem").AddComponent<SignInSystemManager>();
            BuildScreen(dayObjects);
        }
        Frames(3);
    }

    // Needs signIn to be set already. The label and badge hang under the entry, while the panel is
    // a root of its own, so hiding the entry does not carry the panel along.
    void BuildScreen(int dayObjects) {
        GameObject& entry = GameObject::Create("Entry");
        signIn->signInSystem = entry;
        signIn->signInButton = entry.AddComponent<Button>();
        signIn->signInButtonText = GameObject::Create("Label", &entry).AddComponent<Text>();
        signIn->SignInButtonTip = GameObject::Create("Badge", &entry);
        GameObject& panel = GameObject::Create("Panel");
        signIn->signInPanel = panel;
        signIn->closeButton = GameObject::Create("Close", &panel).AddComponent<Button>();
        signIn->closeZone = GameObject::Create("CloseZone", &panel).AddComponent<Button>();
        signIn->signInDescription = GameObject::Create("Description", &panel).AddComponent<Text>();
        signIn->propDescription = GameObject::Create("Reward", &panel).AddComponent<Text>();
        signIn->bg = panel.AddComponent<Image>();
        signIn->controllers.clear();
        // The order of this list is the order of the days: element 0 shows day 1. A template with
        // fewer days should be paired with as many objects, as the two-day test does.
        for (int day = 0; day < dayObjects; ++day)
            signIn->controllers.push_back(&BuildDay(panel, day));
    }

    // Takes an index from 0 and names the object from 1, so index 0 becomes Day1. The controller
    // is added last, when the model and the fully wired view are already on the same object.
    static SignInDayController& BuildDay(GameObject& panel, int index) {
        GameObject& day = GameObject::Create("Day" + std::to_string(index + 1), &panel);
        day.AddComponent<SignInDayModel>();
        SignInDayView& view = day.AddComponent<SignInDayView>();
        view.bg = day.AddComponent<Image>();
        view.titleDay = GameObject::Create("Title", &day).AddComponent<Text>();
        view.propIcon = GameObject::Create("Icon", &day).AddComponent<Image>();
        view.propFrame = GameObject::Create("Frame", &day).AddComponent<Image>();
        view.propNameAndCount = GameObject::Create("Name", &day).AddComponent<Text>();
        GameObject& tap = GameObject::Create("Tap", &day);
        view.hotZoneImage = tap.AddComponent<Image>();
        view.hotZoneButton = tap.AddComponent<Button>();
        view.receivedState = GameObject::Create("State", &day).AddComponent<Text>();
        return day.AddComponent<SignInDayController>();
    }

    // Day numbers start at 1, so Day(1) is controllers[0]. There is no range check: the number
    // must lie between 1 and the dayObjects of the latest start.
    SignInDayController& Day(int number) const { return *signIn->controllers[number - 1].Get(); }
    ReceivedState StateOf(int number) const { return Day(number).GetCurrentData()->GetReceivedState(); }
    std::vector<ReceivedState> States() const {
        std::vector<ReceivedState> states;
        for (const Handle<SignInDayController>& day : signIn->controllers)
            states.push_back(day->GetCurrentData()->GetReceivedState());
        return states;
    }
    /// The player opens the panel if it is closed and taps the day's tile.
    void Tap(int number) {
        // The panel is opened through the entry button, as a player would, but only when closed,
        // so repeated taps do not press the entry again.
        if (!signIn->signInPanel->ActiveSelf())
            signIn->signInButton->onClick.Raise();
        // The click is raised directly on the tile's button, whatever the state of the day. This
        // lets tests tap a day that is closed or already claimed and see it refused.
        Day(number).Object().GetComponent<SignInDayView>()->hotZoneButton->onClick.Raise();
    }
    // A label that was never wired reads as "(none)", which keeps it apart from a label that is
    // present but empty.
    static std::string TextOf(const Handle<Engine::Text>& text) { return text ? text->GetText() : "(none)"; }
    std::string CopyPath() const { return folder / "data/SignInSystemConfig.json"; }

    SignInSystemManager* signIn = nullptr;
    FakeStoryPlayer* story = nullptr;
    // Assigned only by a start with withShop true, so read it only after such a start.
    AddingShop* shop = nullptr;
};

}  // namespace Reelplot::Testing

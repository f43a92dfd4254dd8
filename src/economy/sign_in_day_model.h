/*
 * Holds what one sign-in day shows, with an event for each property. The controller copies a day's
 * data in through the setters, the manager's state arrives the same way, and listeners read the
 * new value back through the getters. Each setter goes through SetProperty, which stores a changed
 * value and then raises the event.
 */
#pragma once

#include "economy/sign_in_document.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "story/variable_effect.h"

#include <memory>
#include <string>
#include <vector>

namespace Reelplot {

/// One sign-in day as the view draws it: each property raises its own event when a set changes it.
class SignInDayModel : public Component {
public:
    using Effects = std::shared_ptr<const std::vector<VariableEffect>>;

    // The events carry no value; a listener reads the property from the model.
    Event<> WhichDayChanged;
    Event<> PropNameChanged;
    Event<> PropCountChanged;
    Event<> PropIconPathChanged;
    Event<> ReceivedStateChanged;
    Event<> PropDescriptionChanged;
    Event<> BgPathChanged;
    Event<> EffectsChanged;
    Event<> PropFrameColorChanged;
    Event<> TitleDayColorChanged;
    Event<> PropNameColorChanged;

    int WhichDay() const { return whichDay; }
    void SetWhichDay(int value) { SetProperty(whichDay, value, WhichDayChanged); }
    const std::string& PropName() const { return propName; }
    // Raises its event at once. While a whole day is being filled in, a listener here can still
    // see the previous day's count, which is set next.
    void SetPropName(std::string value) { SetProperty(propName, std::move(value), PropNameChanged); }
    int PropCount() const { return propCount; }
    void SetPropCount(int value) { SetProperty(propCount, value, PropCountChanged); }
    const std::string& PropIconPath() const { return propIconPath; }
    void SetPropIconPath(std::string value) { SetProperty(propIconPath, std::move(value), PropIconPathChanged); }
    ReceivedState GetReceivedState() const { return receivedState; }
    // Setting the state it already has raises nothing, so a repeated refresh by the manager is
    // quiet for days that did not change.
    void SetReceivedState(ReceivedState value) { SetProperty(receivedState, value, ReceivedStateChanged); }
    const std::string& PropDescription() const { return propDescription; }
    void SetPropDescription(std::string value) {
        SetProperty(propDescription, std::move(value), PropDescriptionChanged);
    }
    const std::string& BgPath() const { return bgPath; }
    void SetBgPath(std::string value) { SetProperty(bgPath, std::move(value), BgPathChanged); }
    /// Compared by identity: the same list set again raises nothing.
    const Effects& GetEffects() const { return effects; }
    // Accepts null, which stands for a day whose document lists no effects, so readers must test
    // the pointer before using it.
    void SetEffects(Effects value) { SetProperty(effects, std::move(value), EffectsChanged); }
    const std::string& PropFrameColor() const { return propFrameColor; }
    void SetPropFrameColor(std::string value) { SetProperty(propFrameColor, std::move(value), PropFrameColorChanged); }
    const std::string& TitleDayColor() const { return titleDayColor; }
    void SetTitleDayColor(std::string value) { SetProperty(titleDayColor, std::move(value), TitleDayColorChanged); }
    const std::string& PropNameColor() const { return propNameColor; }
    void SetPropNameColor(std::string value) { SetProperty(propNameColor, std::move(value), PropNameColorChanged); }

private:
    // The field is assigned before the event is raised, so listeners see the new value. For
    // example, setting a count of 5 over 5 returns early, while 6 over 5 stores 6 and raises once.
    template <class T>
    void SetProperty(T& field, T value, Event<>& onChanged) {
        if (field == value)
            return;
        field = std::move(value);
        onChanged.Raise();
    }

    int whichDay = 0;
    std::string propName;
    int propCount = 0;
    std::string propIconPath;
    // Not claimable until the manager says so: a claim needs WAITINGHAVE.
    ReceivedState receivedState = ReceivedState::NOHAVED;
    std::string propDescription;
    std::string bgPath;
    // Starts as an empty list, not null.
    Effects effects = std::make_shared<const std::vector<VariableEffect>>();
    std::string propFrameColor;
    std::string titleDayColor;
    std::string propNameColor;
};

}  // namespace Reelplot

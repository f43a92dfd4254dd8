/*
 * Defines the sign-in calendar as it is stored: one structure for the whole document and one for
 * each day. Each has a Describe method that hands a visitor the key and a reference to the field,
 * so one listing serves whatever the visitor does with the fields. A day's claimed state is not
 * among them; the manager derives it from the counters.
 */
#pragma once

#include "story/variable_effect.h"

#include <optional>
#include <string>
#include <vector>

namespace Reelplot {

/// The state of one sign-in day.
enum class ReceivedState : int {
    // Claimed is zero, so a state that is merely zeroed reads as claimed; the day model therefore
    // starts explicitly at NOHAVED.
    HAVED = 0,        ///< claimed
    NOHAVED = 1,      ///< not yet due
    WAITINGHAVE = 2,  ///< due today, claimable
};

/// One day of the sign-in calendar. Colours are six hexadecimal digits, with or without "#".
struct SignInDayData {
    int whichDay = 0;
    std::string propName;
    int propCount = 0;
    std::string propIconPath;
    std::string propDescription;
    std::string bgPath;
    /// Absent in a document that does not list them.
    std::optional<std::vector<VariableEffect>> effects = std::vector<VariableEffect>{};
    std::string propFrameColor;
    std::string titleDayColor;
    std::string propNameColor;

    // The strings are the document's keys. A new field needs a line here to be seen by the
    // visitor, and a changed key no longer matches documents written with the old one.
    template <class Fields>
    void Describe(Fields& f) {
        f("whichDay", whichDay);
        f("propName", propName);
        f("propCount", propCount);
        f("propIconPath", propIconPath);
        f("propDescription", propDescription);
        f("bgPath", bgPath);
        f("effects", effects);
        f("propFrameColor", propFrameColor);
        f("titleDayColor", titleDayColor);
        f("propNameColor", propNameColor);
    }
};

/// The document "SignInSystemConfig": the calendar, its look and, in the player's copy, the counters.
struct SignInSelectedParams {
    bool isUse = true;
    // Opens the panel at start, but only if today has not been claimed.
    bool startDisPlay = false;
    // Compared at start with the number of day controllers; a difference is logged as an error.
    int totalTimes = 7;
    // Claims made so far. With isSignInToday it gives today's number: 3 claims with today claimed
    // is day 3, and 3 with today unclaimed is day 4.
    int signInTimes = 0;
    bool isSignInToday = false;
    // Passed to today's controller on each refresh, to choose between a direct claim and one
    // through an ad.
    bool isAdSign = false;
    std::optional<std::vector<SignInDayData>> days = std::vector<SignInDayData>{};
    std::string bgPath;
    std::string DescriptionColor;
    std::string DesColorForPropAndDay;
    std::string signInButtonPath;
    std::string signInButtonTextString;
    std::string TEXT_NOHAVED;
    std::string TEXT_WAITING = "待领取";
    std::string TEXT_HAVED = "已领取";
    std::string bgDayDefaultPath;
    std::string propIconDefalutPath;
    std::string titleDayDefaultColor;
    std::string propNameDefaultColor;
    std::string propFrameDefaultColor;
    std::string colorHavedColor;
    std::string colorNoHaveColor;
    std::string colorWaitingHaveColor;

    template <class Fields>
    void Describe(Fields& f) {
        f("isUse", isUse);
        f("startDisPlay", startDisPlay);
        f("totalTimes", totalTimes);
        f("signInTimes", signInTimes);
        f("isSignInToday", isSignInToday);
        f("isAdSign", isAdSign);
        f("days", days);
        f("bgPath", bgPath);
        f("DescriptionColor", DescriptionColor);
        f("DesColorForPropAndDay", DesColorForPropAndDay);
        f("signInButtonPath", signInButtonPath);
        f("signInButtonTextString", signInButtonTextString);
        f("TEXT_NOHAVED", TEXT_NOHAVED);
        f("TEXT_WAITING", TEXT_WAITING);
        f("TEXT_HAVED", TEXT_HAVED);
        f("bgDayDefaultPath", bgDayDefaultPath);
        f("propIconDefalutPath", propIconDefalutPath);
        f("titleDayDefaultColor", titleDayDefaultColor);
        f("propNameDefaultColor", propNameDefaultColor);
        f("propFrameDefaultColor", propFrameDefaultColor);
        f("colorHavedColor", colorHavedColor);
        f("colorNoHaveColor", colorNoHaveColor);
        f("colorWaitingHaveColor", colorWaitingHaveColor);
    }
};

}  // namespace Reelplot

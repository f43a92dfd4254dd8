/*
 * Holds the lock-cracking game's settings in one object that RunState hands to writer and readers
 * alike. ApplyConfig lays a node's data over it field by field, and the getters read it afresh
 * through Current, so a new value shows at the next read. Nothing here tells a running game of a
 * change: HackUIManager applies the data first and only then loads sounds or starts a game from
 * it.
 */
#include "player/hack/hack_ui_config_model.h"

#include "engine/base/run_state.h"

namespace Reelplot {

// A new setting needs a field here, a Take line in ApplyConfig and a getter. Without the Take line
// it compiles but stays at its built-in value whatever the node says.
struct HackUIConfigModel::Settings {
    // When false, countDown is not used and the game runs without a time limit.
    bool isCountDown = true;
    float countDown = 100;
    int countDownFontSize = 24;
    std::string countDownHexColor = "FFFFFF";
    // The critical range lies inside the success range here, which works because the critical one
    // is tested first: 90 is critical, 30 a plain success.
    float criticalStartAngle = 60;
    float criticalEndAngle = 120;
    float successStartAngle = 0;
    float successEndAngle = 180;
    float pointerRotationSpeed = 60;
    // These three drive the dial cycle. Untapped, the dial first opens after 3 seconds, closes 5
    // seconds later at 8 and opens again at 10, after the cooldown of 2.
    float slideRailDisplayDuration = 5;
    float slideRailDisplayCooldown = 2;
    float slideRailDisplayWaitingTime = 3;
    float slideRailInitialAngle = 3;
    // Decides what follows the pause after a tap: true closes the dial into its cooldown, false
    // lets the needle run on. The pause lasts slideRailClickWaitingClose in both cases.
    bool slideRailClickClose = true;
    float slideRailClickWaitingClose = 0.2f;
    std::string progressBarTitle;
    int progressBarTitleFontSize = 24;
    std::string progressBarTitleHexColor = "FFFFFF";
    float progressBarInitialFill = 0;
    float normalAddValue = 10;
    float criticalAddValue = 25;
    // Taken off both for a missed tap and for a dial left untapped until it closes.
    float failSubtractValue = 10;
    float fillRatePerSecond = 20;
    std::string clickFailAudioClipPath;
    std::string clickSuccessAudioClipPath;
    std::string clickCriticalAudioClipPath;
    std::string hackFailAudioClipPath;
    std::string hackSuccessAudioClipPath;
    // The offset is added to the panel's scene position and the zoom multiplies its scale, so 0, 0
    // and 1 leave the panel as the scene has it.
    float posX = 0;
    float posY = 0;
    float zoomFactor = 1;
};

namespace {

// T is deduced from both arguments, so a setting and its data field must have exactly the same
// type; a float setting with an optional double does not compile.
template <class T>
void Take(T& setting, const std::optional<T>& value) {
    // Tests presence, not the value: a given 0, false or empty text does overwrite the setting.
    if (value)
        setting = *value;
}

}  // namespace

// The getters go through this const view, which leaves ApplyConfig as the one writer.
const HackUIConfigModel::Settings& HackUIConfigModel::Current() {
    return RunState<Settings>();
}

// Values carry over between nodes: if one node sets CountDown to 30 and the next leaves it out,
// the next game also runs 30 seconds, not the built-in 100.
void HackUIConfigModel::ApplyConfig(const HackUIConfigData& data) {
    Settings& s = RunState<Settings>();
    Take(s.isCountDown, data.IsCountDown);
    Take(s.countDown, data.CountDown);
    Take(s.countDownFontSize, data.CountDownFontSize);
    Take(s.countDownHexColor, data.CountDownHexColor);
    Take(s.criticalStartAngle, data.CriticalStartAngle);
    Take(s.criticalEndAngle, data.CriticalEndAngle);
    Take(s.successStartAngle, data.SuccessStartAngle);
    Take(s.successEndAngle, data.SuccessEndAngle);
    Take(s.pointerRotationSpeed, data.PointerRotationSpeed);
    Take(s.slideRailDisplayDuration, data.SlideRailDisplayDuration);
    Take(s.slideRailDisplayCooldown, data.SlideRailDisplayCooldown);
    Take(s.slideRailDisplayWaitingTime, data.SlideRailDisplayWaitingTime);
    Take(s.slideRailInitialAngle, data.SlideRailInitialAngle);
    Take(s.slideRailClickClose, data.SlideRailClickClose);
    Take(s.slideRailClickWaitingClose, data.SlideRailClickWaitingClose);
    Take(s.progressBarTitle, data.ProgressBarTitle);
    Take(s.progressBarTitleFontSize, data.ProgressBarTitleFontSize);
    Take(s.progressBarTitleHexColor, data.ProgressBarTitleHexColor);
    Take(s.progressBarInitialFill, data.ProgressBarInitialFill);
    Take(s.normalAddValue, data.NormalAddValue);
    Take(s.criticalAddValue, data.CriticalAddValue);
    Take(s.failSubtractValue, data.FailSubtractValue);
    Take(s.fillRatePerSecond, data.FillRatePerSecond);
    // Only the paths change here; the clips already loaded stay in use until HackUIManager loads
    // its sounds again.
    Take(s.clickFailAudioClipPath, data.ClickFailAudioClipPath);
    Take(s.clickSuccessAudioClipPath, data.ClickSuccessAudioClipPath);
    Take(s.clickCriticalAudioClipPath, data.ClickCriticalAudioClipPath);
    Take(s.hackFailAudioClipPath, data.HackFailAudioClipPath);
    Take(s.hackSuccessAudioClipPath, data.HackSuccessAudioClipPath);
    Take(s.posX, data.PosX);
    Take(s.posY, data.PosY);
    Take(s.zoomFactor, data.ZoomFactor);
}

bool HackUIConfigModel::IsCountDown() {
    return Current().isCountDown;
}
float HackUIConfigModel::CountDown() {
    return Current().countDown;
}
int HackUIConfigModel::CountDownFontSize() {
    return Current().countDownFontSize;
}
// Returns a reference into the shared settings, as the other text getters do, so a later
// ApplyConfig changes the text seen through it. Copy it to keep the old one.
const std::string& HackUIConfigModel::CountDownHexColor() {
    return Current().countDownHexColor;
}
float HackUIConfigModel::CriticalStartAngle() {
    return Current().criticalStartAngle;
}
float HackUIConfigModel::CriticalEndAngle() {
    return Current().criticalEndAngle;
}
float HackUIConfigModel::SuccessStartAngle() {
    return Current().successStartAngle;
}
float HackUIConfigModel::SuccessEndAngle() {
    return Current().successEndAngle;
}
float HackUIConfigModel::PointerRotationSpeed() {
    return Current().pointerRotationSpeed;
}
float HackUIConfigModel::SlideRailDisplayDuration() {
    return Current().slideRailDisplayDuration;
}
float HackUIConfigModel::SlideRailDisplayCooldown() {
    return Current().slideRailDisplayCooldown;
}
float HackUIConfigModel::SlideRailDisplayWaitingTime() {
    return Current().slideRailDisplayWaitingTime;
}
float HackUIConfigModel::SlideRailInitialAngle() {
    return Current().slideRailInitialAngle;
}
bool HackUIConfigModel::SlideRailClickClose() {
    return Current().slideRailClickClose;
}
float HackUIConfigModel::SlideRailClickWaitingClose() {
    return Current().slideRailClickWaitingClose;
}
const std::string& HackUIConfigModel::ProgressBarTitle() {
    return Current().progressBarTitle;
}
int HackUIConfigModel::ProgressBarTitleFontSize() {
    return Current().progressBarTitleFontSize;
}
const std::string& HackUIConfigModel::ProgressBarTitleHexColor() {
    return Current().progressBarTitleHexColor;
}
float HackUIConfigModel::ProgressBarInitialFill() {
    return Current().progressBarInitialFill;
}
float HackUIConfigModel::NormalAddValue() {
    return Current().normalAddValue;
}
float HackUIConfigModel::CriticalAddValue() {
    return Current().criticalAddValue;
}
float HackUIConfigModel::FailSubtractValue() {
    return Current().failSubtractValue;
}
float HackUIConfigModel::FillRatePerSecond() {
    return Current().fillRatePerSecond;
}
const std::string& HackUIConfigModel::ClickFailAudioClipPath() {
    return Current().clickFailAudioClipPath;
}
const std::string& HackUIConfigModel::ClickSuccessAudioClipPath() {
    return Current().clickSuccessAudioClipPath;
}
const std::string& HackUIConfigModel::ClickCriticalAudioClipPath() {
    return Current().clickCriticalAudioClipPath;
}
const std::string& HackUIConfigModel::HackFailAudioClipPath() {
    return Current().hackFailAudioClipPath;
}
const std::string& HackUIConfigModel::HackSuccessAudioClipPath() {
    return Current().hackSuccessAudioClipPath;
}
float HackUIConfigModel::PosX() {
    return Current().posX;
}
float HackUIConfigModel::PosY() {
    return Current().posY;
}
float HackUIConfigModel::ZoomFactor() {
    return Current().zoomFactor;
}

}  // namespace Reelplot

/*
 * Reads one story variable from the store, writes it into a text and puts the icon from its
 * definition on an image. `RefreshDisplay` does the whole job anew each time, at the start and
 * then on the timer; nothing here listens for changes, so between refreshes the display can lag
 * behind the store.
 */
#include "ui/common/variable_display.h"

#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/text/utf8.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/log_manager.h"
#include "loading/load_manager.h"
#include "story/variable_manager.h"

namespace Reelplot {

namespace {

constexpr std::string_view NoValue = "无";
constexpr std::string_view Placeholder = "{value}";

}  // namespace

void VariableDisplay::Start() {
    RefreshDisplay();
}

void VariableDisplay::Update() {
    if (refreshInterval <= 0)
        return;
    timer += Time().deltaTime;
    if (timer >= refreshInterval) {
        // Starts from 0 rather than carrying the excess over: with an interval of 1 and frames of
        // 0.4 s, refreshes come every 1.2 s.
        timer = 0;
        RefreshDisplay();
    }
}

void VariableDisplay::RefreshDisplay() {
    VariableManager* variables = VariableManager::Instance();
    const VariableValue value = variables ? variables->GetVariable(variableName) : VariableValue();
    const std::string shown = value.IsNothing() ? std::string(NoValue) : value.Text();
    // An empty format shows the bare value. "HP {value}/100" with a value of 30 gives "HP 30/100".
    if (Text* text = valueText.Get())
        text->SetText(displayFormat.empty() ? shown : ReplaceAll(displayFormat, Placeholder, shown));

    if (!iconImage)
        return;
    // Stays empty without a store or a matching definition, and `ShowIcon` then hides the image.
    std::string iconPath;
    if (variables)
        for (const VariableManager::Definition& definition : variables->GetVariableDataList())
            if (definition && definition->name == variableName) {
                iconPath = definition->iconPath;
                break;
            }
    ShowIcon(iconPath);
}

// Needs a live `iconImage`, which `RefreshDisplay` checks before calling.
void VariableDisplay::ShowIcon(const std::string& iconPath) {
    Image* image = iconImage.Get();
    LoadManager* loads = iconPath.empty() ? nullptr : LoadManager::Instance();
    if (!loads) {
        image->SetEnabled(false);
        return;
    }
    if (const SpriteRef sprite = loads->Load<Sprite>(iconPath)) {
        image->SetSprite(*sprite);
        image->SetEnabled(true);
        return;
    }
    LogManager::LogWarning("[VariableDisplay] 无法同步加载变量图标，尝试异步: " + iconPath, LogTag::General);
    // The load may finish after the image is gone, so the callback holds a handle it can test, and
    // does not use this component.
    Handle<Image> target(image);
    loads->LoadAsync<Sprite>(iconPath, [target, iconPath](SpriteRef sprite) {
        if (!target)
            return;
        if (sprite) {
            target->SetSprite(*sprite);
            target->SetEnabled(true);
            return;
        }
        LogManager::LogWarning("[VariableDisplay] 无法加载变量图标: " + iconPath, LogTag::General);
        target->SetEnabled(false);
    });
}

}  // namespace Reelplot

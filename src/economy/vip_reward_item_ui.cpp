#include "economy/vip_reward_item_ui.h"

#include "engine/text/regex.h"
#include "engine/text/utf8.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/log_manager.h"
#include "loading/load_manager.h"
#include "story/variable_manager.h"

#include <array>
#include <string_view>

namespace Reelplot::VIP {
namespace {

/// Where a reward's icon is looked for by its variable's name, in order.
constexpr std::array<std::string_view, 3> iconFolders = {"GameProduceFiles/GameResources/GameIcons/", "Icons/",
                                                         "UI/Icons/"};

void ShowSprite(const Handle<Image>& image, const SpriteRef& sprite) {
    if (Image* target = image.Get(); target && sprite) {
        target->SetSprite(*sprite);
        target->SetPreserveAspect(true);
    }
}

}  // namespace

void VIPRewardItemUI::Initialize(const VIPReward* reward) {
    if (!reward) {
        LogManager::LogWarning("[VIP系统] VIPRewardItemUI奖励数据为空");
        return;
    }
    if (Text* text = rewardText.Get()) {
        text->SetEnabled(true);
        text->SetText(reward->rewardText);
    } else {
        LogManager::LogError("[VIP系统] VIPRewardItemUI的rewardText未设置！");
    }
    Image* icon = iconImage.Get();
    if (!icon) {
        LogManager::LogError("[VIP系统] VIPRewardItemUI的iconImage未设置！");
        return;
    }
    icon->SetEnabled(true);
    SpriteRef sprite = FindIcon(ExtractVariableName(reward->rewardText));
    if (!sprite)
        sprite = defaultIcon;
    ShowSprite(iconImage, sprite);
}

std::string VIPRewardItemUI::ExtractVariableName(const std::string& text) {
    static const Regex beforeSign("^([^+\\-x×\\d]+?)[\\s]*[+\\-x×]");
    static const Regex beforeDigits("^([^0-9]+)");
    RegexMatch match = beforeSign.Search(text);
    if (!match.success)
        match = beforeDigits.Search(text);
    if (match.success && match.groups.size() > 1)
        return Trim(match.groups[1].value);
    LogManager::LogWarning("[VIP系统] VIPRewardItemUI无法从'" + text + "'中提取变量名");
    return {};
}

SpriteRef VIPRewardItemUI::FindIcon(const std::string& variableName) {
    if (variableName.empty())
        return nullptr;
    LoadManager* loads = LoadManager::Instance();
    if (!loads)
        return nullptr;
    if (VariableManager* variables = VariableManager::Instance()) {
        for (const VariableManager::Definition& definition : variables->GetVariableDataList()) {
            if (!definition || definition->name != variableName || definition->iconPath.empty())
                continue;
            const std::string path = definition->iconPath;
            if (SpriteRef sprite = loads->Load<Sprite>(path))
                return sprite;
            LogManager::LogWarning("[VIP系统] VIPRewardItemUI无法同步加载图标，尝试异步: " + path);
            Handle<Image> icon = iconImage;
            loads->LoadAsync<Sprite>(path, [icon, path](SpriteRef sprite) {
                if (sprite)
                    ShowSprite(icon, sprite);
                else
                    LogManager::LogWarning("[VIP系统] VIPRewardItemUI异步加载图标失败: " + path);
            });
            break;
        }
    }
    for (std::string_view folder : iconFolders)
        if (SpriteRef sprite = loads->Load<Sprite>(std::string(folder) + variableName))
            return sprite;
    LoadIconChainAsync(variableName, 0);
    return nullptr;
}

void VIPRewardItemUI::LoadIconChainAsync(std::string variableName, int pathIndex) {
    LoadManager* loads = LoadManager::Instance();
    if (!loads)
        return;
    if (pathIndex >= static_cast<int>(iconFolders.size())) {
        LogManager::LogWarning("[VIP系统] VIPRewardItemUI无法为变量'" + variableName + "'加载图标，已尝试所有路径");
        return;
    }
    Handle<VIPRewardItemUI> self(this);
    loads->LoadAsync<Sprite>(std::string(iconFolders[pathIndex]) + variableName,
                             [self, variableName, pathIndex](SpriteRef sprite) {
                                 if (!self)
                                     return;
                                 if (sprite)
                                     ShowSprite(self->iconImage, sprite);
                                 else
                                     self->LoadIconChainAsync(variableName, pathIndex + 1);
                             });
}

}  // namespace Reelplot::VIP

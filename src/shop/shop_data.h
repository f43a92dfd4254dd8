#pragma once

#include "story/variable_effect.h"
#include "story/variable_types.h"
#include "story/variable_value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Reelplot {

/// A variable's value as the purchase conditions compare it: nothing is 0, a float rounds, a boolean is 1 or 0, a
/// text is read as a whole number; nothing for a text that is not one.
std::optional<std::int32_t> ConditionWholeNumber(const VariableValue& value);

/// A value of the shop layer as a number: a float as it is, an integer converted, nothing 0, a text read as a number
/// or else 0.
float ShopLayerNumber(const VariableValue& value);

/// One condition for buying an item: a variable compared with a number, a completed chapter, or enough gold.
struct PurchaseConditionData {
    /// "variable_equal", "variable_not_equal", "variable_greater", "variable_greater_equal", "variable_less",
    /// "variable_less_equal", "chapter_completed" or "coin", compared exactly; any other type always holds.
    std::string type;
    /// A variable's name or a chapter's id.
    std::string key;
    int intValue = 0;

    bool IsSatisfied() const;
    /// What the player must do, in the shop's words.
    std::string GetDescription() const;

    template <class Fields>
    void Describe(Fields& f) {
        f("type", type);
        f("key", key);
        f("intValue", intValue);
    }
};

/// A card of a card pack: its pictures, then its videos, each one page of the detail panel.
struct CardItem {
    std::string cardId;
    std::string cardName;
    std::string cardDescription;
    std::vector<std::string> imagePaths;
    std::vector<std::string> videoPaths;

    template <class Fields>
    void Describe(Fields& f) {
        f("cardId", cardId);
        f("cardName", cardName);
        f("cardDescription", cardDescription);
        f("imagePaths", imagePaths);
        f("videoPaths", videoPaths);
    }
};

/// An item of the shop, a battle-pass reward, a video reward or a showcase product. `count`, `isPurchased`,
/// `isVideoUnlocked` and a battle-pass item's `isClaimed` are the player's state, set by the shop manager at every
/// load; the rest is the document's.
struct ShopItem {
    std::string id;
    std::string name;
    std::string description;
    /// In gold; 0 or less makes a free item unlocked by the count of watched ads.
    int price = 0;
    std::string iconPath;
    std::vector<VariableEffect> effects;
    bool isOneTime = false;
    bool isPurchased = false;
    int count = 0;
    std::string beforeVideoPath;
    std::string afterVideoPath;
    bool isVideoReward = false;
    std::string videoCoverPath;
    std::string videoContentPath;
    std::string rewardImagePath;
    int requiredAdCount = 0;
    bool isVideoUnlocked = false;
    bool requireAd = false;
    /// "splash", "fullscreen", "rewarded" or "skipable_rewarded", in any case.
    std::string adType;
    bool isBattlePassItem = false;
    int battlePassTier = 0;
    int battlePassLevel = 0;
    /// The battle-pass experience that claims the item.
    int bpExp = 0;
    bool isClaimed = false;
    bool isCardPack = false;
    std::vector<CardItem> cardItems;
    bool isRepeatablePurchase = false;
    /// For a repeatable item, the count at which purchases stop; 0 or less for none.
    int maxPurchaseCount = 0;
    bool canUse = true;
    int initialCount = 0;
    /// "use" (any case) applies the effects at each use; anything else at purchase.
    std::string effectTrigger = "purchase";
    /// The displayed count is the story variable `stackVariableName`.
    bool isRealInventoryItem = false;
    std::string stackVariableName;
    std::vector<PurchaseConditionData> purchaseConditions;
    /// "or" (any case) needs one condition; anything else needs all.
    std::string purchaseConditionLogic = "and";
    bool hideWhenConditionNotMet = false;

    /// The story variable that shows a real-inventory item's count; nothing for other items. A real-inventory item
    /// without one is warned about once per run.
    std::optional<std::string> GetPrimaryStackVariableName() const;
    /// The count that screens show.
    int GetDisplayStackCount() const;
    /// The count that limits and uses go by: `count` floored at 0.
    int GetShopLogicCount() const { return count < 0 ? 0 : count; }
    /// A variable's value as a count: numbers rounded half to even, texts read as numbers, else 0; never negative.
    static int ParseNonNegativeCount(const VariableValue& value);
    /// Whether the shop pages list the item: not when a repeatable item reached its limit, nor when it hides while
    /// its conditions fail.
    bool ShouldShowInShop() const;
    /// The battle pass orders its items by this: the level when above 0, else the tier.
    int BattlePassOrderKey() const { return battlePassLevel > 0 ? battlePassLevel : battlePassTier; }
    /// A battle-pass item is done once unlocked or claimed.
    bool IsBattlePassDone() const { return isVideoUnlocked || isClaimed; }
    bool AppliesEffectsOnUse() const;

    template <class Fields>
    void Describe(Fields& f) {
        f("id", id);
        f("name", name);
        f("description", description);
        f("price", price);
        f("iconPath", iconPath);
        f("effects", effects);
        f("isOneTime", isOneTime);
        f("isPurchased", isPurchased);
        f("count", count);
        f("beforeVideoPath", beforeVideoPath);
        f("afterVideoPath", afterVideoPath);
        f("isVideoReward", isVideoReward);
        f("videoCoverPath", videoCoverPath);
        f("videoContentPath", videoContentPath);
        f("rewardImagePath", rewardImagePath);
        f("requiredAdCount", requiredAdCount);
        f("isVideoUnlocked", isVideoUnlocked);
        f("requireAd", requireAd);
        f("adType", adType);
        f("isBattlePassItem", isBattlePassItem);
        f("battlePassTier", battlePassTier);
        f("battlePassLevel", battlePassLevel);
        f("bpExp", bpExp);
        f("isClaimed", isClaimed);
        f("isCardPack", isCardPack);
        f("cardItems", cardItems);
        f("isRepeatablePurchase", isRepeatablePurchase);
        f("maxPurchaseCount", maxPurchaseCount);
        f("canUse", canUse);
        f("initialCount", initialCount);
        f("effectTrigger", effectTrigger);
        f("isRealInventoryItem", isRealInventoryItem);
        f("stackVariableName", stackVariableName);
        f("purchaseConditions", purchaseConditions);
        f("purchaseConditionLogic", purchaseConditionLogic);
        f("hideWhenConditionNotMet", hideWhenConditionNotMet);
    }
};

/// A category of the shop: a zone of the panel and its page.
struct ShopCategory {
    std::string id;
    std::string name;
    std::string avatarPath;
    std::string bgPath;
    std::vector<ShopItem> items;

    template <class Fields>
    void Describe(Fields& f) {
        f("id", id);
        f("name", name);
        f("avatarPath", avatarPath);
        f("bgPath", bgPath);
        f("items", items);
    }
};

/// The document "ShopData".
struct ShopData {
    std::vector<ShopCategory> categories;

    template <class Fields>
    void Describe(Fields& f) {
        f("categories", categories);
    }
};

/// The document writes its effects' operations in the editor's numbering (0 Add, 1 Subtract, 2 Multiply,
/// 3 Divide, 4 Set) unless its root says "effectOperationFormat": "engine".
class ShopDataEffectOperationWire {
public:
    /// Any code outside the editor's numbering is Set.
    static VariableEffectOperation FromEditorWire(int code);
    /// Rewrites the operations of the effects read into `categories` from `json`, matching records by position.
    static void ApplyFromShopJson(const std::string& json, std::vector<ShopCategory>& categories);
};

}  // namespace Reelplot

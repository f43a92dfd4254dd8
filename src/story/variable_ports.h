#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Reelplot {

// What the variables need of the systems above them. The app connects each through `Port<...>`; while one is not
// connected, the steps that need it are skipped.

/// The chapters, whose ids name the chapter layer of the variables.
class StoryChapterSource {
public:
    virtual ~StoryChapterSource() = default;
    /// The id of the chapter being played, or nothing.
    virtual std::optional<std::string> CurrentChapterId() = 0;
    /// Every chapter's id, in the order of the chapter list.
    virtual std::vector<std::string> ChapterIds() = 0;
};

/// The gold balance that the variable "coin" stands for.
class GoldOwner {
public:
    /// Told whether the change was made, and the balance afterwards.
    using Done = std::function<void(bool succeeded, int balance)>;

    virtual ~GoldOwner() = default;
    virtual int GetGold() = 0;
    /// Any amount, unchecked.
    virtual void SetGold(int amount) = 0;
    /// Refuses an amount of 0 or less.
    virtual void AddGold(int amount, Done done) = 0;
    /// Refuses an amount of 0 or less, or more than the balance.
    virtual void SubtractGold(int amount, Done done) = 0;
    virtual bool HasEnoughGold(int amount) = 0;
};

/// The battle-pass experience that the variable "BPEXP" stands for, and the shop's items.
class BattlePassOwner {
public:
    virtual ~BattlePassOwner() = default;
    virtual int GetBattlePassExp() = 0;
    /// A negative amount is taken as 0.
    virtual void SetBattlePassExp(int amount) = 0;
    /// Ignores an amount of 0 or less.
    virtual void AddBattlePassExp(int amount) = 0;
    /// The variables named by the effects of the items the player has bought or holds.
    virtual std::vector<std::string> OwnedItemEffectVariableNames() = 0;
};

/// The VIP level that the variable "viplevel" stands for.
class VipLevelOwner {
public:
    virtual ~VipLevelOwner() = default;
    virtual int GetVipLevel() = 0;
    /// Limited to the configured levels by the owner.
    virtual void SetVipLevel(int level) = 0;
};

}  // namespace Reelplot

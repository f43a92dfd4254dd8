/*
 * Fills one memory entry from plain values and sets its locked or unlocked look. The widgets are
 * independent: a missing one is skipped, for some with a log message, and the rest are still
 * filled in.
 */
#include "menus/memory_item_ui.h"

#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Reelplot {

void MemoryItemUI::Awake() {
    if (!itemButton)
        itemButton = GetComponent<Button>();
}

void MemoryItemUI::SetData(const std::string& id, const std::string& memoryName, const std::string& description,
                           const std::string& chapterInfo, SpriteRef cover, bool unlocked) {
    memoryId = id;
    isUnlocked = unlocked;
    if (Text* name = nameText.Get())
        name->SetText(memoryName);
    if (Text* text = descriptionText.Get())
        text->SetText(description);
    if (Text* chapter = chapterText.Get())
        chapter->SetText(chapterInfo);

    Image* image = coverImage.Get();
    if (!image)
        Engine::LogError("【回忆UI】缺少coverImage引用，请检查预制体设置");
    else if (cover) {
        image->SetSprite(*cover);
        image->SetColor({1, 1, 1, 1});
        image->SetPreserveAspect(true);
    } else {
        // The image keeps whatever sprite and colour it had before.
        Engine::LogWarning("【回忆UI】回忆项 '{}' 没有封面图片", memoryName);
    }
    // Set on both outcomes, so a second SetData after an unlock also restores the title's colour.
    if (Text* name = nameText.Get())
        name->SetColor(unlocked ? unlockedTitleColor : lockedTitleColor);

    if (Image* mask = lockMask.Get()) {
        mask->Object().SetActive(!unlocked);
        // Over the cover exactly, wherever the template put it.
        if (!unlocked && image) {
            // These values are relative to the parent, so copying them covers the same area only
            // while mask and cover share a parent or have parents with equal rectangles.
            const RectTransform& from = image->Object().Transform();
            RectTransform& to = mask->Object().Transform();
            to.SetAnchors(from.AnchorMin(), from.AnchorMax());
            to.SetPivot(from.Pivot());
            to.SetAnchoredPosition(from.AnchoredPosition());
            to.SetSizeDelta(from.SizeDelta());
        }
    } else {
        Engine::LogError("【回忆UI】缺少lockMask引用，请检查预制体设置");
    }
    if (Image* lock = lockIcon.Get())
        lock->Object().SetActive(!unlocked);
    else
        Engine::LogWarning("【回忆UI】缺少lockIcon引用，请检查预制体设置");
    // Locked entries stay clickable, because the list view answers a tap on one with a message.
    if (Button* button = itemButton.Get())
        button->SetInteractable(true);
}

}  // namespace Reelplot

/*
 * Fills a checkpoint entry with its node's texts, picture and lock state, then slides it into
 * place. Awake has to run before Setup, because the slide is measured from the resting position
 * that Awake records. Setup only starts the picture load and the slide, which continue as routines
 * after it returns.
 */
#include "menus/checkpoint_item.h"

#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <algorithm>

// The entry itself: its texts, lock and slide. Its picture is in checkpoint_item_thumbnail.cpp.

namespace Reelplot {

void CheckpointItem::Awake() {
    // Runs first so that a button handler or a later Setup finds the references filled in from the
    // children.
    ValidateComponents();
    if (Button* use = useButton.Get())
        use->onClick.Add(this, &CheckpointItem::OnUseButtonClicked);
    // Must be read before any slide moves the entry, or the offset would become part of the
    // resting position.
    if (RectTransform* anim = animParent.Get())
        restingPosition = anim->AnchoredPosition();
    else
        Engine::LogError("【检查点系统】AnimParent未设置！");
}

void CheckpointItem::OnDestroy() {
    if (Button* use = useButton.Get())
        use->onClick.RemoveAllOf(this);
    // The temporary player is an object of its own, so a capture still under way has to be freed
    // here.
    ReleaseFrameGrab();
}

void CheckpointItem::ValidateComponents() {
    if (!titleText) {
        Engine::LogError("【检查点系统】CheckpointItem 缺少 titleText 组件引用");
        titleText = GetComponentInChildren<Text>(true);
        if (!titleText) {
            Engine::LogError("【检查点系统】无法在子对象中找到 titleText 组件");
            return;
        }
    }
    if (!thumbnailImage) {
        Engine::LogError("【检查点系统】CheckpointItem 缺少 thumbnailImage 组件引用");
        thumbnailImage = GetComponentInChildren<Image>(true);
        if (!thumbnailImage)
            Engine::LogError("【检查点系统】无法在子对象中找到 thumbnailImage 组件");
    } else if (!animParent) {
        Engine::LogError("【检查点系统】CheckpointItem 缺少 animParent 组件引用");
    }
}

void CheckpointItem::Setup(NodeRef<VideoNode> node, bool isUnlocked, std::function<void(NodeRef<VideoNode>)> onClick,
                           bool isCurrent, int index) {
    // A null node leaves the entry with its previous content and callback.
    if (!node) {
        Engine::LogError("【检查点系统】Setup 方法收到空的 VideoNode");
        return;
    }
    currentNode = node;
    onCheckpointClicked = std::move(onClick);
    isCurrentCheckpoint = isCurrent;

    const std::string name = node->nodeName.value_or("");
    if (Text* title = titleText.Get())
        title->SetText(name.empty() ? "未命名检查点" : name);
    else
        Engine::LogError("【检查点系统】无法设置标题：titleText 组件为空");
    if (Text* description = descriptionText.Get()) {
        description->Object().SetActive(!node->description.empty());
        if (!node->description.empty())
            description->SetText(node->description);
    }
    if (Text* cost = staminaCostText.Get())
        cost->SetText("免费");
    // A thumbnail path takes precedence over the clip, and its loader turns to the clip itself if
    // no picture is found.
    if (!thumbnailImage)
        Engine::LogError("【检查点系统】无法设置缩略图：thumbnailImage 组件为空");
    else if (node->thumbnailPath.empty())
        GenerateThumbnailFromVideo(node);
    else
        StartRoutine(LoadThumbnailFromPath(node));

    if (GameObject* overlay = lockedOverlay.Get())
        overlay->SetActive(!isUnlocked);
    if (Button* use = useButton.Get())
        use->SetInteractable(isUnlocked);
    if (RectTransform* anim = animParent.Get()) {
        // Shifted before the delay starts, so the entry does not sit at its final place while it
        // waits.
        anim->SetAnchoredPosition({restingPosition.x - slideDistance, restingPosition.y});
        // Staggers the entries: at the default delay of 0.1, index 3 starts after 0.3 seconds.
        StartRoutine(PlayEntryAnimation(entryDelay * static_cast<float>(index)));
    }
}

void CheckpointItem::OnUseButtonClicked() {
    if (currentNode && onCheckpointClicked)
        onCheckpointClicked(currentNode);
}

Routine CheckpointItem::PlayEntryAnimation(float delay) {
    if (!animParent)
        co_return;
    co_await WaitSeconds(delay);
    if (!animParent)
        co_return;
    const Vector2 start = animParent->AnchoredPosition();
    Vector2 target = restingPosition;
    // The current checkpoint comes to rest further right than the others, by 20 at the default
    // setting.
    if (isCurrentCheckpoint)
        target.x += currentCheckpointOffset;
    float elapsed = 0;
    // A duration of zero or less skips the loop, which also avoids the division, and the last step
    // places the entry directly.
    while (elapsed < animationDuration) {
        elapsed += Time().deltaTime;
        const float t = std::clamp(elapsed / animationDuration, 0.0f, 1.0f);
        // Smoothstep easing, slow at both ends: t = 0.25 gives about 0.16 and t = 0.5 gives 0.5.
        const float s = t * t * (3 - 2 * t);
        if (RectTransform* anim = animParent.Get())
            anim->SetAnchoredPosition(start + (target - start) * s);
        if (elapsed >= animationDuration)
            break;
        co_await NextFrame();
    }
    if (RectTransform* anim = animParent.Get())
        anim->SetAnchoredPosition(target);
}

}  // namespace Reelplot

/*
 * Builds the buttons through which the viewer picks a way on, and turns a tap into one answer.
 * ShowChoices and ShowChoiceNode lead to CreateChoiceButton, which names, labels and wires a
 * button for a choice; ShowSimpleButton makes unnamed buttons that answer with a target id. Both
 * kinds share pendingChoicePress, so while one press animates, other taps are ignored, and the
 * callback runs when the animation ends. Choice buttons are found again by name, the prefix plus
 * the node id. A pressed button stays faded out until RestorePressedButton undoes the press.
 */
#include "engine/scene/ease.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/tween.h"
#include "engine/text/number_format.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/choice_route_trace.h"
#include "foundation/log_manager.h"
#include "player/ads/ad_button_monitor.h"
#include "player/story_player.h"
#include "player/view/pressed_choice_button.h"
#include "player/view/story_player_view.h"
#include "story/variable_manager.h"
#include "ui/common/ad_choice_button_marker.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

namespace Reelplot {

namespace {

const Color UnavailableLabelColor{0.5f, 0.5f, 0.5f, 1};

// These callers are also written to the route trace; the result has no effect on what is shown.
bool IsTimedDisplayPath(const std::string& caller) {
    return caller == "CheckForStartingOptions" || caller == "CheckForEarlyOptions" || caller == "UpdateChoiceDisplay";
}

/// The edges of a rectangle from its parent's, as a layout reads them.
float BottomOffset(const RectTransform& rect) {
    return rect.AnchoredPosition().y - rect.SizeDelta().y * rect.Pivot().y;
}

// Example for this pair: with an anchored y of 5, a height of 40 and a pivot of 0.5, the bottom
// offset is 5 - 20 = -15 and the top offset is 5 + 20 = 25.
float TopOffset(const RectTransform& rect) {
    return rect.AnchoredPosition().y + rect.SizeDelta().y * (1 - rect.Pivot().y);
}

// Scales both axes alike, starting from whatever scale the rectangle has. The handle lets the
// tween outlive the button: once it is gone, reads give 1 and writes are dropped.
Tween ScaleTo(RectTransform& rect, float scale, float seconds) {
    Handle<RectTransform> target = &rect;
    return TweenTo<Vector2>(
        rect,
        [target] {
            return target ? target->LocalScale() : Vector2{1, 1};
        },
        [target](Vector2 value) {
            if (target)
                target->SetLocalScale(value);
        },
        Vector2{scale, scale}, seconds);
}

// Guards a destroyed group in the same way as ScaleTo does its rectangle.
Tween FadeTo(CanvasGroup& group, float alpha, float seconds) {
    Handle<CanvasGroup> target = &group;
    return TweenTo<float>(
        group, [target] { return target ? target->Alpha() : 0.0f; },
        [target](float value) {
            if (target)
                target->SetAlpha(value);
        },
        alpha, seconds);
}

}  // namespace

// Empty when no StoryPlayer stands above this view; ShowChoices then records no owner.
std::string StoryPlayerView::StoryPlayerCurrentNodeId() const {
    const StoryPlayer* player = GetComponentInParent<StoryPlayer>(true);
    return player ? player->currentNodeId : std::string();
}

// Lists only named choice buttons: overlays live in another container, and the buttons of
// ShowSimpleButton have no id to report.
std::vector<std::string> StoryPlayerView::PresentChoiceButtonIds() const {
    std::vector<std::string> ids;
    if (!choicesContainer)
        return ids;
    GameObject& container = choicesContainer->Object();
    for (int index = 0; index < container.ChildCount(); ++index) {
        const GameObject& child = container.Child(index);
        // A button already cleared in this frame is gone for the caller, though it stays a child until the frame
        // ends: showing it again must make a new one.
        if (!child.IsMarkedForDestruction() && child.Name().starts_with(ChoiceButtonPrefix))
            ids.push_back(child.Name().substr(ChoiceButtonPrefix.size()));
    }
    return ids;
}

// Follows the same rule as PresentChoiceButtonIds, so an id listed there leads to a button here as
// long as nothing was cleared in between.
GameObject* StoryPlayerView::LiveChoiceButton(const std::string& id) const {
    if (!choicesContainer)
        return nullptr;
    const std::string name = std::string(ChoiceButtonPrefix) + id;
    GameObject& container = choicesContainer->Object();
    for (int index = 0; index < container.ChildCount(); ++index)
        if (GameObject& child = container.Child(index); child.Name() == name && !child.IsMarkedForDestruction())
            return &child;
    return nullptr;
}

// Adds to the buttons on screen instead of replacing them. With A shown already, a call for A and
// B only restores A from an earlier press and creates B. A keeps the owner it had;
// AdoptKeptChoices is what moves a kept choice to another node.
void StoryPlayerView::ShowChoices(const std::vector<NodeRef<ChoiceNode>>& nodes, const std::string& videoNodeId,
                                  const std::string& caller) {
    if (!choicesContainer || !choiceButtonPrefab) {
        LogManager::LogWarning("[StoryPlayerView] ShowChoices - 参数无效", LogTag::StoryPlayer);
        return;
    }
    LogManager::Info(LogTag::StoryPlayer, "[StoryPlayerView] ShowChoices 调用方={}，选项数={}，视频节点={}",
                     caller.empty() ? "未知" : caller, nodes.size(), videoNodeId);
    for (const NodeRef<ChoiceNode>& node : nodes)
        if (node)
            LogManager::Info(LogTag::StoryPlayer, "[StoryPlayerView]   选项 {} showEarly={} appearTime={}",
                             node->nodeId, node->showEarly, FormatFloat(node->appearTime));
    if (IsTimedDisplayPath(caller))
        ChoiceRouteTrace::Write(
            fmt::format("ShowChoices caller={} count={} video={}", caller, nodes.size(), videoNodeId));

    // A caller that names no video node gets the player's current one, so that the choices can
    // later be removed by owner.
    std::string owner = videoNodeId;
    if (owner.empty())
        owner = StoryPlayerCurrentNodeId();

    // Taken once before the loop, so a node listed twice in one call is not skipped the second
    // time; CreateChoiceButton then replaces the first button.
    const std::vector<std::string> present = PresentChoiceButtonIds();
    for (const NodeRef<ChoiceNode>& node : nodes) {
        if (!node)
            continue;
        if (std::find(present.begin(), present.end(), node->nodeId) != present.end()) {
            LogManager::Info(LogTag::StoryPlayer, "[StoryPlayerView] 选项 {} 已在界面上，跳过", node->nodeId);
            if (GameObject* button = LiveChoiceButton(node->nodeId))
                RestorePressedButton(*button);
            continue;
        }
        // Without an owner no record is written, and AddUnrecordedChoices treats the choice as
        // belonging to no node.
        if (!owner.empty())
            choiceToVideoNodeMap[node->nodeId] = owner;
        CreateChoiceButton(node);
    }
    // ClearChoices and HideChoicesContainer switch the container off, so new buttons need it
    // switched on again.
    choicesContainer->Object().SetActive(true);
}

// Shows one choice with its own callback. Unlike ShowChoices it records no owner, and a button
// already there for the same node is replaced.
void StoryPlayerView::ShowChoiceNode(NodeRef<ChoiceNode> node, ChoiceCallback onClick) {
    if (!node)
        return;
    // The id is copied first because the node is moved in the call below, and the order in which
    // arguments are evaluated is not fixed.
    const std::string target = node->nodeId;
    CreateChoiceButton(std::move(node), target, std::move(onClick));
    if (choicesContainer)
        choicesContainer->Object().SetActive(true);
}

// An empty target stands for the node's own id, and an empty onClick makes the tap go to
// OnChoiceSelected.
void StoryPlayerView::CreateChoiceButton(NodeRef<ChoiceNode> node, std::string targetNodeId, ChoiceCallback onClick) {
    if (!node || !choicesContainer || !choiceButtonPrefab)
        return;
    if (targetNodeId.empty())
        targetNodeId = node->nodeId;
    const std::string name = std::string(ChoiceButtonPrefix) + node->nodeId;
    GameObject& container = choicesContainer->Object();

    // Destroyed buttons stay children until the frame ends, so the index remains valid while the
    // loop runs. The new button can take the same name because lookups skip marked ones.
    for (int index = 0; index < container.ChildCount(); ++index) {
        GameObject& old = container.Child(index);
        if (old.Name() != name || old.IsMarkedForDestruction())
            continue;
        LogManager::Info(LogTag::StoryPlayer, "[StoryPlayerView] 替换已有的选项按钮 {}", name);
        // A press tweens the transform and the group, so both are stopped before the old button
        // goes.
        KillTweensOf(old.Transform());
        if (auto* group = old.GetComponent<CanvasGroup>())
            KillTweensOf(*group);
        Destroy(&old);
    }
    // Comes before the label and the condition checks, because these are worked out from the
    // variables it changes.
    ApplyMaxOverrides(*node);
    // An overlay choice is made elsewhere and gets no button in choicesContainer, so the steps
    // below are not reached for it.
    if (node->isOverlayImageChoice) {
        CreateOverlayImageChoice(node, targetNodeId, onClick);
        return;
    }

    GameObject& button = Instantiate(choiceButtonPrefab, &container);
    button.SetName(name);
    VariableManager* variables = VariableManager::Instance();
    LabelChoiceButton(button, *node, variables);

    if (auto* control = button.GetComponent<Button>()) {
        // The conditions are checked here only for a choice that may be shown while unavailable;
        // any other choice is taken as clickable.
        const bool canClick = !node->showWhenUnavailable || node->CheckConditions(variables);
        control->SetInteractable(canClick);
        // A locked button gets no handler at all, so a later SetChoiceInteractable(true) can make
        // it look active but a tap still selects nothing.
        if (canClick) {
            // The handler keeps a handle instead of a pointer, since the button can be replaced or
            // cleared before the tap is handled.
            Handle<GameObject> handle = &button;
            control->onClick.Add(this, [this, handle, node, targetNodeId, onClick] {
                OnChoiceButtonTapped(handle, node, targetNodeId, onClick);
            });
        }
        LogManager::Info(
            LogTag::StoryPlayer,
            "[StoryPlayerView] 创建选项按钮 {} 目标={} interactable={} canClick={} overlay={} clickable={}",
            node->nodeId, targetNodeId, control->Interactable(), canClick, node->isOverlayImageChoice,
            node->isClickable);
    }
    // Must follow the block above, which would otherwise switch an ad button on again before an ad
    // is ready.
    if (node->requireAd)
        MarkAdChoiceButton(button);
    // The offset falls back to 40 units to the right when there is no guide configuration.
    if (node->isNewbieGuide && newbieGuideManager) {
        const Vector2 offset = newbieGuideConfig ? newbieGuideConfig->buttonOffset : Vector2{40, 0};
        newbieGuideManager->CreateGuideForButton(&button.Transform(), offset, node->nodeId, [] {});
    }
    button.SetActive(true);
}

// A failure is logged and goes no further, so the button still appears, with whatever values the
// variables hold by then.
void StoryPlayerView::ApplyMaxOverrides(const ChoiceNode& node) {
    VariableManager* variables = VariableManager::Instance();
    if (!variables)
        return;
    try {
        SetOverriddenMaxima(*variables, node.maxDefaultValueOverrides);
    } catch (const std::exception& exception) {
        LogManager::LogError(std::string("【选项UI】应用最大默认值覆盖失败: ") + exception.what());
    }
}

// Writes the text first and then fits the height to it. A prefab without a Text is left as it is.
void StoryPlayerView::LabelChoiceButton(GameObject& button, const ChoiceNode& node, VariableManager* variables) {
    Text* label = button.GetComponentInChildren<Text>(true);
    if (!label)
        return;
    std::string text = node.GetDynamicChoiceText(variables);
    // A choice shown while unavailable carries the reason after its own text; nothing is put
    // between the two.
    if (node.showWhenUnavailable && !node.CheckConditions(variables))
        text += node.unavailableMessage;
    label->SetText(std::move(text));
    label->SetRichText(true);

    // A label that wraps to more lines makes the button taller, never narrower or shorter.
    Canvas::ForceUpdateCanvases();
    // Sizes are read only after the canvas update above, so that they belong to the new text and
    // not to the prefab's.
    const RectTransform& labelRect = label->Transform();
    // The label's margins plus the height of its text. For a label stretched over its button with
    // 10 units free above and below, a text of 48 needs 10 + 10 + 48 = 68: a button of 60 grows to
    // 68, while a text of 24 needs 44 and leaves it at 60.
    const float needed = std::abs(BottomOffset(labelRect)) + std::abs(TopOffset(labelRect)) + label->PreferredHeight();
    RectTransform& rect = button.Transform();
    // Axis 1 is the vertical one, so the width is not touched.
    rect.SetSizeWithCurrentAnchors(1, std::max(rect.Rect().height, needed));
}

// The marker is what lets SetChoiceInteractable pass over ad buttons when it switches the others
// off.
void StoryPlayerView::MarkAdChoiceButton(GameObject& button) {
    if (!button.GetComponent<AdChoiceButtonMarker>())
        button.AddComponent<AdChoiceButtonMarker>();
    button.AddComponent<AdButtonMonitor>().SetLoadingText("广告加载中，请稍后...");
    // Off until the monitor finds that an ad can be played.
    if (auto* control = button.GetComponent<Button>())
        control->SetInteractable(false);
    if (GameObject* icon = button.FindChild("ADIcon"))
        icon->SetActive(true);
}

// Answers a tap by playing the press and then running the choice's own callback, or
// OnChoiceSelected when it has none.
void StoryPlayerView::OnChoiceButtonTapped(Handle<GameObject> button, NodeRef<ChoiceNode> node, std::string target,
                                           ChoiceCallback onClick) {
    if (!button)
        return;
    const Button* control = button->GetComponent<Button>();
    LogManager::Info(LogTag::StoryPlayer, "[StoryPlayerView] 点击选项 {} 目标={} interactable={}", node->nodeId, target,
                     control && control->Interactable());
    // One choice per press: a second tap during the press animation would select again, applying the effects twice
    // or taking two ways at once.
    if (pendingChoicePress) {
        LogManager::Info(LogTag::StoryPlayer, "[StoryPlayerView] 选项按下动画进行中，忽略点击 {}", node->nodeId);
        return;
    }
    // Everything is captured by value, because this runs after the animation, when the tap handler
    // has long returned.
    auto invoke = [this, node, target, onClick] {
        if (onClick)
            onClick(node, target);
        else
            OnChoiceSelected(node, target);
    };
    // Kept beside the routine handle so that RestorePressedButton can tell the button being
    // animated from the others.
    pendingChoicePressButton = button;
    pendingChoicePress = StartRoutine(PlayButtonClickAnimationAndInvoke(&button->Transform(), invoke));
    // With no routine running nothing would call invoke later, so the press is answered at once.
    if (!pendingChoicePress)
        invoke();
}

// Plays the press and calls onComplete once, at its end. Both parameters are held by value, as the
// coroutine runs on over many frames.
Routine StoryPlayerView::PlayButtonClickAnimationAndInvoke(Handle<RectTransform> rect,
                                                           std::function<void()> onComplete) {
    if (!rect)
        co_return;
    GameObject& button = rect->Object();
    // An earlier tween still running would pull against the new one; stopping it and resetting
    // scale and opacity gives each press the same start.
    KillTweensOf(*rect);
    rect->SetLocalScale({1, 1});
    CanvasGroup* group = button.GetComponent<CanvasGroup>();
    if (!group)
        group = &button.AddComponent<CanvasGroup>();
    KillTweensOf(*group);
    group->SetAlpha(1);

    auto* image = button.GetComponent<Image>();
    if (image && choiceButtonHighLightSprite) {
        PressedChoiceButton* pressed = button.GetComponent<PressedChoiceButton>();
        // The original sprite is stored only the first time. On a second press the image already
        // shows the highlight, and storing that would lose the original.
        if (!pressed) {
            pressed = &button.AddComponent<PressedChoiceButton>();
            pressed->originalSprite = image->GetSprite();
            pressed->spriteSwapped = true;
        }
        image->SetSprite(choiceButtonHighLightSprite);
    } else if (!button.GetComponent<PressedChoiceButton>()) {
        // Without a highlight sprite the component is still added, because RestorePressedButton
        // recognises a pressed button by it.
        button.AddComponent<PressedChoiceButton>();
    }

    // Shared with the completion callback, which must still have something valid to write to if
    // the coroutine ends before the tween does.
    auto completed = std::make_shared<bool>(false);
    Tween sequence = MakeSequence();
    // The button shrinks for 0.2 seconds, then grows and fades together for 0.5, so the choice is
    // answered after about 0.7 seconds.
    sequence.Append(ScaleTo(*rect, 0.95f, 0.2f).SetEase(Ease::InQuad));
    sequence.Append(ScaleTo(*rect, 1.08f, 0.5f).SetEase(Ease::OutBack));
    sequence.Join(FadeTo(*group, 0, 0.5f).SetEase(Ease::InQuad));
    sequence.SetTarget(*rect).OnComplete([completed] { *completed = true; });
    sequence.Play();

    // A button cleared during its press takes its choice with it: the press is dropped rather than answered.
    while (!*completed) {
        co_await NextFrame();
        // The handle is tested first, since the button may have been destroyed outright during the
        // wait.
        if (!rect || rect->Object().IsMarkedForDestruction())
            co_return;
    }
    if (rect->Object().IsMarkedForDestruction())
        co_return;
    // The button is left faded out and marked as pressed; whoever offers the choice again has to
    // restore it.
    onComplete();
}

// Does nothing for a button that was not pressed, or for the one whose press is still animating:
// resetting that one would kill the tween its routine is waiting for.
void StoryPlayerView::RestorePressedButton(GameObject& button) {
    auto* pressed = button.GetComponent<PressedChoiceButton>();
    if (!pressed || (pendingChoicePress && pendingChoicePressButton.Get() == &button))
        return;
    KillTweensOf(button.Transform());
    button.Transform().SetLocalScale({1, 1});
    if (auto* group = button.GetComponent<CanvasGroup>()) {
        KillTweensOf(*group);
        group->SetAlpha(1);
    }
    // The sprite is put back only if the press replaced it; otherwise originalSprite was never
    // filled in.
    if (auto* image = button.GetComponent<Image>(); image && pressed->spriteSwapped)
        image->SetSprite(pressed->originalSprite);
    // Removed at once and not at the end of the frame, so that a new press in the same frame does
    // not find the old mark and skip storing the sprite.
    DestroyImmediate(pressed);
}

// Makes a button for a bare target id. It gets no name and no owner record, so the lookups by id
// do not see it, and repeated calls add further buttons.
void StoryPlayerView::ShowSimpleButton(const std::string& targetNodeId, TargetCallback onClick,
                                       const std::string& buttonText, bool conditionsMet, bool useAnimation) {
    if (!choicesContainer || !choiceButtonPrefab)
        return;
    GameObject& button = Instantiate(choiceButtonPrefab, &choicesContainer->Object());
    Text* label = button.GetComponentInChildren<Text>(true);
    if (label)
        label->SetText(buttonText);

    if (auto* control = button.GetComponent<Button>()) {
        // When the conditions are not met the button is still shown, greyed and switched off.
        control->SetInteractable(conditionsMet);
        if (!conditionsMet && label)
            label->SetColor(UnavailableLabelColor);
        Handle<RectTransform> rect = &button.Transform();
        // The handler holds copies of the target and callback and a handle to the rectangle, as it
        // can run long after this call.
        control->onClick.Add(this, [this, rect, targetNodeId, onClick, useAnimation] {
            auto invoke = [onClick, targetNodeId] {
                if (onClick)
                    onClick(targetNodeId);
            };
            // One press is answered at a time: a tap while another press animates would take a second way on.
            if (pendingChoicePress) {
                LogManager::Info(LogTag::StoryPlayer, "[StoryPlayerView] 按下动画进行中，忽略按钮点击 {}",
                                 targetNodeId);
                return;
            }
            // Without animation, or with the rectangle gone, the tap is answered directly and
            // pendingChoicePress stays unset.
            if (!useAnimation || !rect) {
                invoke();
                return;
            }
            // Set as in OnChoiceButtonTapped, so a simple button and a choice button block each
            // other while either is being pressed.
            pendingChoicePressButton = &rect->Object();
            pendingChoicePress = StartRoutine(PlayButtonClickAnimationAndInvoke(rect, invoke));
            if (!pendingChoicePress)
                invoke();
        });
    } else {
        // The object is still shown in this case, but has nothing that answers a tap.
        LogManager::LogError("错误：无法获取Button组件");
    }
    button.SetActive(true);
}

// The description comes before the title, and the fixed word serves when both are empty: an empty
// description with the title "Park" gives "Park". The tap is answered without an animation.
void StoryPlayerView::ShowVideoButton(const VideoNode& node, const std::string& targetNodeId, bool conditionsMet,
                                      TargetCallback onClick) {
    std::string label = "继续";
    if (!node.description.empty())
        label = node.description;
    else if (!node.title.empty())
        label = node.title;
    ShowSimpleButton(targetNodeId, std::move(onClick), label, conditionsMet, false);
}

// Unlike a video button this one is always enabled, and it plays the press animation before it
// answers.
void StoryPlayerView::ShowContinueButton(const std::string& nextNodeId, TargetCallback onClick) {
    ShowSimpleButton(nextNodeId, std::move(onClick), "继续", true, true);
}

}  // namespace Reelplot

/*
 * Keeps the variable bars in the top and bottom strips. CreateAndShowVariableBarFromGlobalState
 * compares the registry's active bars with those in the strips, then removes, keeps or creates as
 * needed, while CreateAndShowVariableBar acts directly on what one video node asks for. Bars are
 * found again by the variable name their controller reports, as no separate list of them is kept.
 * Each bar made from an entry is filled, then moved, scaled and turned, and only then activated.
 */
#include "engine/scene/rect_transform.h"
#include "engine/text/number_format.h"
#include "engine/ui/canvas.h"
#include "foundation/log_manager.h"
#include "player/view/story_player_view.h"
#include "player/view/variable_bar_controller.h"
#include "story/variable_bar_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// The bars of story variables in the top and bottom strips. The registry, not the screen, says which bars should be
// shown; the screen only brings its strips in line with it.

namespace Reelplot {

namespace {

constexpr std::string_view BottomPosition = "下";
constexpr std::string_view TopPosition = "上";

// Null for a bar that is going away, has no controller or has no name yet. Bars marked for
// destruction must not count, or a bar just cleared could be taken for one still shown. The
// pointer refers to the controller's own string, so use it before the bar changes.
const std::string* ShownVariableName(const GameObject& bar) {
    if (bar.IsMarkedForDestruction())
        return nullptr;
    const VariableBarController* controller = bar.GetComponent<VariableBarController>();
    return controller && !controller->CurrentVariableName().empty() ? &controller->CurrentVariableName() : nullptr;
}

std::string Pair(Vector2 value) {
    return "(" + FormatFloat(value.x) + ", " + FormatFloat(value.y) + ")";
}

// Describes the scaling above the bar for the alignment log only.
std::string ScalerText(const GameObject& bar) {
    const CanvasScaler* scaler = bar.GetComponentInParent<CanvasScaler>(true);
    if (!scaler)
        return "no-scaler";
    const char* mode =
        scaler->ScaleMode() == CanvasScaler::Mode::ScaleWithScreenSize ? "ScaleWithScreenSize" : "ConstantPixelSize";
    return fmt::format("ref={} match={} mode={}", Pair(scaler->ReferenceResolution()),
                       FormatFloat(scaler->MatchWidthOrHeight()), mode);
}

}  // namespace

// Every position other than the bottom one means the top strip, an empty text included. The result
// is null if that strip is not set.
RectTransform* StoryPlayerView::VariableBarStrip(const std::string& position) const {
    return (position == BottomPosition ? variableBarBottomContainer : variableBarTopContainer).Get();
}

// Example: hp and gold are in the top strip, and the registry wants hp at the bottom and mana at
// the top. Gold is cleared, hp is cleared and made anew at the bottom, and mana is created.
void StoryPlayerView::CreateAndShowVariableBarFromGlobalState() {
    VariableBarManager* registry = VariableBarManager::Instance();
    const std::vector<VariableBarEntry> active =
        registry ? registry->GetActiveVariableBars() : std::vector<VariableBarEntry>{};
    // A missing registry is treated like an empty one: both strips are cleared.
    if (active.empty()) {
        ClearVariableBar();
        return;
    }

    // Wanted bars in registry order; a later entry of a name replaces the earlier one in its place.
    std::vector<std::string> wantedOrder;
    std::map<std::string, VariableBarEntry> wanted;
    for (const VariableBarEntry& entry : active) {
        if (entry.variableName.empty())
            continue;
        // Has to be tested before the assignment below, which inserts the name. For hp (top),
        // gold, hp (bottom) the order stays hp, gold, and hp takes the bottom position.
        if (!wanted.contains(entry.variableName))
            wantedOrder.push_back(entry.variableName);
        wanted[entry.variableName] = entry;
    }

    std::map<std::string, Handle<GameObject>> shown;
    for (RectTransform* strip : {variableBarTopContainer.Get(), variableBarBottomContainer.Get()}) {
        if (!strip)
            continue;
        for (int index = strip->Object().ChildCount() - 1; index >= 0; --index) {
            GameObject& bar = strip->Object().Child(index);
            // try_emplace keeps the first bar found for a name. With the top strip visited first
            // and children walked from the last, that is the last matching child of the top strip
            // if there is one.
            if (const std::string* name = ShownVariableName(bar))
                shown.try_emplace(*name, &bar);
        }
    }
    for (auto it = shown.begin(); it != shown.end();) {
        if (wanted.contains(it->first)) {
            ++it;
            continue;
        }
        // The name is passed by reference to the map's key, so the bar has to be cleared before
        // the element is erased.
        ClearVariableBarByVariableName(it->first);
        it = shown.erase(it);
    }

    for (const std::string& name : wantedOrder) {
        const VariableBarEntry& entry = wanted.at(name);
        RectTransform* strip = VariableBarStrip(entry.variableBarPosition);
        // The handle is tested as well, so a bar that has vanished since the scan is simply
        // created again.
        if (auto found = shown.find(name); found != shown.end() && found->second) {
            // A bar staying in its strip keeps its look: only a move between strips makes it anew.
            if (strip && found->second->Parent() == &strip->Object())
                continue;
            // Reached when the bar sits in the wrong strip or its wanted strip is missing. In the
            // second case it is removed without a replacement.
            ClearVariableBarByVariableName(name);
            shown.erase(found);
        }
        if (strip)
            CreateVariableBar(*strip, entry);
    }
}

void StoryPlayerView::CreateAndShowVariableBar(const VideoNode* node) {
    if (!node)
        return;
    // A non-empty list takes precedence: the single-bar fields are then ignored, even if every
    // entry in the list is skipped.
    if (!node->variableBars.empty()) {
        for (const VariableBarEntry& entry : node->variableBars) {
            if (entry.variableName.empty())
                continue;
            // Closing needs only the name, as both strips are searched; the entry's position plays
            // no part.
            if (entry.barAction == "close") {
                ClearVariableBarByVariableName(entry.variableName);
                continue;
            }
            if (RectTransform* strip = VariableBarStrip(entry.variableBarPosition))
                CreateVariableBar(*strip, entry);
        }
        return;
    }
    if (!node->showVariableBar)
        return;
    // The single bar of older documents knows only the two exact positions.
    RectTransform* strip = node->variableBarPosition == TopPosition      ? variableBarTopContainer.Get()
                           : node->variableBarPosition == BottomPosition ? variableBarBottomContainer.Get()
                                                                         : nullptr;
    // An unrecognised position leaves strip null, so no bar appears, whereas VariableBarStrip
    // would choose the top.
    if (!strip || !variableBarPrefab)
        return;
    GameObject& bar = Instantiate(variableBarPrefab, &strip->Object());
    if (auto* controller = bar.GetComponent<VariableBarController>())
        controller->SetBar(*node);
    bar.SetActive(true);
}

GameObject* StoryPlayerView::CreateVariableBar(RectTransform& strip, const VariableBarEntry& entry) {
    if (!variableBarPrefab)
        return nullptr;
    GameObject& bar = Instantiate(variableBarPrefab, &strip.Object());
    if (auto* controller = bar.GetComponent<VariableBarController>())
        controller->SetBar(entry);
    // Meant to run once for each new bar, since offset and scale build on the current values: an
    // offset of 10 applied twice would move the bar by 20.
    ApplyVariableBarTransform(&bar, &entry);
    bar.SetActive(true);
    return &bar;
}

// Removes at most one bar per strip, the last child with that name, because the break ends only
// the search within the current strip. An empty name does nothing.
void StoryPlayerView::ClearVariableBarByVariableName(const std::string& variableName) {
    if (variableName.empty())
        return;
    for (RectTransform* strip : {variableBarTopContainer.Get(), variableBarBottomContainer.Get()}) {
        if (!strip)
            continue;
        for (int index = strip->Object().ChildCount() - 1; index >= 0; --index) {
            GameObject& bar = strip->Object().Child(index);
            const std::string* name = ShownVariableName(bar);
            if (name && *name == variableName) {
                Destroy(&bar);
                break;
            }
        }
    }
}

// Does not look at controllers or names, so bars from the single-bar fields go too, as does
// anything else placed in a strip.
void StoryPlayerView::ClearVariableBar() {
    for (RectTransform* strip : {variableBarTopContainer.Get(), variableBarBottomContainer.Get()}) {
        if (!strip)
            continue;
        for (int index = 0; index < strip->Object().ChildCount(); ++index)
            Destroy(&strip->Object().Child(index));
    }
}

// Works relative to the prefab's layout, except for the rotation, which is replaced. Everything
// after the rotation only gathers values for the log.
void StoryPlayerView::ApplyVariableBarTransform(GameObject* barObj, const VariableBarEntry* entry) {
    if (!barObj || !entry)
        return;
    RectTransform& rect = barObj->Transform();
    const Vector2 before = rect.AnchoredPosition();
    // A positive offsetY moves the bar down, hence the minus: from (100, -20) an offset of (30,
    // 10) leads to (130, -30).
    rect.SetAnchoredPosition({before.x + entry->offsetX, before.y - entry->offsetY});
    const Vector2 scale = rect.LocalScale();
    // Zero or negative factors count as 1, so an entry without a usable scale keeps the prefab's
    // size. A factor of 0.5 on a prefab scale of 1.2 gives 0.6.
    const float width = entry->widthScale > 0 ? entry->widthScale : 1.0f;
    const float height = entry->heightScale > 0 ? entry->heightScale : 1.0f;
    rect.SetLocalScale({scale.x * width, scale.y * height});
    // Clockwise in the documents; the transform turns counter-clockwise.
    rect.SetRotation(-entry->rotationDeg);

    const GameObject* parent = barObj->Parent();
    const RectTransform* strip = parent ? &parent->Transform() : nullptr;
    const Vector2 centre = rect.ScreenCenter();
    // Finds the highest corner, which after a turn can be any of them. Screen y grows upwards
    // here, so the log subtracts it from the height: a corner at 1800 on a 1920 high screen is 120
    // px from the top, and a negative result means the bar sticks out above.
    float top = centre.y;
    for (const Vector2& corner : rect.ScreenCorners())
        top = std::max(top, corner.y);
    const ScreenSize screen = Screen();
    LogManager::LogVarBarAlign(fmt::format(
        "var={} pos={} offset={} scale=({}, {}) rot={} parent={} parentPos={} parentSize={} before={} after={} "
        "localScale={} angle={} screenCenter={} topFromScreenTop={}px screen={}x{} scaler={}",
        entry->variableName, entry->variableBarPosition, Pair({entry->offsetX, entry->offsetY}),
        FormatFloat(entry->widthScale), FormatFloat(entry->heightScale), FormatFloat(entry->rotationDeg),
        parent ? parent->Name() : "null", strip ? Pair(strip->AnchoredPosition()) : "null",
        strip ? Pair(strip->Rect().Size()) : "null", Pair(before), Pair(rect.AnchoredPosition()),
        Pair(rect.LocalScale()), FormatFloat(rect.Rotation()), Pair(centre),
        FormatFloat(static_cast<float>(screen.height) - top), screen.width, screen.height, ScalerText(*barObj)));
}

}  // namespace Reelplot

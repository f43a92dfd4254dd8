#include "app/widgets/resource_strip.h"

#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "engine/scene/component.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/size_fitters.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <vector>

namespace Reelplot {

using namespace Engine;

namespace {

constexpr std::string_view StripName = "ResourceStrip";
/// The progress ring's right margin and width, and the room kept beside it.
constexpr float RingReach = 188 + 320 + Theme::spacing;
constexpr float StripHeight = Theme::tapTarget;
constexpr Vector2 BesideRing{-RingReach, -50};
/// Under the top bar's title and its line, left of the corner's round buttons, which then stack right beside it.
constexpr Vector2 UnderTitle{-(HubCornerMargin + HubDiscSide + Theme::spacing), -196};

/// Beside the ring while the row fits between it and the title's texts; under them where it does not (4:3 with
/// many items, portrait).
class ResourceStripFit : public Component {
public:
    std::vector<Handle<Text>> titleTexts;

    void LateUpdate() override {
        RectTransform& own = Object().Transform();
        const GameObject* parent = Object().Parent();
        if (!parent)
            return;
        float textsEnd = 0;
        for (const Handle<Text>& text : titleTexts)
            if (text)
                textsEnd = std::max(textsEnd, text->Transform().AnchoredPosition().x + text->PreferredWidth());
        const float room = parent->Transform().Rect().width - RingReach - textsEnd - Theme::spacingLarge;
        const Vector2 place = own.Rect().width <= room ? BesideRing : UnderTitle;
        if (own.AnchoredPosition() != place)
            own.SetAnchoredPosition(place);
    }
};

/// Remembers an item's slot, so that items placed in any order line up.
class ResourceStripEntry : public Component {
public:
    ResourceStripSlot slot = ResourceStripSlot::Gold;
};

int SlotOf(const GameObject& object) {
    const ResourceStripEntry* entry = object.GetComponent<ResourceStripEntry>();
    return entry ? static_cast<int>(entry->slot) : -1;
}

}  // namespace

GameObject& HubResourceStrip(GameObject& chapterSelectScreen) {
    GameObject* bar = chapterSelectScreen.FindChild("TopBar");
    GameObject& parent = bar ? *bar : chapterSelectScreen;
    if (GameObject* existing = parent.FindChild(StripName))
        return *existing;
    GameObject& strip = TemplateParts::Child(std::string(StripName), parent);
    TemplateParts::Place(strip, {1, 1}, {1, 1}, BesideRing, {0, StripHeight});
    HorizontalLayoutGroup& row = strip.AddComponent<HorizontalLayoutGroup>();
    row.SetSpacing(Theme::spacingSmall);
    row.SetChildAlignment(TextAnchor::MiddleRight);
    row.SetChildControlWidth(false);
    row.SetChildControlHeight(false);
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(false);
    strip.AddComponent<ContentSizeFitter>().SetHorizontalFit(ContentSizeFitter::Fit::PreferredSize);
    ResourceStripFit& fit = strip.AddComponent<ResourceStripFit>();
    for (const char* name : {"Title", "Subtitle"})
        if (GameObject* text = parent.FindChild(name); text && text->GetComponent<Text>())
            fit.titleTexts.emplace_back(text->GetComponent<Text>());
    return strip;
}

void AddToResourceStrip(GameObject& strip, GameObject& item, ResourceStripSlot slot, float width) {
    item.SetParent(&strip, false);
    item.AddComponent<ResourceStripEntry>().slot = slot;
    item.AddComponent<LayoutElement>().SetPreferredWidth(width);
    // Laid out from the left: the higher the slot, the further left.
    int index = 0;
    for (int i = 0; i < strip.ChildCount(); ++i)
        if (const GameObject& other = strip.Child(i); &other != &item && SlotOf(other) > static_cast<int>(slot))
            ++index;
    item.SetSiblingIndex(index);
}

}  // namespace Reelplot

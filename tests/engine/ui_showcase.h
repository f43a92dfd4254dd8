/*
 * Builds the UI tests' shared scene as objects under a canvas the caller supplies and hands back
 * pointers to the parts a test will drive. Small helpers place a box by an anchor, lay a text over
 * it and turn it into a button; the builder combines them from back to front, since later siblings
 * draw over earlier ones. A separate step, run after the builder, swaps the still backdrop for a
 * playing video by way of the returned pointers. Sizes are in canvas units, so the canvas needs
 * its scaler for the layout to fit a smaller screen.
 */
#pragma once

// A screen that shows most of the UI at once: wrapped Chinese rich text on a translucent panel over a picture, a
// scrolling list of buttons, a radial fill cut to a disc by a mask, an input field and a start button. The drawing
// tests take pictures of it; the window test plays it with real X events, over a video in place of the picture.

#include "engine/media/render_texture.h"
#include "engine/media/video_player.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/panel.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/size_fitters.h"
#include "engine/ui/text.h"
#include "support/test_pictures.h"

#include <string>

namespace Reelplot::Testing {

// The pointers refer to components owned by the scene's objects, so they last no longer than those
// objects. The builder adds no click listener: clicks stays 0 until a test adds one, and a copy of
// the struct counts separately.
struct Showcase {
    RawImage* backdrop = nullptr;
    Button* start = nullptr;
    ScrollRect* list = nullptr;
    RectTransform* listContent = nullptr;
    InputField* field = nullptr;
    Image* dial = nullptr;
    int clicks = 0;
};

// The drawing test looks up 站台 inside this text and compares the whole with its tags stripped, so
// edits here must keep that word. The two literals join without a line break; wrapping comes from
// the label's width.
inline constexpr const char* showcaseStory =
    "<b>第一章</b> 雨夜<color=#ffcc33>重逢</color>：她站在<size=52>站台</size>的尽头，<i>犹豫</i>着要不要转身离开。"
    "这一次，她决定把一切都告诉他。";

/// A dusk gradient, standing for a video picture.
inline Engine::PixelBuffer DuskPicture(int width, int height) {
    Engine::PixelBuffer picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float down = static_cast<float>(y) / static_cast<float>(height);
            const float across = static_cast<float>(x) / static_cast<float>(width);
            // Red stays below 0.65, under the 0.8 the drawing test allows where the dial is empty,
            // so the backdrop cannot pass for the fill.
            picture.SetColor(x, y, {0.15f + 0.5f * down, 0.12f + 0.2f * across, 0.35f - 0.2f * down, 1});
        }
    return picture;
}

inline GameObject& Anchored(const std::string& name, GameObject& parent, Vector2 anchor, Vector2 offset, Vector2 size) {
    GameObject& object = GameObject::Create(name, &parent);
    // With both anchors at one point, the size delta is the box's real size. Start, anchored at
    // {1, 0} with offset {-220, 120}, has its centre at 1700, 120 on a 1920 x 1080 canvas.
    object.Transform().SetAnchors(anchor, anchor);
    object.Transform().SetAnchoredPosition(offset);
    object.Transform().SetSizeDelta(size);
    return object;
}

inline Text& Label(GameObject& parent, const std::string& content, float size, TextAnchor alignment) {
    GameObject& object = GameObject::Create("Label", &parent);
    object.Transform().Stretch();
    Text& text = object.AddComponent<Text>();
    text.SetText(content);
    text.SetFontSize(size);
    text.SetAlignment(alignment);
    // Leaves the pointer to the graphic underneath, such as a button's panel.
    text.SetRaycastTarget(false);
    return text;
}

inline Button& RoundButton(GameObject& object, const std::string& caption, Color fill) {
    object.AddComponent<Panel>().SetStyle({20, fill, 2, Color{1, 1, 1, 0.35f}});
    Button& button = object.AddComponent<Button>();
    Label(object, caption, 40, TextAnchor::MiddleCenter);
    return button;
}

/// On a root canvas scaled from 1920 x 1080.
inline Showcase BuildShowcase(GameObject& canvas) {
    Showcase showcase;
    GameObject& backdrop = GameObject::Create("Backdrop", &canvas);
    backdrop.Transform().Stretch();
    RawImage& picture = backdrop.AddComponent<RawImage>();
    picture.SetTexture(Engine::Texture::FromPixels(DuskPicture(320, 180)));
    picture.SetRaycastTarget(false);
    showcase.backdrop = &picture;

    GameObject& story = Anchored("Story", canvas, {0, 1}, {460, -260}, {820, 380});
    story.AddComponent<Panel>().SetStyle({28, Color{0, 0, 0, 0.55f}, 0, Color{}});
    Text& text = Label(story, showcaseStory, 44, TextAnchor::UpperLeft);
    // On a stretched rectangle the size delta is added to the parent's size: 820 x 380 becomes 760
    // x 320, a margin of 30 on each side.
    text.Transform().SetSizeDelta({-60, -60});
    text.SetLineSpacing(1.2f);

    // A list of choices that scrolls.
    GameObject& view = Anchored("Choices", canvas, {1, 1}, {-330, -330}, {520, 520});
    view.AddComponent<Panel>().SetStyle({24, Color{0, 0, 0, 0.45f}, 0, Color{}});
    view.AddComponent<RectMask2D>();
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    scroll.SetHorizontal(false);
    GameObject& content = GameObject::Create("Content", &view);
    // Tied to the view's top edge at full width, with the pivot on top, so the list grows
    // downwards and opens at its first choice.
    content.Transform().SetAnchors({0, 1}, {1, 1});
    content.Transform().SetPivot({0.5f, 1});
    content.Transform().SetSizeDelta({0, 0});
    VerticalLayoutGroup& column = content.AddComponent<VerticalLayoutGroup>();
    column.SetPadding({20, 20, 20, 20});
    column.SetSpacing(16);
    column.SetChildForceExpandHeight(false);
    // Takes the height from the rows: 12 x 96, 11 gaps of 16 and 40 of padding make 1368 against a
    // view of 520. That leaves room to scroll and keeps choice 12 out of sight at first.
    content.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::Fit::PreferredSize);
    for (int index = 1; index <= 12; ++index) {
        GameObject& item = GameObject::Create("Choice " + std::to_string(index), &content);
        RoundButton(item, "选项 " + std::to_string(index), Color{0.2f, 0.35f, 0.6f, 0.9f});
        item.AddComponent<LayoutElement>().SetPreferredHeight(96);
    }
    scroll.SetContent(&content.Transform());
    showcase.list = &scroll;
    showcase.listContent = &content.Transform();

    // A three-quarter dial: stripes filled round, cut to a disc.
    GameObject& disc = Anchored("Dial", canvas, {0, 0}, {300, 300}, {320, 320});
    Image& maskImage = disc.AddComponent<Image>();
    Engine::SpriteSettings kept;
    kept.keepAlpha = true;
    maskImage.SetSprite(Engine::Sprite::FromPixels(DiscPicture(128), kept));
    disc.AddComponent<Mask>().SetShowMaskGraphic(false);
    GameObject& fill = GameObject::Create("Fill", &disc);
    fill.Transform().Stretch();
    // Makes the fill 380 wide inside a disc of 320, so the round outline comes from the mask and
    // not from the fill's own edges.
    fill.Transform().SetSizeDelta({60, 60});
    Image& dial = fill.AddComponent<Image>();
    // Both stripe colours have red at 1, so a test can check red without knowing which stripe it
    // hits.
    dial.SetSprite(Engine::Sprite::FromPixels(StripesPicture(64, 64, 8, {1, 0.55f, 0.1f, 1}, {1, 0.9f, 0.3f, 1})));
    dial.SetType(Image::Type::Filled);
    dial.SetFillMethod(Engine::FillMethod::Radial360);
    dial.SetFillOrigin(Engine::FillOrigin::Top);
    dial.SetFillAmount(0.75f);
    dial.SetRaycastTarget(false);
    showcase.dial = &dial;

    // A name field and a start button.
    GameObject& box = Anchored("Name Field", canvas, {0.5f, 0}, {-120, 120}, {760, 110});
    box.AddComponent<Panel>().SetStyle({20, Color{1, 1, 1, 0.92f}, 0, Color{}});
    InputField& field = box.AddComponent<InputField>();
    Text& typed = Label(box, "", 44, TextAnchor::MiddleLeft);
    typed.Transform().SetSizeDelta({-48, -20});
    typed.SetColor({0.1f, 0.1f, 0.12f, 1});
    Text& hint = Label(box, "请输入你的名字", 44, TextAnchor::MiddleLeft);
    // The same inset as the typed text, so the hint sits exactly where typing will appear. Both
    // objects are named Label, so that name alone does not tell them apart.
    hint.Transform().SetSizeDelta({-48, -20});
    hint.SetColor({0.45f, 0.45f, 0.5f, 1});
    field.SetTextComponent(&typed);
    field.SetPlaceholder(&hint);
    showcase.field = &field;

    GameObject& start = Anchored("Start", canvas, {1, 0}, {-220, 120}, {300, 110});
    showcase.start = &RoundButton(start, "开始", Color{0.85f, 0.3f, 0.35f, 0.95f});
    return showcase;
}

/// Plays the clip at `path` behind everything, looping, through a render texture of the clip's size on the backdrop.
inline Engine::VideoPlayer& PlayBehindShowcase(const Showcase& showcase, const std::string& path, int width,
                                               int height) {
    Engine::RenderTexture& target = Engine::RenderTexture::New(width, height);
    target.Create();
    // The player draws into the same texture the backdrop shows, which replaces the dusk picture.
    showcase.backdrop->SetRenderTexture(&target);
    Engine::VideoPlayer& player = GameObject::Create("Backdrop Video").AddComponent<Engine::VideoPlayer>();
    player.SetClip(Engine::VideoClip::FromFile(path));
    player.SetTargetTexture(&target);
    player.SetLooping(true);
    player.Play();
    return player;
}

}  // namespace Reelplot::Testing

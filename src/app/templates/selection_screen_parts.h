#pragma once

#include "engine/scene/game_object.h"

#include <string>
#include <string_view>

namespace Reelplot::Engine {
class Button;
class Image;
class RawImage;
class Text;
class VideoPlayer;
}  // namespace Reelplot::Engine

namespace Reelplot::TemplateParts {
struct ScrollView;
}

/// What the story collection and chapter selection screens share: a video backdrop under a shade, a top bar with the
/// home button, the title and the progress ring, a horizontal row of cards, the selected card's name below it, and
/// cards with a cover or a looping preview, a lock and three lines of text.
namespace Reelplot::SelectionScreenParts {

/// Stretched over the parent's width at the top, with margins, `height` high, `top` below the parent's top.
void PlaceBand(GameObject& object, float top, float height, float margin);

struct CardFace {
    /// A sliced rounded square that can be tinted.
    Engine::Image& image;
    /// Pressing the face; disabled, it keeps the face's colour, which the card greys itself.
    Engine::Button& button;
};

CardFace AddCardFace(GameObject& card);

struct Backdrop {
    GameObject& container;
    Engine::RawImage& display;
    Engine::VideoPlayer& player;
};

/// The video over the whole screen, clipped to it, on the theme's background, and a shade over it; the player is
/// on `root`.
Backdrop AddBackdrop(GameObject& root);

/// The bar along the screen's top.
GameObject& AddTopBar(GameObject& root);

/// The round button at the bar's left, with its caption under it.
Engine::Button& AddHomeButton(GameObject& bar, std::string_view icon, const std::string& label);

/// The screen's title and the line under it, beside the home button.
void AddTitle(GameObject& bar, const std::string& title, const std::string& subtitle);

struct ProgressRing {
    /// The ring's place at the bar's right, wide enough for a caption at the ring's left.
    GameObject& area;
    GameObject& ring;
    /// Filled round from the top as the progress grows.
    Engine::Image& fill;
};

ProgressRing AddProgressRing(GameObject& bar);

/// The scrolling row of cards across the screen's middle, `height` high; its content starts at the left edge.
TemplateParts::ScrollView AddCardRow(GameObject& root, const std::string& name, const std::string& contentName,
                                     float height);

/// The band at the bottom that names the selected card.
Engine::Text& AddSelectedName(GameObject& root, const std::string& textName);

struct Cover {
    GameObject& frame;
    Engine::Image& image;
    GameObject& preview;
    Engine::RawImage& display;
    Engine::VideoPlayer& player;
    GameObject& lock;
};

/// The card's picture at its top, at 16:9 inside the padding: the cover image, the preview video over it and the
/// lock over both. The player is on `card`.
Cover AddCover(GameObject& card, const std::string& imageName, float cardWidth, float padding);

struct Texts {
    Engine::Text& number;
    Engine::Text& title;
    Engine::Text& description;
};

/// The card's place, name and description under its cover.
Texts AddTexts(GameObject& card, float top, float descriptionHeight);

}  // namespace Reelplot::SelectionScreenParts

#pragma once
// The news window's row: an entry's banner or picture, scaled to the row: a landscape picture
// fills the row's width, a portrait or square one its height.
//
// Template fields: "tapButton", "feedImage" (Image).
#include <memory>

#include "platform/engine/Ref.h"
#include "ui/FeedTappableItem.h"

namespace Engine {
class Image;
class Sprite;
}  // namespace Engine

namespace Pebblefen::Ui {

class FeedImageItemView : public FeedTappableItem {
public:
    // Shows the sprite at its size in pixels, times the factor that fits it to the row. A
    // missing or empty sprite shows nothing and changes no size.
    void SetImage(const std::shared_ptr<Engine::Sprite>& sprite);

    // The factor for a picture of `size` in a row of `row` (both in canvas units): row width over
    // picture width when wider than high, else row height over picture height; 1 for an empty
    // picture or row.
    static float FitFactor(Engine::Vec2 size, Engine::Vec2 row);

    Engine::Ref<Engine::Image> feedImage;
};

}  // namespace Pebblefen::Ui

#pragma once
// What both line kinds of the collection history share: their one downloadable picture (asked for
// by the window once the line comes near the visible list) and the tap that is not a drag.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "collections/CollectionHistoryView.h"
#include "platform/engine/Component.h"
#include "platform/ui/PointerEvents.h"

namespace Engine {
class Image;
}

namespace Pebblefen::Collections {

class CollectionHistoryLine : public Engine::Component,
                              public Engine::IPointerClickHandler,
                              public ICollectionHistoryArtRow {
public:
    std::function<void()> OnClick;

    void OnPointerClick(Engine::PointerEventData& e) override;

    const std::optional<std::string>& ArtUrl() const override { return art_.url; }
    std::optional<std::string>& PendingArtUrl() override { return art_.pending; }
    void ApplyArt(std::shared_ptr<Engine::Sprite> sprite) override;
    void BindArt(const std::optional<std::string>& url, const std::string& placeholder);
    // The picture was dropped: back to the placeholder, the address pending again.
    void ForgetArt(const std::string& placeholder);

protected:
    // The image that shows the line's picture (the crystal ball, the set's icon).
    virtual Engine::Image* ArtImage() const = 0;

private:
    CollectionHistoryArt art_;
};

}  // namespace Pebblefen::Collections

#pragma once
// One season's header in the collection history: its crystal ball, "Season 1", the title, how
// many sets were completed (or how often the whole collection), a progress bar and the arrow
// that shows whether its sets are listed (down: listed). A tap that is not a drag toggles it.
//
// Template fields: "CrystalBallImage", "SeasonText", "TitleText", "DetailText", "ProgressFill"
// (a filled Image), "ExpandArrow".
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "collections/CollectionHistoryView.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Pebblefen::Collections {

class CollectionHistoryHeaderView : public Engine::Component,
                                    public Engine::IPointerClickHandler,
                                    public ICollectionHistoryArtRow {
public:
    Engine::Ref<Engine::Image> CrystalBallImage, ProgressFill;
    Engine::Ref<Engine::Text> SeasonText, TitleText, DetailText;
    Engine::Ref<Engine::GameObject> ExpandArrow;

    std::function<void()> OnClick;
    std::string BoundCollection;  // the season's id

    void OnPointerClick(Engine::PointerEventData& e) override;

    const std::optional<std::string>& ArtUrl() const override { return art_.url; }
    std::optional<std::string>& PendingArtUrl() override { return art_.pending; }
    void ApplyArt(std::shared_ptr<Engine::Sprite> sprite) override;
    void BindArt(const std::optional<std::string>& url, const std::string& placeholder);
    // The picture was dropped: back to the placeholder, the address pending again.
    void ForgetArt(const std::string& placeholder);

private:
    CollectionHistoryArt art_;
};

}  // namespace Pebblefen::Collections

#pragma once
// One set's tile in the collection list: its icon on the set's tint, title, progress bar and
// "4/9", the badge counting its newly found shards and the completed mark. A tap selects the set.
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "ui/binding/IBindable.h"

namespace Engine {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace Engine

namespace Pebblefen::Collections {

// One set as the list shows it.
struct CollectionsListItem {
    std::string Id;  // the set's name
    std::string Icon;
    std::string Title;
    Engine::Color BgColor = Engine::Color::White();
    bool IsCompleted = false;
    float Progress = 0;
    bool IsBadgeVisible = false;
    int BadgeValue = 0;  // unseen shards
    int NumCollected = 0;
    int CollectionSize = 0;

    bool operator==(const CollectionsListItem&) const = default;
};

class CollectionIconView final : public Engine::Component, public Ui::IBindable<CollectionsListItem> {
public:
    // Template values; each is optional.
    Engine::Ref<Engine::GameObject> SetButton, Badge, CompleteMark;
    Engine::Ref<Engine::Image> IconImage, BackgroundImage;
    Engine::Ref<Engine::Text> TitleText, ProgressText, BadgeText;
    Engine::Ref<Engine::Slider> ProgressSlider;

    std::function<void(const CollectionsListItem&)> OnSelected;

    void Bind(const CollectionsListItem& item) override;
    const CollectionsListItem& Bound() const { return item_; }

private:
    CollectionsListItem item_;
};

}  // namespace Pebblefen::Collections

#pragma once
// The progress of a producer that must be fed items before it recharges, in the board's
// information panel: the first required item's picture, "{fed} / {all}" and an info button that
// opens that item's merge chain. Hidden when nothing remains to feed.
//
// Template fields: "Requirement" (the widget's object), "TileImage" (Image), "CheckImage"
// (object), "QuantityText" (Text), "Info" (Button).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/ProducerData.h"
#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine
namespace Pebblefen::Data {
class GameData;
}  // namespace Pebblefen::Data

namespace Pebblefen::Producers {

class HopperView : public Engine::Component {
public:
    using Items = std::vector<Data::ProducerData::RequiredRechargeItem>;

    Engine::Ref<Engine::GameObject> Requirement, CheckImage;
    Engine::Ref<Engine::Image> TileImage;
    Engine::Ref<Engine::Text> QuantityText;
    Engine::Ref<Engine::Button> Info;

    void Construct(Di::Optional<Data::GameData> gameData, Di::Optional<Di::SignalBus> signals);
    void Start() override;
    // Every item the producer needs and those still to be fed.
    void SetData(const Items& all, const Items& remaining);

    // What it shows.
    bool Shown = false;
    std::string Quantity;
    Data::TileType InfoType = Data::TileType::None;
    int InfoLevel = 0;

private:
    void OpenInfo();

    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::uint64_t infoListener_ = 0;
    int shown_ = 0;
};

}  // namespace Pebblefen::Producers

#pragma once
// Shared sprites: the question mark of board items not yet discovered, the icon of the bubble
// shown when the board is full, the card-pack icon. It is the preloaded data asset
// "CommonUIElements" itself: the user-interface container binds the registry's object, not a
// copy, so every reader sees the one the content holds. Fields: "QuestionMark",
// "FullInventory", "CardIcon" (sprite addresses).
#include <memory>
#include <string>

namespace Engine {
class Value;
}

namespace Pebblefen::Ui {

struct CommonUIElements {
    static constexpr const char* AssetName = "CommonUIElements";
    std::string QuestionMark;
    std::string FullInventory;
    std::string CardIcon;

    // Throws Engine::DataError for a field that is not a text.
    static std::shared_ptr<CommonUIElements> Read(const Engine::Value& doc);
};

}  // namespace Pebblefen::Ui

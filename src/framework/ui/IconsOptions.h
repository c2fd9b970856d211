#pragma once
// The icons a popup dialog can show, by style name; sprite addresses set in the template.
//   iconOptions: {Coin: Sprites/Coin, House: Sprites/House, ...}
#include <string>
#include <string_view>

namespace Pebblefen::Framework::Ui {

struct IconsOptions {
    std::string Coin;
    std::string House;
    std::string Bundle;
    std::string LevelUp;
    std::string FreeBundle;

    // The sprite of the style with that name; null for another name.
    const std::string* Find(std::string_view style) const {
        if (style == "Coin") return &Coin;
        if (style == "House") return &House;
        if (style == "Bundle") return &Bundle;
        if (style == "LevelUp") return &LevelUp;
        if (style == "FreeBundle") return &FreeBundle;
        return nullptr;
    }
    std::string* Find(std::string_view style) {
        return const_cast<std::string*>(static_cast<const IconsOptions&>(*this).Find(style));
    }
};

}  // namespace Pebblefen::Framework::Ui

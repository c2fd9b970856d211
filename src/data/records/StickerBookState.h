#pragma once
// The stickers claimed in the sticker book: per item type one flag per level, 0 up to the
// type's highest merge level. An entry is made, all clear, with the type's first claim. Slot 0.
#include <map>
#include <vector>

#include "data/TileType.h"
#include "framework/data/SaveData.h"

namespace Pebblefen::Data {

class StickerBookState final : public Framework::Data::SaveData {
public:
    std::map<TileType, std::vector<bool>> ClaimedStickers;

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const StickerBookState&) const = default;
};

}  // namespace Pebblefen::Data

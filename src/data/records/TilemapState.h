#pragma once
// The decorations placed on one island (slot = the island number).
#include <string>
#include <unordered_map>
#include <utility>

#include "data/GridPos.h"
#include "framework/data/SaveData.h"

namespace Pebblefen::Data {

class TilemapState final : public Framework::Data::SaveData {
public:
    // One placed decoration.
    class TileState {
    public:
        TileState() = default;
        TileState(std::string id, bool frontBack, bool flip) : id_(std::move(id)), frontBack_(frontBack), flip_(flip) {}
        const std::string& Id() const { return id_; }
        bool FrontBack() const { return frontBack_; }  // the decoration's front tile
        bool Flip() const { return flip_; }            // mirrored
        bool operator==(const TileState&) const = default;

    private:
        std::string id_;
        bool frontBack_ = false;
        bool flip_ = false;
    };

    std::unordered_map<GridPos, int> Decorations;  // earlier form: a decoration number per cell
    std::unordered_map<GridPos, TileState> DecorationsData;

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const TilemapState&) const = default;
};

}  // namespace Pebblefen::Data

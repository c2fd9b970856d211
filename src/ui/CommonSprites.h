#pragma once
// The common sprites of this game. Only the gift icon has a source here: the game data asset's
// shop icon (the starter pack's purchase splash shows it); the other members are empty.
#include <memory>
#include <string>

#include "data/GameData.h"
#include "framework/ui/ICommonSprites.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Ui {

class CommonSprites final : public Framework::Ui::ICommonSprites {
public:
    using Interfaces = Di::Interfaces<Framework::Ui::ICommonSprites>;
    using Deps = Di::Deps<Data::GameData>;
    explicit CommonSprites(std::shared_ptr<Data::GameData> gameData) : gameData_(std::move(gameData)) {}

    std::string Gem() const override { return {}; }
    std::string Heart() const override { return {}; }
    std::string Star() const override { return {}; }
    std::string BunchOfHearts() const override { return {}; }
    std::string BunchOfStars() const override { return {}; }
    std::string BunchOfGems() const override { return {}; }
    std::string ChooseMeadowFrame() const override { return {}; }
    std::string GenericDialogueFrame() const override { return {}; }
    std::string FailureCharacterIcon() const override { return {}; }
    std::string Bundle() const override { return {}; }
    std::string Gift() const override { return gameData_->Shop; }
    std::string AdWatchForPlatformPrefab() const override { return {}; }

private:
    std::shared_ptr<Data::GameData> gameData_;
};

}  // namespace Pebblefen::Ui

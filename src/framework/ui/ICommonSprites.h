#pragma once
// Sprites that many views share, by sprite address (empty when the game has none for it), and
// the template of the ad-watch button of the current platform.
#include <string>

namespace Pebblefen::Framework::Ui {

class ICommonSprites {
public:
    virtual ~ICommonSprites() = default;
    virtual std::string Gem() const = 0;
    virtual std::string Heart() const = 0;
    virtual std::string Star() const = 0;
    virtual std::string BunchOfHearts() const = 0;
    virtual std::string BunchOfStars() const = 0;
    virtual std::string BunchOfGems() const = 0;
    virtual std::string ChooseMeadowFrame() const = 0;
    virtual std::string GenericDialogueFrame() const = 0;
    virtual std::string FailureCharacterIcon() const = 0;
    virtual std::string Bundle() const = 0;
    virtual std::string Gift() const = 0;
    virtual std::string AdWatchForPlatformPrefab() const = 0;
};

}  // namespace Pebblefen::Framework::Ui

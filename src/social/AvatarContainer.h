#pragma once
// A portrait for a bound player (a view of the older declarative layout): the fields PlayerId,
// Username and Avatar each redraw it when they change, with the id (PlayerId, else Username) and
// the avatar record. The portrait (a copy of GameData's avatar template under PrefabParent) is
// made only in the editing preview; the game keeps no reference to one, so in the game a change
// only logs "AvatarContainer loading with ID: " and the id.
#include <optional>
#include <string>

#include "data/records/AvatarState.h"
#include "framework/ui/DeclarativeView.h"
#include "platform/engine/Ref.h"

namespace Pebblefen::Ui {
class AvatarPortrait;
}

namespace Pebblefen::Social {

class AvatarContainer : public Framework::Ui::DeclarativeView {
public:
    // Template fields.
    std::string Prefab;
    Engine::Ref<Engine::GameObject> PrefabParent;

    const std::optional<Data::AvatarState>& Avatar() const { return avatar_; }
    const std::string& PlayerId() const { return playerId_; }
    const std::string& Username() const { return username_; }
    // The bound fields; each change redraws.
    void SetAvatar(std::optional<Data::AvatarState> avatar);
    void SetPlayerId(std::string playerId);
    void SetUsername(std::string username);

    // The editing preview's portrait; the game sets none.
    void LoadAsset();
    void AvatarUpdated();
    // The portrait the preview found (tests stand one in).
    void SetPortrait(Ui::AvatarPortrait* portrait) { portrait_ = portrait; }

protected:
    void Initialize() override;

private:
    std::optional<Data::AvatarState> avatar_;
    std::string playerId_, username_;
    Ui::AvatarPortrait* portrait_ = nullptr;  // not saved with the view
};

}  // namespace Pebblefen::Social

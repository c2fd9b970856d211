#pragma once
// The information panel's view of the board screen's storage button: shown while the button's
// object is active, open to the player while the button takes taps.
#include <memory>

#include "board/IStorageButtonState.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Producers {
class IMergeStorageButton;
}  // namespace Pebblefen::Producers

namespace Pebblefen::Board {

class StorageButtonState final : public IStorageButtonState {
public:
    using Deps = Di::Deps<Producers::IMergeStorageButton>;
    explicit StorageButtonState(std::shared_ptr<Producers::IMergeStorageButton> button);

    bool IsActive() const override;
    bool IsEnabled() const override;

private:
    std::shared_ptr<Producers::IMergeStorageButton> button_;
};

}  // namespace Pebblefen::Board

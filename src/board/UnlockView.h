#pragma once
// The locked chest's action: its unlock time ("10m") and a button that starts the unlock.
#include <memory>

#include "board/InfoPanelSubView.h"

namespace Pebblefen::Board {

class IMergeTile;

class UnlockView : public InfoPanelSubView {
public:
    void SetData(std::shared_ptr<IMergeTile> tile, int minutes);
    void OnClick() override;

private:
    std::shared_ptr<IMergeTile> tile_;
};

}  // namespace Pebblefen::Board

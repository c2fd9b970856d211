#pragma once
// The cross-promotion panel on the shared overlay. Show decides for itself whether there is a
// promotion to show; Hide switches the panel off.
namespace Pebblefen::Framework::Ui {

class IPromoPanel {
public:
    virtual ~IPromoPanel() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

}  // namespace Pebblefen::Framework::Ui

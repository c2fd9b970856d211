#pragma once
// Where the player protects the progress (links an account): the cloud-save prompt's "yes"
// takes the player there. The interface layer shows its settings popup for it.
namespace Pebblefen::Data {

class IProgressProtection {
public:
    virtual ~IProgressProtection() = default;
    virtual void ShowProtectionOptions() = 0;
};

}  // namespace Pebblefen::Data

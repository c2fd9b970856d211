#pragma once
// The remote setting the task triggers read before they play a story dialog: "IsDialogEnabled"
// (on by default). Off, every trigger runs only its world effect.
namespace Pebblefen::Tasks {

class IDialogSettings {
public:
    virtual ~IDialogSettings() = default;
    virtual bool IsDialogEnabled() = 0;
};

}  // namespace Pebblefen::Tasks

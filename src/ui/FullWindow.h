#pragma once
// A full-screen window: Show switches the view it is laid out in on, Close switches it off,
// each with the Swish sound.
//
// Template fields: "Title".
#include <memory>
#include <string>

#include "framework/ui/DeclarativeView.h"
#include "platform/di/Deps.h"
#include "ui/IWindowSounds.h"

namespace Pebblefen::Ui {

class FullWindow : public Framework::Ui::DeclarativeView {
public:
    void Construct(Di::Optional<IWindowSounds> sounds);

    void Show();
    void Close();

    std::string Title;

private:
    void Switch(bool on);
    std::shared_ptr<IWindowSounds> sounds_;
};

}  // namespace Pebblefen::Ui

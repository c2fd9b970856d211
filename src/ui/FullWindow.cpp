/*
 * Shows and closes a window by switching one object active or inactive, then plays a sound if a
 * sounds service was given.
 */
#include "ui/FullWindow.h"

#include <utility>

#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "ui/SplitWindow.h"

namespace Pebblefen::Ui {

void FullWindow::Construct(Di::Optional<IWindowSounds> sounds) { sounds_ = sounds.Shared(); }

void FullWindow::Show() { Switch(true); }

void FullWindow::Close() { Switch(false); }

void FullWindow::Switch(bool on) {
    auto* parent = LayoutParent();
    // With a layout parent, the parent's object is switched and this window goes with it; without
    // one, its own object is.
    auto* object = parent ? parent->Owner() : Owner();
    if (object) object->SetActive(on);
    if (sounds_) sounds_->PlaySwish();
}

PF_INJECTABLE_COMPONENT(FullWindow, "FullWindow", .Field("Title", &FullWindow::Title));
// Title is declared in FullWindow, so its member pointer is cast to SplitWindow's type.
PF_INJECTABLE_COMPONENT(SplitWindow, "SplitWindow",
                        .Field("Title", static_cast<std::string SplitWindow::*>(&FullWindow::Title))
                            .Field("ViewPortHeight", &SplitWindow::ViewPortHeight)
                            .Field("ContentHeight", &SplitWindow::ContentHeight));

}  // namespace Pebblefen::Ui

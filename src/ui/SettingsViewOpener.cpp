#include "ui/SettingsViewOpener.h"

#include "platform/di/SignalBus.h"
#include "ui/SettingsView.h"

namespace Pebblefen::Ui {

void SettingsViewOpener::ShowProtectionOptions() {
    signals_->Fire(SignalView::ShowViewSignal{.ViewToShow = ViewType::Of<SettingsView>()});
}

}  // namespace Pebblefen::Ui

/*
 * Passes each ProfileViewDataSignal on as a ShowViewSignal for OtherPlayerProfileView, with the
 * data and the refresh flag unchanged; nothing is forwarded until Initialize has subscribed, and
 * the view system does the rest from that signal.
 */
#include "social/ShowProfileCardCommand.h"

#include "platform/di/SignalBus.h"
#include "social/OtherPlayerProfileView.h"
#include "social/ViewSocialProfileCommand.h"
#include "ui/SignalView.h"
#include "ui/ViewType.h"

namespace Pebblefen::Social {

void ShowProfileCardCommand::Initialize() {
    subscription_ = signals_->Subscribe<ViewSocialProfileCommand::ProfileViewDataSignal>(
        [this](const ViewSocialProfileCommand::ProfileViewDataSignal& s) {
            signals_->Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<OtherPlayerProfileView>(),
                                                          .Data = s.Data,
                                                          .RefreshDataOnly = s.RefreshDataOnly});
        });
}

}  // namespace Pebblefen::Social

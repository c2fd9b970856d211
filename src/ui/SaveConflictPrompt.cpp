/*
 * Passes a save conflict on to the view that shows it, by firing a show-view signal on the signal
 * bus. The two versions' metadata and the two choices travel together in the signal's data.
 */
#include "ui/SaveConflictPrompt.h"

#include "platform/di/SignalBus.h"
#include "ui/SaveConflictView.h"

namespace Pebblefen::Ui {

void SaveConflictPrompt::ShowSaveConflict(MetadataMap remote, MetadataMap local, std::function<void()> chooseLocal,
                                          std::function<void()> chooseRemote) {
    // Neither choice is called here; both are moved into the data for the view.
    // OverlayClickClosesView is false because closing by a click on the overlay would make neither
    // choice.
    signals_->Fire(
        SignalView::ShowViewSignal{.ViewToShow = ViewType::Of<SaveConflictView>(),
                                   .Data = SaveConflictView::SaveConflictData{.Remote = std::move(remote),
                                                                              .Local = std::move(local),
                                                                              .ChooseLocal = std::move(chooseLocal),
                                                                              .ChooseRemote = std::move(chooseRemote)},
                                   .OverlayClickClosesView = false});
}

}  // namespace Pebblefen::Ui

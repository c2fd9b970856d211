/*
 * Registers the news feed with the dependency container in separate steps: signals, run-wide
 * state, the window with its row factories, and the download with its controller. The controller
 * fires the signals declared here, and the window's row factories copy templates named by
 * FeedView's constants.
 */
#include "ui/FeedInstall.h"

#include "core/LocalizedTextProvider.h"
#include "framework/core/ICloudStore.h"
#include "framework/core/ICoreServerSettings.h"
#include "framework/data/CoreSettings.h"
#include "framework/data/IFileIO.h"
#include "framework/ui/Feed.h"
#include "platform/async/Scheduler.h"
#include "platform/di/Container.h"
#include "platform/di/Factory.h"
#include "platform/di/SignalBus.h"
#include "ui/FeedBodyItemView.h"
#include "ui/FeedController.h"
#include "ui/FeedFooterItemView.h"
#include "ui/FeedHeaderItemView.h"
#include "ui/FeedImageItemView.h"
#include "ui/FeedSeparatorItemView.h"
#include "ui/FeedTitleItemView.h"
#include "ui/FeedView.h"
#include "ui/NewsFeedState.h"

namespace Pebblefen::Ui {

// Subscribers are optional because the controller fires these signals without knowing whether a
// window or button is listening.
void DeclareFeedSignals(Di::Container& c) {
    c.DeclareSignal<FeedView::UpdateSignal>().OptionalSubscriber();
    c.DeclareSignal<FeedController::NewsUpdateSignal>().OptionalSubscriber();
}

void InstallFeedGlobal(Di::Container& c) { c.BindInterfacesAndSelfTo<NewsFeedState>().AsSingle().NonLazy(); }

void InstallFeedUserInterface(Di::Container& c) {
    c.Bind<FeedView>().FromComponentInScene().AsSingle();
    // The rows, made on demand from their templates.
    c.BindFactory<FeedTitleItemView>().FromCopyOf(FeedView::TitleItem);
    // Each row type is paired with its own template name; a new kind of row needs a factory here
    // as well.
    c.BindFactory<FeedHeaderItemView>().FromCopyOf(FeedView::HeaderItem);
    c.BindFactory<FeedBodyItemView>().FromCopyOf(FeedView::BodyItem);
    c.BindFactory<FeedFooterItemView>().FromCopyOf(FeedView::FooterItem);
    c.BindFactory<FeedSeparatorItemView>().FromCopyOf(FeedView::SeparatorItem);
    c.BindFactory<FeedImageItemView>().FromCopyOf(FeedView::ImageItem);
}

void InstallFeedGame(Di::Container& c) {
    c.BindInterfacesAndSelfTo<Framework::Ui::Feed>().AsSingle().NonLazy();
    // The interfaces are bound too, since the controller's fetch starts from IInitializable's
    // Initialize. NonLazy creates it even if nobody asks for it.
    c.BindInterfacesAndSelfTo<FeedController>().AsSingle().NonLazy();
}

}  // namespace Pebblefen::Ui

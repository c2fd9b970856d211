/*
 * Wires the survey feature into a dependency container, so that its parts find each other through
 * their constructors. The controller takes the save record and can take a requirements analyzer
 * and a signal bus. Nothing is run here directly: the function only declares bindings, and the
 * container builds the objects from them.
 */
#include "hud/survey/SurveyInstall.h"

#include "accounts/IDynamicLinkProvider.h"
#include "core/ILocalizedTextProvider.h"
#include "core/LocalizedTextProvider.h"
#include "data/records/PlayerState.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/ICloudStore.h"
#include "framework/core/ICoreServerSettings.h"
#include "framework/core/IExceptionHandler.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/BindRecord.h"
#include "framework/data/CoreSettings.h"
#include "framework/data/IFileIO.h"
#include "framework/ui/IViewDisplayManager.h"
#include "hud/survey/JsonSurveyData.h"
#include "hud/survey/SurveyAnswerView.h"
#include "hud/survey/SurveyController.h"
#include "hud/survey/SurveyData.h"
#include "hud/survey/SurveyRequirementAnalyzer.h"
#include "hud/survey/SurveyRewarder.h"
#include "hud/survey/SurveyTab.h"
#include "hud/survey/SurveyView.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Clock.h"
#include "platform/base/RandomSource.h"
#include "platform/di/BindSceneComponent.h"
#include "platform/di/Container.h"
#include "platform/di/Factory.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/UrlOpener.h"
#include "rewards/ICloudsCleared.h"
#include "rewards/RewardLedger.h"
#include "ui/TabManager.h"

namespace Pebblefen::Hud {

void InstallSurveys(Di::Container& c) {
    Framework::Data::BindRecord<SurveyData>(c, 0, true);
    // Without NonLazy, this one is built when something first asks for it.
    c.BindInterfacesAndSelfTo<SurveyRequirementAnalyzer>().AsSingle();
    // Binding the interfaces as well exposes the controller's IInitializable and IDisposable to
    // the container. NonLazy has it built even if no other class asks for it.
    c.BindInterfacesAndSelfTo<SurveyController>().AsSingle().NonLazy();
    // Each answer row is a copy of the view's template, made for the one JsonSurveyAnswer passed
    // in.
    c.BindFactory<SurveyAnswerView, JsonSurveyAnswer*>().FromCopyOf(SurveyView::AnswerTemplate);
    Di::BindSceneComponent<SurveyView>(c).AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<SurveyTab>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<SurveyRewarder>().AsSingle().NonLazy();
}

}  // namespace Pebblefen::Hud

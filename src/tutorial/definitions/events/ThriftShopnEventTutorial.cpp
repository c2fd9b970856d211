/*
 * Builds the thrift shop's phase in three steps on top of EventTutorialSteps. The currency setting
 * is first checked by ScreenCurrency, then against the shipped content, and the result becomes the
 * suffix of the second and third pictures' addresses. Both checks fall back to kDefaultCurrency
 * with an error in the log, so Build goes on either way.
 */
#include "tutorial/definitions/events/ThriftShopnEventTutorial.h"

#include <algorithm>
#include <cctype>
#include "framework/ui/IViewDisplayManager.h"
#include "tutorial/engine/Actions.h"
#include "tutorial/engine/Find.h"
#include "tutorial/engine/Triggers.h"

#include "core/IServerSettings.h"
#include "data/CurrencyType.h"
#include "platform/base/Log.h"
#include "platform/content/ContentSystem.h"
#include "tutorial/engine/LiveTutorials.h"
#include "tutorial/engine/Triggers.h"
#include "tutorial/engine/TutorialBuilder.h"

namespace Pebblefen::Tutorial::Definition {

PF_ACTIVE_TUTORIAL(kLiveGroup, ThriftShopnEventTutorial);

ThriftShopnEventTutorial::ThriftShopnEventTutorial(
    std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find, std::shared_ptr<Actions> actions,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
    std::shared_ptr<Core::IServerSettings> serverSettings, Di::Optional<Engine::ContentSystem> content)
    : steps_(std::move(triggers), std::move(find), std::move(actions), std::move(viewDisplayManager)),
      serverSettings_(std::move(serverSettings)),
      content_(content.Shared()) {}

std::string ThriftShopnEventTutorial::ScreenCurrency(std::string_view setting) {
    // The empty check is needed because all_of is true for an empty range. The lambda takes
    // unsigned char since isalnum is undefined for negative values. A name with a trailing space
    // fails here, before any parsing.
    const bool plain = !setting.empty() && std::all_of(setting.begin(), setting.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '_';
    });
    Data::CurrencyType currency = Data::CurrencyType::None;
    // None is a member of the enum, so a successful parse is not enough and it has to be refused
    // separately.
    if (plain && Data::TryParse(setting, currency) && currency != Data::CurrencyType::None) return std::string(setting);
    Engine::Log::Error("Thrift shop tutorial: ThriftShopCurrency '" + std::string(setting) +
                       "' is not a currency; showing the " + kDefaultCurrency + " pictures");
    return kDefaultCurrency;
}

TutorialPhase ThriftShopnEventTutorial::Build() {
    const std::string e = EventName();
    std::string currency = ScreenCurrency(serverSettings_->GetCachedValue<std::string>("ThriftShopCurrency"));
    // Both pictures must exist; a currency with only one of them counts as not shipped, so the two
    // never show different currencies.
    const auto shipped = [&](const std::string& c) {
        return !content_ ||
               (content_->Exists(e + "TutorialScreen2_" + c) && content_->Exists(e + "TutorialScreen3_" + c));
    };
    // The default is not checked, as there is nothing further to fall back to.
    if (currency != kDefaultCurrency && !shipped(currency)) {
        Engine::Log::Error("Thrift shop tutorial: no pictures for the currency " + currency + "; showing the " +
                           kDefaultCurrency + " pictures");
        currency = kDefaultCurrency;
    }
    const std::string screen1 = e + "TutorialScreen1";
    const std::string last = e + "TutorialScreen4";
    auto phase = TutorialBuilder::Phase(e);
    steps_.IntroduceUnlessOpen(phase.Step("EventActive"), e);
    steps_.DismissScreen(phase.Step("DismissScreen1"), screen1);
    auto& pictures = phase.Step("TutorialScreen2");
    // The three pictures get orders 4, 3 and 2, so they are closed from the top down and the step
    // lasts until the lowest, the fourth, is gone.
    steps_.ShowScreen(pictures, e + "TutorialScreen2_" + currency, EventTutorialSteps::kScreenOrder + 1);
    steps_.ShowScreen(pictures, e + "TutorialScreen3_" + currency, EventTutorialSteps::kScreenOrder);
    steps_.ShowScreen(pictures, last, EventTutorialSteps::kScreenOrder - 1).CompletedBy(steps_.Gone(last));
    return phase.Done();
}

}  // namespace Pebblefen::Tutorial::Definition

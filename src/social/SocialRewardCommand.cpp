/*
 * Turns a served friend order into the thank-you scene's PlaySignal: Initialize subscribes, and
 * Invoke chooses the portrait sprite and copies the friend's details from the order.
 */
#include "social/SocialRewardCommand.h"

#include "data/GameData.h"
#include "data/MerchantOrderData.h"
#include "orders/OrderSignals.h"
#include "platform/di/SignalBus.h"
#include "social/SocialRewardEffect.h"

namespace Pebblefen::Social {

SocialRewardCommand::SocialRewardCommand(std::shared_ptr<Di::SignalBus> signals, Di::Optional<Data::GameData> gameData)
    : signals_(std::move(signals)), gameData_(std::move(gameData)) {}

void SocialRewardCommand::Initialize() {
    // Where the signal is not declared the command stays idle.
    if (signals_->IsDeclared<Orders::FriendOrderServedSignal>())
        subscriptions_.push_back(signals_->Subscribe<Orders::FriendOrderServedSignal>(
            [this](const Orders::FriendOrderServedSignal& s) { Invoke(s.OrderData); }));
}

void SocialRewardCommand::Invoke(const Data::MerchantOrderData& order) {
    std::string portrait;
    // Without game data the portrait stays empty, and ShowFriend then leaves the slot's sprite as
    // it is.
    if (gameData_)
        portrait = order.NpcId == Data::DialogCharacter::None
                       ? gameData_->DefaultMerchantPortrait
                       : gameData_->GetPortrait(order.NpcId, Data::DialogMood::Normal).Sprite;
    // A picture named without its atlas lives in the atlases, as on the order's card.
    if (!portrait.empty() && portrait.rfind("Atlas/", 0) != 0) portrait = "Atlas/" + portrait;
    // A sprite "Portraits/X" arrives here as "Atlas/Portraits/X"; one already under "Atlas/" is
    // unchanged.
    signals_->Fire(SocialRewardEffect::PlaySignal{
        .Avatar = order.Avatar, .PlayerId = order.SocialId, .Name = order.SocialName, .Portrait = portrait});
}

}  // namespace Pebblefen::Social

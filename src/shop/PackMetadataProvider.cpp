/*
 * Builds a pack line's title and icon by starting from a title that needs no lookup and improving
 * it. The line's own translated name wins; otherwise the name of its currency, or of the reward it
 * grants, takes over when the texts have one. All three sources are optional, and a missing one
 * just skips its step.
 */
#include "shop/PackMetadataProvider.h"

#include <exception>

#include "core/ILocalizedTextProvider.h"
#include "data/CurrencyData.h"
#include "data/offers/OfferTypes.h"
#include "rewards/RewardInfo.h"
#include "shop/ShopOffers.h"

namespace Pebblefen::Shop {

PackMetadataProvider::PackMetadataProvider(Di::Optional<Rewards::RewardInfo> rewards,
                                           Di::Optional<Data::CurrencyData> currencies,
                                           Di::Optional<Core::ILocalizedTextProvider> texts)
    : rewards_(rewards.Shared()), currencies_(currencies.Shared()), texts_(texts.Shared()) {}

// Without texts the key itself comes back, which Missing then reads as not found.
std::string PackMetadataProvider::Text(const std::string& key) const {
    return texts_ && !key.empty() ? texts_->GetLocalString(key) : key;
}

namespace {
// The text tables mark a key they lack as "$KEY$".
bool Missing(const std::string& key, const std::string& text) {
    return text.empty() || text == key || text == "$" + key + "$";
}
}  // namespace

PackItemMetadata PackMetadataProvider::GetMetadata(const Data::CurrencyPackItem& item) const {
    PackItemMetadata out;
    // The amount shows only above 1: 250 gives "250 " before the name, 1 gives nothing.
    const std::string amount = item.Value > 1 ? std::to_string(item.Value) + " " : std::string();
    const std::string token = Text(item.NameToken);
    const bool named = !item.NameToken.empty() && !Missing(item.NameToken, token);
    // Falls from the translated name to the raw token, and to CurrencyDetail when the line has no
    // token.
    out.Title = amount + (named ? token : item.NameToken.empty() ? item.CurrencyDetail : item.NameToken);
    Data::CurrencyType currency{};
    // Currency lines end in this branch, found or not, and never reach the reward lookup.
    if (ShopOffers::TryGetCurrency(item.CurrencyType, currency)) {
        if (const auto* entry = currencies_ ? currencies_->Find(currency) : nullptr) {
            out.Icon = entry->Icon;
            const std::string tag = Text(entry->NameTag);
            if (!named && !Missing(entry->NameTag, tag)) out.Title = amount + tag;
        }
        return out;
    }
    if (!rewards_) return out;
    try {
        const auto rewards = ShopOffers::GetRewards({item});
        if (rewards.empty()) return out;
        const auto& reward = rewards.front();
        const std::string tag = rewards_->GetRewardNameTag(reward);
        if (!named && !tag.empty() && !Missing(tag, Text(tag))) out.Title = amount + Text(tag);
        // Only tiles take an icon here. The title is set first, so a throw from the picture lookup
        // does not lose it.
        if (reward.IsTile()) out.Icon = rewards_->GetRewardSpriteOrPlaceholder(reward, nullptr);
    } catch (const std::exception&) {
        // A line the rewards cannot name keeps its text key and shows no icon.
    }
    return out;
}

}  // namespace Pebblefen::Shop

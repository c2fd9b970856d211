/*
 * Builds the text keys that tell one reward claim from another. Every builder ends in Key, which
 * joins a scope and a suffix with a colon and gives nullopt for an empty scope. Event rewards use
 * the instance id as scope, so they have no key without an event; the others use a fixed word such
 * as "level" or "queue" and check their own ids first. Equal arguments give equal text, so
 * changing a format makes earlier keys stop matching.
 */
#include "rewards/RewardClaimKeys.h"

namespace Pebblefen::Rewards {

using Key_t = RewardClaimKeys::Key_t;

Key_t RewardClaimKeys::Key(std::string_view scope, std::string_view suffix) {
    // Only the scope is checked: an empty suffix still gives a key, "a" and "" making "a:".
    if (scope.empty()) return std::nullopt;
    std::string key(scope);
    key += ':';
    key += suffix;
    return key;
}

Key_t RewardClaimKeys::Rank(std::string_view instanceId) { return Key(instanceId, "rank"); }
Key_t RewardClaimKeys::CommunityTier(std::string_view instanceId, int index) {
    return Key(instanceId, "community:" + std::to_string(index));
}
Key_t RewardClaimKeys::PersonalTier(std::string_view instanceId, int index) {
    return Key(instanceId, "personal:" + std::to_string(index));
}
// Recognises the texts made by Rank, CommunityTier and PersonalTier, for example "ev1:rank" or
// "ev1:community:2", so their suffixes and these patterns must change together.
bool RewardClaimKeys::IsRankedEventKey(std::string_view key) {
    return key.ends_with(":rank") || key.find(":community:") != std::string_view::npos ||
           key.find(":personal:") != std::string_view::npos;
}
Key_t RewardClaimKeys::Duel(std::string_view instanceId, int attempt) {
    return Key(instanceId, "duel:" + std::to_string(attempt));
}
Key_t RewardClaimKeys::Achievement(std::string_view instanceId, std::string_view achievementId,
                                   std::optional<long long> completedStampMs) {
    if (achievementId.empty()) return std::nullopt;
    // An achievement of no event is claimed once per completion: the key names when it was reached.
    if (instanceId.empty() && completedStampMs)
        return Key("achievement", std::string(achievementId) + ":" + std::to_string(*completedStampMs));
    // Within an event the stamp is left out, giving "ev1:achievement:daily" for every completion.
    // With neither an event nor a stamp the empty scope makes this nullopt.
    return Key(instanceId, "achievement:" + std::string(achievementId));
}
Key_t RewardClaimKeys::DeluxeCycle(std::string_view cachedName, int cycle) {
    return Key(cachedName, "deluxe:" + std::to_string(cycle));
}
Key_t RewardClaimKeys::EventEnd(std::string_view instanceId, std::string_view reason) {
    return Key(instanceId, "end:" + std::string(reason));
}
Key_t RewardClaimKeys::CosmeticItem(std::string_view instanceId, int level, int item) {
    // Level 2, item 3 gives "ev1:cosmetic:2:3"; the level's own reward uses the separate word
    // "cosmeticlevel", as in "ev1:cosmeticlevel:2".
    return Key(instanceId, "cosmetic:" + std::to_string(level) + ":" + std::to_string(item));
}
Key_t RewardClaimKeys::CosmeticLevel(std::string_view instanceId, int level) {
    return Key(instanceId, "cosmeticlevel:" + std::to_string(level));
}
Key_t RewardClaimKeys::ThriftShopItem(std::string_view instanceId, long long stockStampMs, int slot) {
    // The stock's stamp is part of the key, so the same slot can be claimed again once the stamp
    // changes.
    return Key(instanceId, "thrift:" + std::to_string(stockStampMs) + ":" + std::to_string(slot));
}
Key_t RewardClaimKeys::LevelComplete(std::string_view kind, std::string_view id) {
    // Key tests only the scope, which is a fixed word here, so an empty id has to be refused
    // before the call. The same holds for the other fixed scopes below.
    if (id.empty()) return std::nullopt;
    return Key("level", std::string(kind) + ":" + std::string(id));
}
Key_t RewardClaimKeys::QueueItem(std::string_view itemId) {
    if (itemId.empty()) return std::nullopt;
    return Key("queue", itemId);
}
// The scope is fixed and the number is never empty, so this always gives a key.
Key_t RewardClaimKeys::PlayerLevel(int level) { return Key("xplevel", std::to_string(level)); }
namespace {
// "Mem" in the first round, "Mem:prestige:0" in the round after the first prestige reset.
std::string CollectionRound(std::string_view collectionId, std::optional<int> prestigeLevel) {
    std::string round(collectionId);
    // Level 0 is a real value and adds its part; only nullopt leaves it out, which keeps the first
    // round apart from the one after the first reset.
    if (prestigeLevel) round += ":prestige:" + std::to_string(*prestigeLevel);
    return round;
}
}  // namespace

Key_t RewardClaimKeys::CollectionSet(std::string_view collectionId, std::string_view setName,
                                     std::optional<int> prestigeLevel) {
    if (collectionId.empty() || setName.empty()) return std::nullopt;
    // Set "Birds" of "Mem" at prestige 0 gives "collection:Mem:prestige:0:set:Birds", and in the
    // first round "collection:Mem:set:Birds".
    return Key("collection", CollectionRound(collectionId, prestigeLevel) + ":set:" + std::string(setName));
}
Key_t RewardClaimKeys::CollectionComplete(std::string_view collectionId, std::optional<int> prestigeLevel) {
    if (collectionId.empty()) return std::nullopt;
    return Key("collection", CollectionRound(collectionId, prestigeLevel) + ":complete");
}

// The same last stamp gives the same key, so each stamp stands for one claim.
Key_t RewardClaimKeys::WelcomeBack(long long lastStampMs) { return Key("welcomeback", std::to_string(lastStampMs)); }
Key_t RewardClaimKeys::ResetAward(std::string_view resetVersion, std::string_view currency) {
    // Only the currency is required; an empty version still gives a key, such as "reset::Coins".
    if (currency.empty()) return std::nullopt;
    return Key("reset", std::string(resetVersion) + ":" + std::string(currency));
}

Key_t RewardClaimKeys::Survey(std::string_view surveyId) {
    if (surveyId.empty()) return std::nullopt;
    return Key("survey", surveyId);
}

Key_t RewardClaimKeys::Feed(std::string_view feedItemId) {
    if (feedItemId.empty()) return std::nullopt;
    return Key("feed", feedItemId);
}

Key_t RewardClaimKeys::RemoteCommand(std::string_view documentId) {
    if (documentId.empty()) return std::nullopt;
    return Key("command", documentId);
}

Key_t RewardClaimKeys::TutorialStep(std::string_view phase, std::string_view step, std::string_view instanceId) {
    if (phase.empty() || step.empty()) return std::nullopt;
    std::string suffix(phase);
    suffix += ':';
    suffix += step;
    // The instance id is optional: "intro" and "tap" give "tutorial:intro:tap", and with "ev1" the
    // key is "tutorial:intro:tap:ev1", so the step counts separately for each instance.
    if (!instanceId.empty()) {
        suffix += ':';
        suffix += instanceId;
    }
    return Key("tutorial", suffix);
}

}  // namespace Pebblefen::Rewards

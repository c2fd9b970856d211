#pragma once
// The claim keys under which the reward ledger grants a set once: texts naming the occasion.
// Key(scope, suffix) is none for an empty scope, else "{scope}:{suffix}"; a builder whose id is
// empty gives none, and the ledger drops a key that is none (such a set has no idempotence).
//
//   Rank("evt-7")                  "evt-7:rank"
//   CommunityTier("evt-7", 2)      "evt-7:community:2"
//   PersonalTier("evt-7", 2)       "evt-7:personal:2"
//   Duel("evt-7", 3)               "evt-7:duel:3"
//   Achievement("evt-7", "a1")     "evt-7:achievement:a1"
//   Achievement("", "a1", 1767225600000)  "achievement:a1:1767225600000"   an achievement of no
//                                  event, claimed once per completion (the stamp: when it was
//                                  reached, in ms)
//   DeluxeCycle("Pass", 1)         "Pass:deluxe:1"
//   EventEnd("evt-7", "Why")       "evt-7:end:Why"
//   CosmeticItem("evt-7", 1, 2)    "evt-7:cosmetic:1:2"   a cosmetic event item bought (level, item)
//   CosmeticLevel("evt-7", 1)      "evt-7:cosmeticlevel:1"  a completed cosmetic event level's rewards
//   ThriftShopItem("evt-7", 1767225600000, 2)  "evt-7:thrift:1767225600000:2"  a thrift slot bought
//                                  in the stock of that restock (ms)
//   LevelComplete("island", "t")   "level:island:t"
//   QueueItem("0f8f...")           "queue:0f8f..."
//   PlayerLevel(4)                 "xplevel:4"      the rewards of finishing player level 4
//   WelcomeBack(1767225600000)     "welcomeback:1767225600000"   the gift for the absence since that stamp (ms)
//   ResetAward("3", "Gems")        "reset:3:Gems"   a state reset's compensation in one currency
//   Survey("SRV-1")                "survey:SRV-1"   a survey's gems, in the game or on the outside site
//   RemoteCommand("Kq3x")          "command:Kq3x"   what a support command grants (its document id)
//   CollectionSet("Mem", "Sunrise") "collection:Mem:set:Sunrise"   a completed set's rewards
//   CollectionComplete("Mem")      "collection:Mem:complete"      a completed collection's
//   CollectionSet("Mem", "Sunrise", 0)  "collection:Mem:prestige:0:set:Sunrise"   the same in a
//   CollectionComplete("Mem", 0)        "collection:Mem:prestige:0:complete"      round after a
//                                  prestige reset (the collection's prestige level; none for the
//                                  first round, whose keys stay as they were)
//   TutorialStep("Collections", "Balls", "Mem-3")  "tutorial:Collections:Balls:Mem-3"   what a
//                                  tutorial step grants, once per running event instance (none:
//                                  "tutorial:Collections:Balls"); none without a tutorial or step
#include <optional>
#include <string>
#include <string_view>

namespace Pebblefen::Rewards {

struct RewardClaimKeys {
    using Key_t = std::optional<std::string>;

    static Key_t Key(std::string_view scope, std::string_view suffix);
    static Key_t Rank(std::string_view instanceId);
    static Key_t CommunityTier(std::string_view instanceId, int index);
    static Key_t PersonalTier(std::string_view instanceId, int index);
    static Key_t Duel(std::string_view instanceId, int attempt);
    static Key_t Achievement(std::string_view instanceId, std::string_view achievementId,
                             std::optional<long long> completedStampMs = std::nullopt);
    static Key_t DeluxeCycle(std::string_view cachedName, int cycle);
    static Key_t EventEnd(std::string_view instanceId, std::string_view reason);
    static Key_t CosmeticItem(std::string_view instanceId, int level, int item);
    static Key_t CosmeticLevel(std::string_view instanceId, int level);
    static Key_t ThriftShopItem(std::string_view instanceId, long long stockStampMs, int slot);
    static Key_t LevelComplete(std::string_view kind, std::string_view id);
    static Key_t QueueItem(std::string_view itemId);
    static Key_t PlayerLevel(int level);
    static Key_t WelcomeBack(long long lastStampMs);
    static Key_t ResetAward(std::string_view resetVersion, std::string_view currency);
    static Key_t Survey(std::string_view surveyId);
    // A social feed entry's gift, by the entry's document id ("feed:{id}").
    static Key_t Feed(std::string_view feedItemId);
    static Key_t RemoteCommand(std::string_view documentId);
    static Key_t CollectionSet(std::string_view collectionId, std::string_view setName,
                               std::optional<int> prestigeLevel = std::nullopt);
    static Key_t CollectionComplete(std::string_view collectionId, std::optional<int> prestigeLevel = std::nullopt);
    static Key_t TutorialStep(std::string_view phase, std::string_view step, std::string_view instanceId = {});

    // A ranked event's rank or tier key (Rank, CommunityTier, PersonalTier): what the recovery of
    // owed event rewards looks for long after the event.
    static bool IsRankedEventKey(std::string_view key);
};

}  // namespace Pebblefen::Rewards

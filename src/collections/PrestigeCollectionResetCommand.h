#pragma once
// Starts a finished collection again (the prestige view's "again"): the shards, unseen marks and
// claimed set and collection rewards go, the pity counters restart and the collection's prestige
// level rises (0 at the first reset), all in one save. The book reopens on the empty collection
// and a popup announces the new round; its set and collection rewards pay again under keys that
// carry the level. Completed collections, introductions and the running season stay.
#include <memory>

#include "data/records/CollectionState.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Rewards {
class ICollectionResolver;
class ShowRewardViewCommand;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Collections {

class Collections;
class CollectionsAnalytics;

class PrestigeCollectionResetCommand final : public Di::IInitializable, public Di::IDisposable {
public:
    using CollectionRecord = Framework::Data::ISaveManager<Data::CollectionState>;
    using Interfaces = Di::Interfaces<Di::IInitializable, Di::IDisposable>;
    using Deps =
        Di::Deps<Di::SignalBus, CollectionRecord, Rewards::ICollectionResolver, CollectionsAnalytics, Collections,
                 Di::Optional<Rewards::ShowRewardViewCommand>, Di::Optional<Core::ILocalizedTextProvider>>;
    static constexpr const char* TitleKey = "PRESTIGE_TITLE";
    static constexpr const char* UnlockKey = "PRESTIGE_UNLOCK";

    PrestigeCollectionResetCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<CollectionRecord> record,
                                   std::shared_ptr<Rewards::ICollectionResolver> resolver,
                                   std::shared_ptr<CollectionsAnalytics> analytics,
                                   std::shared_ptr<Collections> collections,
                                   Di::Optional<Rewards::ShowRewardViewCommand> views = {},
                                   Di::Optional<Core::ILocalizedTextProvider> texts = {});
    void Initialize() override;
    void Dispose() override;
    void Invoke();

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<CollectionRecord> record_;
    std::shared_ptr<Rewards::ICollectionResolver> resolver_;
    std::shared_ptr<CollectionsAnalytics> analytics_;
    std::shared_ptr<Collections> collections_;
    Di::Optional<Rewards::ShowRewardViewCommand> views_;
    Di::Optional<Core::ILocalizedTextProvider> texts_;
    Di::Subscription subscription_;
};

}  // namespace Pebblefen::Collections

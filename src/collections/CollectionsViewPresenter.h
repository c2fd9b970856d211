#pragma once
// Opens the collection screens from what the record and the current collection say: the book
// (ShowCollectionsSignal, the bottom bar's button), a set (ShowCollectionSetSignal) and the
// fortune shop (ShowFortuneShopSignal, which also raises the record's fortune-shop mark to the
// dearest entry the duplicates now pay for). Each screen comes in the collection's own template
// when the definition names one, else in the older view. Forgetting a set's new shards
// (ClearUnseenSignal) saves the record. User-interface scene.
#include <memory>
#include <string>
#include <vector>

#include "collections/CollectionsViewSignals.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "ui/SignalView.h"

namespace Di {
class Container;
class SignalBus;
}  // namespace Di
namespace Pebblefen::Core {
class IServerSettings;
}
namespace Pebblefen::Data {
class CollectionState;
struct CollectionData;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Rewards {
class ICollectionResolver;
}

namespace Pebblefen::Collections {

class ShardDuplicates;

class CollectionsViewPresenter final : public Di::IInitializable {
public:
    using CollectionRecord = Framework::Data::ISaveManager<Data::CollectionState>;
    using Deps = Di::Deps<Di::SignalBus, CollectionRecord, Rewards::ICollectionResolver, ShardDuplicates,
                          Di::Optional<Core::IServerSettings>>;
    using Interfaces = Di::Interfaces<Di::IInitializable>;
    static constexpr const char* PrestigeSetting = "IsPrestigeCollectionAvailable";

    CollectionsViewPresenter(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<CollectionRecord> record,
                             std::shared_ptr<Rewards::ICollectionResolver> resolver,
                             std::shared_ptr<ShardDuplicates> duplicates,
                             Di::Optional<Core::IServerSettings> settings = {});
    void Initialize() override;

    // The signals that open each screen, in the collection's variant.
    Ui::SignalView::ShowViewSignal ListView() const;
    Ui::SignalView::ShowViewSignal SetView(const std::string& setId, int highlightedIndex) const;
    Ui::SignalView::ShowViewSignal FortuneShop();
    // The dearest entry the duplicates pay for: the fortune shop's mark once it is opened.
    static int AffordableMark(const Data::CollectionData& collection, int duplicateValue, int mark);

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<CollectionRecord> record_;
    std::shared_ptr<Rewards::ICollectionResolver> resolver_;
    std::shared_ptr<ShardDuplicates> duplicates_;
    Di::Optional<Core::IServerSettings> settings_;
    std::vector<Di::Subscription> subscriptions_;
};

// The screens' signals (global) and the presenter (user-interface scene), installed with the
// collections.
void DeclareViewSignals(Di::Container& container);
void InstallViewPresenter(Di::Container& container);

}  // namespace Pebblefen::Collections

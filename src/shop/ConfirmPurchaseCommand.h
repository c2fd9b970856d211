#pragma once
// The yes/no question before something is bought with gems or coins: "<what>\n<Buy for gems?>"
// with Yes and No. A cost of nothing asks nothing and buys at once.
//
//   confirm.Invoke(texts.GetLocalString("SPECIAL_OFFER"), {}, {"Gems", 40}, [this] { ApplyPack(); });
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/core/CostData.h"
#include "platform/di/Deps.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}

namespace Pebblefen::Shop {

class ConfirmPurchaseCommand {
public:
    using Deps = Di::Deps<Di::SignalBus, Di::Optional<Core::ILocalizedTextProvider>>;
    ConfirmPurchaseCommand(std::shared_ptr<Di::SignalBus> signals,
                           Di::Optional<Core::ILocalizedTextProvider> texts = {});

    // `icon` is not shown.
    void Invoke(const std::string& purchaseName, const std::string& icon, const Framework::Core::CostData& cost,
                std::function<void()> yesCallback);

    // Currency -> the text key of the question's second line.
    static const std::map<std::string, std::string>& PurchaseStringTokens();

private:
    std::string Text(const std::string& key) const;

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
};

}  // namespace Pebblefen::Shop

#pragma once
// The base of every reward popup: items fly from the popup to their place and are granted as
// each lands. The popups come with the reward views; the record every one of them takes is
// defined here, since the reward ledger builds it.
#include <functional>
#include <string>

namespace Pebblefen::Rewards {

class BaseRewardView {
public:
    struct BaseRewardData {
        virtual ~BaseRewardData() = default;
        // Runs once, after the popup has faded out and hidden.
        std::function<void()> OnClose;
        // The ledger row whose items the popup lands (empty when it is tied to none); also the
        // key of the balance bar's display hold.
        std::string LedgerRowId;
    };
};

}  // namespace Pebblefen::Rewards

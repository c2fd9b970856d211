// The avatar's costumes as the board's clothing tiles see them until the costumes are built: the
// worn costume never changes, and taking it off does nothing.
#include "board/BoardStandIns.h"
#include "board/IWornCostume.h"
#include "platform/di/Container.h"

namespace Pebblefen::Board {
namespace {

class CostumesStandIn final : public IWornCostume {
public:
    ListenerId AddOnCostumeChanged(Handler) override { return ++lastId_; }
    void RemoveOnCostumeChanged(ListenerId) override {}
    void TakeOff() override {}

private:
    ListenerId lastId_ = 0;
};

}  // namespace

void BindCostumesStandIn(Di::Container& c) { c.Bind<IWornCostume>().To<CostumesStandIn>().AsSingle(); }

}  // namespace Pebblefen::Board

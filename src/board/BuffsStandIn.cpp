// The timed buffs as the board's tiles see them until the buffs are built: no buff is active and
// none changes, so no tile hears of one.
#include "board/BoardStandIns.h"
#include "board/IActiveBuffs.h"
#include "platform/di/Container.h"

namespace Pebblefen::Board {
namespace {

class BuffsStandIn final : public IActiveBuffs {
public:
    ListenerId AddOnBuffChanged(Handler) override { return ++lastId_; }
    void RemoveOnBuffChanged(ListenerId) override {}

private:
    ListenerId lastId_ = 0;
};

}  // namespace

void BindBuffsStandIn(Di::Container& c) { c.Bind<IActiveBuffs>().To<BuffsStandIn>().AsSingle(); }

}  // namespace Pebblefen::Board

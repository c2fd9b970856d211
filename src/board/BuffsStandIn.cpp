// The timed buffs as the board sees them until the buffs are built: none runs, none can be
// activated and none changes, so no tile hears of one and no activation panel shows.
#include "board/BoardStandIns.h"
#include "board/IActiveBuffs.h"
#include "platform/di/Container.h"

namespace Pebblefen::Board {
namespace {

class BuffsStandIn final : public IActiveBuffs {
public:
    ListenerId AddOnBuffChanged(Handler) override { return ++lastId_; }
    void RemoveOnBuffChanged(ListenerId) override {}
    bool RunsBuffs() const override { return false; }
    bool IsActive(const std::string&) const override { return false; }
    float GetTimeRemainingSeconds(const Data::BuffData&, const std::string&) const override { return 0; }

private:
    ListenerId lastId_ = 0;
};

}  // namespace

void BindBuffsStandIn(Di::Container& c) { c.Bind<IActiveBuffs>().To<BuffsStandIn>().AsSingle(); }

}  // namespace Pebblefen::Board

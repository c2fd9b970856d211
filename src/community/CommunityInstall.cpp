#include "community/CommunityInstall.h"

#include "data/records/CommunityEventState.h"
#include "data/records/EndgameEventState.h"
#include "data/records/PvpCommunityEventState.h"
#include "framework/data/BindRecord.h"
#include "platform/di/Container.h"

namespace Pebblefen::Community {

void InstallGlobalRecords(Di::Container& c) {
    Framework::Data::BindRecord<Data::CommunityEventState>(c, 0, true);
    Framework::Data::BindRecord<Data::PvpCommunityEventState>(c, 0, true);
    Framework::Data::BindRecord<Data::EndgameEventState>(c, 0, true);
}

}  // namespace Pebblefen::Community

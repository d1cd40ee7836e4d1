#include "services/ads/AdsClient.h"

#include "core/engine/LazyShared.h"
#include "core/engine/SharedSlot.h"
#include "services/ads/NoAdNetworkClient.h"

namespace gv {

AdsClient& AdsClient::Shared() {
  if (AdsClient* installed = SharedSlot<AdsClient>::Get()) return *installed;
  return *LazyShared<NoAdNetworkClient>::Get();
}

void AdsClient::Install(AdsClient* client) { SharedSlot<AdsClient>::Install(client); }

}  // namespace gv

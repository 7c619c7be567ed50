#pragma once

#include "foundation/Singletons.h"

// Remembers what the pending resource exchange is for: the exchange request stores the kind, its
// response reads it back.
class NetworkGameManager : public ManagerBase<NetworkGameManager> {
 public:
  enum class REQUEST_RES_EXCHANGE { BUILDING = 0, PVE = 1 };

  REQUEST_RES_EXCHANGE M_REQUEST_RES_EXCHANGE = REQUEST_RES_EXCHANGE::BUILDING;

  // Nothing to clear: the kind is set again by every exchange.
  void Clear() override {}
};

#pragma once

#include <memory>

#include "simulation/facade/SovoFacadeRecords.h"

namespace AILib {

class SovoExtension {
 public:
  // The action parameters that a projectile's parameters carry, or none.
  static std::shared_ptr<CATBActionParam> ActionParam(const CAmmoParam& ammoParam) {
    return ammoParam.m_AmmoParam.m_ActionParamObj;
  }
};

}  // namespace AILib

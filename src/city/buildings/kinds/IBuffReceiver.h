#pragma once

#include <cstdint>
#include <map>

#include "city/scene/AoeBuffManager.h"
#include "engine/scene/Ref.h"

class FloatUIHandlerBase;
namespace engine {
class SceneObject;
}

// A building that receives buffs from the generators around it (houses, factories): it keeps what each
// generator gives it, and shows the buff's icon while a generator's area preview reaches it.
class IBuffReceiver {
 public:
  // Area buffs received, by type and generator uid.
  using AoeBuffDic = std::map<eBuildingAoeType, std::map<int32_t, int32_t>>;

  virtual ~IBuffReceiver() = default;
  virtual const AoeBuffDic& GetAoeBuffDic() const = 0;
  virtual void ClearBuff() = 0;
  virtual void RefreshBuffReceiver() = 0;
  // An area buff of `value` from generator `uId`.
  virtual void AddBuff(eBuildingAoeType type, int32_t uId, int32_t value) = 0;
  // A supply line of `pathType` from generator `uId`.
  virtual void AddBuff(int32_t pathType, int32_t uId) = 0;
  virtual void RemoveBuff(eBuildingAoeType type, int32_t uId) = 0;
  virtual void RemoveBuff(int32_t pathType) = 0;
  virtual void ShowBuffIcon(eBuildingAoeType type, int32_t value) = 0;
  virtual void HideBuffIcon() = 0;
};

// The buff icon over a receiver: made on the first show, destroyed on hide; the next show makes a new one.
class BuffIconHolder {
 public:
  void Show(engine::SceneObject& over, eBuildingAoeType type, int32_t value);
  void Hide();
  FloatUIHandlerBase* Panel() const;

 private:
  engine::Ref<FloatUIHandlerBase> m_Panel;
};

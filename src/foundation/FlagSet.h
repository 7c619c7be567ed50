#pragma once

#include <cstdint>
#include <memory>

// 32 flags; the start-up requests set theirs when sent and clear it when answered.
class FlagSet {
 public:
  // Bits of the start-up set.
  enum Bit {
    eServerTime = 0,
    eUserInfo = 1,
    eBasicResources = 2,
    eOwnBuildings = 3,
    eConstructionTimes = 4,
    eEconomyLists = 5,
    eRegions = 6,
  };

  // The start-up set; the launcher replaces it with an empty one when it shows the title screen.
  static inline std::shared_ptr<FlagSet> TheFlags = std::make_shared<FlagSet>();

  void Lock(int pos) { m_Flags |= 1u << Wrap(pos); }
  void Unlock(int pos) { m_Flags &= ~(1u << Wrap(pos)); }
  void Clear() { m_Flags = 0; }
  bool IsClear() const { return m_Flags == 0; }
  uint32_t Flags() const { return m_Flags; }

 private:
  static unsigned Wrap(int pos) { return static_cast<unsigned>(pos) & 31u; }
  uint32_t m_Flags = 0;
};

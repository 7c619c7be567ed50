#pragma once

#include <cstdint>
#include <string>

#include "base/Event.h"
#include "datatables/BattleTables.h"
#include "simulation/facade/SovoFacadeRecords.h"

// One buff that the simulation reports on a battle monster, with its two table rows: how long it lasts and
// how it scales speed and damage, and its icon. It keeps the parameters it was created with.
class MonBuff {
 public:
  explicit MonBuff(const AILib::BuffParam& param);
  virtual ~MonBuff() = default;

  // Takes newer parameters; nothing in the client reports them yet.
  virtual void Update(const AILib::BuffParam& param) { m_LastParam = param; }

  bool IsEnabled() const { return m_LastParam.m_Enabled; }
  // The duration less the time that has passed, never below 0.
  float TimeLeft() const;
  float DurationSecs() const { return m_Data.m_DurationSecs; }
  float DurationTurns() const { return static_cast<float>(m_Data.m_DurationTurns); }
  float ARSpeedScale() const { return m_Data.m_ARSpeedScale; }
  float APSpeedScale() const { return m_Data.m_APSpeedScale; }
  float DamageTakenScale() const { return m_Data.m_DamageTakenScale; }
  std::string IconName() const { return m_ListData.m_ImageName; }

  AILib::eSovoBuff Id{};
  int32_t Level = 0;
  ConfigLib::TableBuffData m_Data;
  ConfigLib::TableBuffListData m_ListData;
  AILib::BuffParam m_LastParam;
  base::Event<MonBuff&> OnExpire;  // for the buff's views; the buff itself never raises it
};

/*
 * Copies the table rows of a buff reported by the simulation and works out its remaining time from
 * the last parameters kept.
 */
#include "collection/model/MonBuff.h"

#include <algorithm>
#include <limits>

#include "datatables/ConfigLibInterface.h"

MonBuff::MonBuff(const AILib::BuffParam& param) : m_LastParam(param) {
  const AILib::BuffInputParam& input = param.m_ActiveSkillBuffParam.m_InputParam;
  Id = input.m_BuffId;
  Level = input.m_Level;
  ConfigLib::ConfigLibInterface& tables = ConfigLib::ConfigLibInterface::Instance();
  m_Data = tables.GetBuffData(static_cast<int>(Id), Level);
  // Without a list row, m_ListData keeps its default values.
  if (const ConfigLib::TableBuffListData* row = tables.GetBuffListData(static_cast<int>(Id)))
    m_ListData = *row;
}

float MonBuff::TimeLeft() const {
  const auto& active = m_LastParam.m_ActiveSkillBuffParam;
  // A duration of 5 with 7 elapsed gives -2, which the clamp turns into 0.
  const float left = (active.m_InputParam.m_DurationSecs - active.m_ATBTimeElapsed).floatValue();
  return std::clamp(left, 0.0f, std::numeric_limits<float>::max());
}

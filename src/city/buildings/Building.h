#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/lists/ScrollviewContent.h"

namespace ConfigLib {
struct BuildingCommonData;
}
namespace engine {
struct Sprite;
}

// One entry of the build lists: a kind of building the player may build, made from its catalogue row. It
// answers whether one more of its kind can be built now and, if not, why.
class Building : public RenderableData<Building> {
 public:
  // Why an entry cannot be built now.
  enum Availability : int32_t {
    eAvailable = 0,
    eMaxNumReached = 1,
    eResourcesDeficient = 2,
    eConstructorDeficient = 3,
    ePopulationDeficient = 4,
    eNotOffered = 5,
  };

  explicit Building(const ConfigLib::BuildingCommonData& data);

  const std::shared_ptr<engine::Sprite>& Icon() const { return m_Icon; }
  const std::string& Name() const { return m_Name_; }
  int32_t BId() const { return m_BId; }
  int32_t Level() const { return m_Level; }
  int32_t CurNum() const { return m_CurNum; }
  int32_t MaxNum() const { return m_MaxNum; }
  const ConfigLib::BuildingCommonData& Data() const { return *m_Data; }

  // Checked afresh on every call: counts, currencies, builders, population and the tutorial step.
  int32_t IsAvailable() const;
  // The warning a press on an unavailable entry shows; empty when none is shown.
  static std::string AvailabilityWarning(int32_t code);
  // Whether the tutorial offers a building id at a step.
  static bool OfferedAtTutorialStep(int32_t bId, int32_t step);
  // How many of a kind the city may have at a city hall level: the row's entry for that level; past the
  // end of the row, its last entry; 0 below level 1.
  static int32_t MaxNumAt(const ConfigLib::BuildingCommonData& data, int32_t cityHallLevel);

 private:
  const ConfigLib::BuildingCommonData* m_Data;
  std::shared_ptr<engine::Sprite> m_Icon;
  std::string m_Name_;
  int32_t m_BId = 0;
  int32_t m_Level = 1;
  int32_t m_CurNum = 0;
  int32_t m_MaxNum = 0;
};

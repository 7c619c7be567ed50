#pragma once

#include <string>

#include "collection/model/MonsterValueType.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/templates/Fields.h"

namespace engine {
class Label;
}

// One row of the monster tips panel: a stat's name, its base value and the value with everything added.
struct TipsAttributeData {
  TipsAttributeData(UI_MONSTER_VALUE_TYPE type, float base, float final, bool percent);

  std::string m_Name;  // localised when the row is made
  float m_BaseValue = 0;
  float m_FinalValue = 0;
  bool m_bPercent = false;
};

// Shows one tips row: the name, and the final value as a whole number, green when it beats the base by a
// whole point or more.
class AttributeSlot : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void SetData(const TipsAttributeData& data);

  engine::Ref<engine::Label> m_AttributeName;
  engine::Ref<engine::Label> m_AttributeValue;
};

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Label;
}

// One before-and-after row: the stat's name, the two values and the change between them.
class UpgradeStatRowUI : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  engine::Ref<engine::Label> Label;
  engine::Ref<engine::Label> BeforeValue;
  engine::Ref<engine::Label> AfterValue;
  engine::Ref<engine::Label> ChangePercent;
};

// The before-and-after stat rows of the upgrade, evolve and evolution summary screens, filled in order
// from the rows the layout has.
class UpgradeStatRowsController : public engine::Component {
 public:
  TORV_NESTED_ENUM(UPGRADE_TYPE, int32_t, NULL_ = 0, UPGRADE = 1, EVOLUTION = 2);

  void Describe(engine::Fields& fields) override;

  void ClearRows();
  // Both values are cut to whole numbers. For UPGRADE and EVOLUTION the change is after - before; for
  // NULL_ it is the percentage of before; otherwise `change` as given.
  void AddRow(const std::string& label, float beforeValue, float afterValue, float change,
              UPGRADE_TYPE mUPGRADE_TYPE, bool changeIsPercent, bool valueShownAsPercent);
  void AddEmptyRow();

  std::vector<engine::Ref<UpgradeStatRowUI>> m_UpgradeStatRows;
  int32_t m_CurrIdx = 0;

 private:
  UpgradeStatRowUI* NextRow();
};

#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class ScrollviewContent_MonsterGrid;

// Fills a monster grid with every owned monster, for trying a grid layout out; it does nothing unless the
// layout switches it on.
class MonsterPanelTester : public engine::Component {
 public:
  // The object whose grid it fills.
  static constexpr const char* kGridObjectName = "Content_Monsters";

  void Describe(engine::Fields& fields) override;
  void OnFirstFrame() override;

  void AddMonstersToMonsterPanel();
  void ClearMonstersPanel();

  bool m_EnableForTesting = false;
  engine::Ref<ScrollviewContent_MonsterGrid> m_ScrollviewContentGrid;
};

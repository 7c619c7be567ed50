#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"

namespace ConfigLib {
struct LevelData;
struct StoryData;
}  // namespace ConfigLib
namespace engine {
class SceneObject;
}
class CanvasGroupRevealer;
class MonsterSlotBase;
class PveMapNode;

// The level details as a component of a scene rather than a screen: its own animated panel, the attack
// glow and the tutorial arrow of the first campaign battle. Its enemy slots are the monster items below it.
class MapDetailController : public engine::Component {
 public:
  static inline MapDetailController* Instance = nullptr;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnDestroy() override;
  void OnFrame() override;
  void CheckAttackBtn();
  const std::vector<MonsterSlotBase*>& MonsterUIs();

  engine::Ref<CanvasGroupRevealer> m_Revealer;
  engine::Ref<engine::SceneObject> m_AttackEffect, TutorArrow;

 private:
  std::vector<MonsterSlotBase*> m_MonsterUIs;
  bool m_MonstersFound = false;
};

// The level list as a component of a scene: the older twin of LevelSelectUI. Only its panel is read
// elsewhere (by the details' tutorial arrow); its list building keeps the older rules.
class LevelSelelctController : public engine::Component {
 public:
  static inline LevelSelelctController* Instance = nullptr;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnDestroy() override;
  void SetVisible(bool visible);
  void RefreshUI(PveMapNode& node);
  // The story after the highest level while that level's stories are not all read, else none.
  static const ConfigLib::StoryData* GetNextData(int32_t sid);
  void pAllFinished(int lastStep);
  // As the level list's: a first story read sets the highest story id and ends the list.
  void SetDefultHighestStoryID(const ConfigLib::StoryData& story);
  // Lays the rows out two frames on, once they have their sizes.
  engine::Task ReSetPosition();

  engine::Ref<CanvasGroupRevealer> m_Revealer;
  engine::Ref<engine::SceneObject> TutorArrow, m_SlotGroup, m_StorySlot, m_LevelSlot;
  bool bPauseAddSlot = false;

 private:
  void AddStory(const ConfigLib::StoryData& story, const ConfigLib::LevelData& level, bool before);
  void AddLevel(const ConfigLib::LevelData& level, PveMapNode& node,
                const std::vector<ConfigLib::StoryData>* stories);
  engine::SceneObject* AddRow(engine::SceneObject* templ);
};

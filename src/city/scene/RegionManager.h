#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "foundation/Singletons.h"

namespace engine {
class Material;
class SceneObject;
}  // namespace engine

// The city's 50 x 50 cells make 25 regions of 10 x 10, five columns by five rows; only unlocked regions can
// be built on. Keeps the unlocked regions of the own city and of the other city shown, hands the current
// list to the simulation (which answers the region questions), draws the dotted boundary between unlocked
// and locked regions of the own city, covers every locked region with its trees, hills or water, and plays
// the camera flight and unlock effect when a city hall level opens new regions.
class RegionManager : public DataManagerBase {
 public:
  static constexpr int32_t kColumns = 5;
  static constexpr int32_t kRegionCount = 25;
  static constexpr int32_t kRegionCells = 10;
  // The simulation's unlock status of a region.
  static constexpr int32_t kLockedNextToOpen = 0;
  static constexpr int32_t kLockedAlone = 1;
  static constexpr int32_t kUnlocked = 2;

  static RegionManager* Instance();

  void Reset() override;

  const std::vector<int32_t>& MyUnlockInfo() const { return m_MyUnlockInfo; }
  const std::vector<int32_t>& OtherUnlockInfo() const { return m_OtherUnlockInfo; }
  // The own list in the Building mode, the other list in every other mode.
  const std::vector<int32_t>& CurUnlockInfo() const;
  engine::SceneObject* TreeRoot() const;

  void SetUnlockInfo(const std::vector<int32_t>& regions);
  // Hands the current list to the simulation, which unlocks exactly those regions.
  void SetMyUnlockInfo();
  void UnlockRegionSuccess(int32_t idx);
  void RefreshLinesAndTrees();
  int32_t GetUnlockableRegionIdx() const;
  int32_t GetUnlockOrder() const;
  void FocusToUnlockRegionsAndPlayUnlockEffect(int32_t cityHallLevel);
  void ShowUnlockEffect();

  static engine::Vec3 RegionCentre(int32_t idx);
  static int32_t RegionOfCell(int32_t x, int32_t z) { return x / kRegionCells + z / kRegionCells * kColumns; }
  // The regions named by a city hall level's unlock text, a JSON array of numbers or texts of numbers.
  static std::vector<int32_t> ParseUnlockRegions(const std::string& text);
  // The mean of the regions' centres.
  static engine::Vec3 LookAtPoint(const std::vector<int32_t>& regions);

  // What the boundary shows: the names of the lines drawn, "x" or "z", the line index and the segment.
  std::vector<std::string> LineNames() const;
  engine::SceneObject* LockFlag(int32_t idx) const;
  const std::vector<int32_t>& UnlockRegions() const { return m_UnlockRegions; }

 private:
  friend class DataManagerBase;
  RegionManager() = default;

  bool IsUnlocked(int32_t idx) const;
  void RefreshRegionLines();
  void DrawRegionLines();
  void Construct();
  void AddLine(const std::string& name, engine::Vec3 from, engine::Vec3 to);
  void RefreshLockFlags();
  engine::SceneObject* StageParent() const;
  void ReportRegionCount();

  std::vector<int32_t> m_MyUnlockInfo;
  std::vector<int32_t> m_OtherUnlockInfo;
  std::vector<engine::Ref<engine::SceneObject>> m_Lines;
  std::array<engine::Ref<engine::SceneObject>, kRegionCount> m_lockFlags;
  engine::Ref<engine::SceneObject> m_LinesRoot;
  std::shared_ptr<engine::Material> m_LinesMat;
  engine::Ref<engine::SceneObject> m_TreeRoot;
  std::vector<int32_t> m_UnlockRegions;
};

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "city/roads/Point.h"
#include "city/roads/RoadFlag.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "foundation/Singletons.h"

namespace engine {
class SceneObject;
}
class ColorableObject;
class ScreenHandler_BuildCfmUI;
class SovoRoad;

// One cell of a road being drawn: where it is, whether it starts, continues or ends the drawing, which sides
// the drawing joins, and its preview model.
struct DrawRoadData {
  enum eType : int32_t { kStart = 0, kMiddle = 1, kEnd = 2 };

  DrawRoadData() = default;
  DrawRoadData(Point p, int32_t t, uint8_t d) : pos(p), type(t), dir(d) {}

  // The same cell, kind and joins, with a new colour switch around the same preview model.
  DrawRoadData Clone() const;
  // "pos:x:27 y:19 type:0 dir:8".
  std::string ToString() const;

  Point pos;
  int32_t type = kStart;
  uint8_t dir = 0;
  std::shared_ptr<ColorableObject> cObj;
};

// Road editing in the own city. It holds the editing mode (build, upgrade or demolish), the road being drawn
// cell by cell with its previews and start and end markers, the cost or refund of the pending change (shown
// on the bottom menu's road information bar), the confirm panel that carries the change out and the
// highlight of a selected line. Touches reach it through the road input handler; the road manager makes the
// changes.
class SovoRoadEditor : public MonoSingleton<SovoRoadEditor> {
 public:
  using FuncEndDrawRoad = std::function<void(engine::SceneObject*)>;
  using SovoRoadEditorEvent = base::Event<>;

  // A finger position on the ground, in the stage's space, with the unscaled time it was seen.
  struct TimeVector3 {
    TimeVector3(engine::Vec3 vector, float timestamp) : v(vector), t(timestamp) {}
    engine::Vec3 v;
    float t = 0;
  };

  // The simulation map's marker of a road cell.
  static constexpr int32_t ROAD_BRAIN_ID = 10000000;
  static constexpr uint8_t ROAD_X_L = 4;
  static constexpr uint8_t ROAD_X_R = 1;
  static constexpr uint8_t ROAD_Y_U = 8;
  static constexpr uint8_t ROAD_Y_D = 2;
  // How long a finger position counts for the smoothing of the drawn path.
  static constexpr float kRecentSeconds = 0.15f;

  inline static const std::string DrawRoadModalName_End = "road_end_1";
  inline static const std::string DrawRoadModalName_Straight = "road_straight_1";
  inline static const std::string DrawRoadModalName_Turn = "road_turn_1";
  inline static const std::string FlagDrawRoadStart = "FlagDrawRoadStart";
  inline static const std::string FlagDrawRoadEnd = "FlagDrawRoadEnd";

  void OnFrame() override;
  void OnDestroy() override;

  // --- modes ---
  bool IsBuildMode() const { return mIsBuildMode; }
  void SetIsBuildMode(bool on);
  bool IsUpgradeMode() const { return mIsUpgradeMode; }
  void SetIsUpgradeMode(bool on);
  bool IsDemolishMode() const { return mIsDemolishMode; }
  void SetIsDemolishMode(bool on);
  bool IsInActiveMode() const { return mIsBuildMode || mIsUpgradeMode || mIsDemolishMode; }
  bool InRoadDrawing() const { return mInRoadDrawing; }
  ScreenHandler_BuildCfmUI* CfmHandler() const;

  // Gold that the pending change costs (build, upgrade) or refunds (demolish); shown on the road info bar.
  int32_t RoadCost() const { return m_RoadCost; }
  void SetRoadCost(int32_t cost);

  void SetDrawRoadCallBack(FuncEndDrawRoad func) { pEndDrawRoadCallback = std::move(func); }
  bool HasDrawRoads() const { return !mDrawRoadDataList.empty(); }
  const std::vector<DrawRoadData>& DrawRoadDataList() const { return mDrawRoadDataList; }
  engine::SceneObject* SelEffect() const { return m_SelEffect.Get(); }

  // --- drawing ---
  // Whether a new touch at a screen point may start or continue a drawing.
  bool IsValidDrawPos(engine::Vec2 screenPos) const;
  void StartDrawRoad(Point pos);
  // The finger entered `pos`, a neighbour of the last cell in `dir` (NONE for the first cell).
  void DrawRoad(Point& pos, eDirection dir);
  void EndDrawRoad();
  // Opens the confirm panel of a finished drawing over the preview of its last cell.
  void CallbackEndDrawRoad(engine::SceneObject* obj);
  // Commits or discards the drawing.
  void AddDrawRoads();
  void DelDrawRoads();

  // --- a line ---
  // Select the straight line through a tapped tile for demolish or upgrade and open its confirmation.
  void RemoveRoads(engine::SceneObject& obj, engine::Vec2 rPos);
  void UpgradeRoads(engine::SceneObject& obj, engine::Vec2 rPos);
  void HideSelEffect();
  // Drops whatever is pending: selection, panel and drawing.
  void EndEdit();

  // --- the finger's path ---
  void SetDrawRoadLocPos(engine::Vec3 locPos);
  // Steps the drawing cell by cell toward a stage position.
  void DoDrawRoad(engine::Vec3 locPos);
  void DoDrawRoadX(Point pos);
  void DoDrawRoadY(Point pos);
  // One smoothing step: the drawing follows the recent finger positions. Run every frame.
  void UpdateDrawPath(float now);
  // The finger lifted: the drawing goes to the last position it saw and the path is forgotten.
  void FlushDrawPath();
  const std::vector<TimeVector3>& DrawRoadPoints() const { return mDrawRoadPoints; }
  Point LastRoadPos() const { return mLastRoadPos; }
  eDirection LastDirection() const { return mLastDirection; }

  SovoRoadEditorEvent OnDrawRoadStart;
  SovoRoadEditorEvent OnDrawRoadEnd;

 private:
  void ClearModes();
  void _AddRoad(Point pos, eDirection dir);
  void _DelRoad(Point pos, eDirection dir);
  void _DelLastRoad();
  void _UpdateRoadDataAdd(DrawRoadData& from, DrawRoadData& to, eDirection dir);
  void _UpdateRoadDataDel(DrawRoadData& from, const DrawRoadData& to, eDirection dir);
  void _DrawOneRoad(size_t index);
  void UpdateDrawRoadStartEndFlags(size_t index);
  void _ShowSelEffect(const std::vector<SovoRoad*>& tiles);
  bool _IsRoadsValid() const;
  bool _IsValidPosForTutorial() const;
  void UpdateCost();
  void UpdatePreviewColours();
  void DestroyPreview(DrawRoadData& data);
  ScreenHandler_BuildCfmUI* OpenCfm(engine::SceneObject& at);
  void SetMainPanelShown(bool shown);
  void SetOkEnabled(bool enabled);
  bool TutorialIsInRoadStep() const;

  bool mIsBuildMode = false;
  bool mIsDemolishMode = false;
  bool mIsUpgradeMode = false;
  bool mInRoadDrawing = false;
  std::vector<DrawRoadData> mDrawRoadDataList;
  FuncEndDrawRoad pEndDrawRoadCallback;
  engine::Ref<ScreenHandler_BuildCfmUI> m_CfmUIHandler;
  engine::Ref<engine::SceneObject> m_SelEffect;
  int32_t m_RoadCost = 0;

  std::vector<TimeVector3> mDrawRoadPoints;
  Point mLastRoadPos;
  eDirection mLastDirection = eDirection::NONE;
};

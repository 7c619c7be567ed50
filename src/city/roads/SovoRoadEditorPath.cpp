// The finger's path over the ground while a road is drawn: recorded positions, smoothed over the last moments
// and cut into a chain of neighbouring cells for the drawing.

#include <algorithm>

#include "city/roads/Curver.h"
#include "city/roads/GridManager.h"
#include "city/roads/SovoRoadEditor.h"
#include "city/screens/ScreenHandler_BuildCfmUI.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace {

Point CellOf(engine::Vec3 locPos) {
  return Point{int32_t(locPos.x), int32_t(locPos.z)};
}

}  // namespace

void SovoRoadEditor::OnFrame() {
  UpdateDrawPath(Object().GetScene().GetTime().UnscaledNow());
}

void SovoRoadEditor::SetDrawRoadLocPos(engine::Vec3 locPos) {
  mDrawRoadPoints.emplace_back(locPos, Object().GetScene().GetTime().UnscaledNow());
  // The player has taken up the drawing again: its confirmation waits for the next release.
  if (m_CfmUIHandler) m_CfmUIHandler->HideScreen();
}

void SovoRoadEditor::UpdateDrawPath(float now) {
  if (mDrawRoadPoints.empty()) return;
  const auto firstRecent = std::find_if(mDrawRoadPoints.begin(), mDrawRoadPoints.end(),
                                        [now](const TimeVector3& p) { return p.t >= now - kRecentSeconds; });
  mDrawRoadPoints.erase(mDrawRoadPoints.begin(), firstRecent);
  if (mDrawRoadPoints.empty()) return;
  engine::Vec3 target;
  if (mDrawRoadPoints.size() == 1) {
    target = mDrawRoadPoints.front().v;
  } else {
    std::vector<engine::Vec3> recent;
    recent.reserve(mDrawRoadPoints.size());
    for (const TimeVector3& p : mDrawRoadPoints)
      recent.push_back(p.v);
    const std::vector<engine::Vec3> curve = Curver::MakeSmoothCurve(recent, 1);
    target = curve[curve.size() - 2];
  }
  if (target == engine::Vec3::Zero()) return;
  DoDrawRoad(target);
}

void SovoRoadEditor::FlushDrawPath() {
  // The smoothed position lags the finger; without this step the drawing would go on after the release, past
  // the price that the confirmation showed.
  if (!mDrawRoadPoints.empty()) {
    const engine::Vec3 last = mDrawRoadPoints.back().v;
    mDrawRoadPoints.clear();
    if (!(last == engine::Vec3::Zero())) DoDrawRoad(last);
  }
}

void SovoRoadEditor::DoDrawRoad(engine::Vec3 locPos) {
  const Point target = CellOf(locPos);
  if (mDrawRoadDataList.empty()) {
    // The tutorial may move the cell into its column: the stepping goes on from where it was moved.
    mLastRoadPos = target;
    DrawRoad(mLastRoadPos, eDirection::NONE);
    GridManager::instance().SetCenterPos(target.mPosX, target.mPosY);
    return;
  }
  if (target == mLastRoadPos) return;
  if (mLastDirection == eDirection::LEFT || mLastDirection == eDirection::RIGHT) {
    DoDrawRoadX(target);
    DoDrawRoadY(target);
  } else {
    DoDrawRoadY(target);
    DoDrawRoadX(target);
  }
}

void SovoRoadEditor::DoDrawRoadX(Point pos) {
  while (mLastRoadPos.mPosX != pos.mPosX) {
    const bool grows = pos.mPosX > mLastRoadPos.mPosX;
    mLastRoadPos.mPosX += grows ? 1 : -1;
    mLastDirection = grows ? eDirection::RIGHT : eDirection::LEFT;
    DrawRoad(mLastRoadPos, mLastDirection);
    GridManager::instance().SetCenterPos(pos.mPosX, pos.mPosY);
  }
}

void SovoRoadEditor::DoDrawRoadY(Point pos) {
  while (mLastRoadPos.mPosY != pos.mPosY) {
    const bool grows = pos.mPosY > mLastRoadPos.mPosY;
    mLastRoadPos.mPosY += grows ? 1 : -1;
    mLastDirection = grows ? eDirection::UP : eDirection::DOWN;
    DrawRoad(mLastRoadPos, mLastDirection);
    GridManager::instance().SetCenterPos(pos.mPosX, pos.mPosY);
  }
}

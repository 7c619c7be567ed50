/*
 * Turns the population around a lab into a ratio that scales the bonuses of its level. Each level
 * load ends in CalcPopInAoe, which needs the new population requirement, and the count is taken
 * again on selection and after a move. BuffValue then blends base and full values with the stored
 * ratio. The preview is drawn through m_Preview and cleared by HideAoeEffect.
 */
#include "city/buildings/kinds/ClassHandler.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "app/modes/Bootstrap.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/buildings/kinds/HouseHandler.h"
#include "city/buildings/kinds/ServedHouses.h"
#include "city/economy/BuffTable.h"
#include "city/economy/EntryPoints.h"
#include "city/scene/BuffEffectManager.h"
#include "city/scene/CityObjManager.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "render/GlobalObjs.h"

void ClassHandler::UpdateLevelData(int32_t level) {
  // Level 0 reads row 1, so a lab still being placed already has an area to preview.
  const int32_t row = std::max(level, 1);
  const auto* data = dynamic_cast<const ConfigLib::ClassLevelData*>(
      ConfigLib::ConfigLibInterface::Instance().GetTableBuildingLevelData(BId(), row));
  if (!data)
    throw std::runtime_error("no lab level row for building " + std::to_string(BId()) + " level " +
                             std::to_string(row));
  // Points into the table row without copying it, so the row has to stay alive as long as this
  // handler uses it.
  m_ClassBuff = &data->ClassBuff;
  m_AoeSize.x = data->AoeSize.x;
  m_AoeSize.y = data->AoeSize.y;
  m_PopReq = data->PopReq;
  CalcPopInAoe();
}

// The ratio is population over requirement, capped at 1: 30 of 120 gives 0.25, and 150 of 120
// still gives 1. A lab in the Init state is not counted and keeps the ratio it had.
void ClassHandler::CalcPopInAoe() {
  if (BuildingState() == eBuildingState::Init) return;
  m_PopInAoe =
      CityLib::CityLibUtility::ProcessLabNearbyPopulation(CityObjManager::Instance().CurCityObjDic(), UId());
  // A level that asks for no population gives its full bonus.
  m_BuffRatio = m_PopReq > 0
                    ? std::clamp(static_cast<float>(m_PopInAoe) / static_cast<float>(m_PopReq), 0.0f, 1.0f)
                    : 1.0f;
}

float ClassHandler::BuffValue(int key) const {
  const auto found = ClassBuff().find(key);
  if (found == ClassBuff().end()) return 0;
  const auto& [base, full] = found->second;
  // With a base of 10, a full value of 30 and a ratio of 0.25 the bonus is 15.
  return base + (full - base) * m_BuffRatio;
}

Dimension2D ClassHandler::RotAoeSize(engine::Quat q) const {
  // Full turns are removed first, so a yaw of 450 acts as 90 and swaps the sides.
  float yaw = std::fmod(q.EulerAngles().y, 360.0f);
  if (yaw < 0) yaw += 360;
  const int32_t quarter = static_cast<int32_t>(yaw) / 90;
  return quarter % 2 == 1 ? Dimension2D{m_AoeSize.y, m_AoeSize.x} : m_AoeSize;
}

void ClassHandler::OnInit() {
  BuildingHandler::OnInit();
  UpdateLevelData(BuildingState() == eBuildingState::ReadyToNormal ? Level() - 1 : Level());
}

void ClassHandler::GoToNormal() {
  BuildingHandler::GoToNormal();
  UpdateLevelData(Level());
  // Comes after the level load, because the monsters' attributes draw on the lab's values and
  // ratio.
  MonsterInfoLibrary::instance().RecalcAllMonsterAttrs();
}

void ClassHandler::OnSelect() {
  BuildingHandler::OnSelect();
  CalcPopInAoe();
  if (Selected() && Bootstrap::sCurrentMode == eGameMode::Building) ShowAoeEffect(true);
}

void ClassHandler::OnUnSelect() {
  BuildingHandler::OnUnSelect();
  // A lab that is still selected after the base call keeps its preview.
  if (!Selected()) HideAoeEffect();
}

void ClassHandler::CancelBuilding() {
  BuildingHandler::CancelBuilding();
  if (Level() < 1) HideAoeEffect();
}

void ClassHandler::RemoveBuilding() {
  BuildingHandler::RemoveBuilding();
  HideAoeEffect();
}

void ClassHandler::MoveTo(engine::Vec3 objOriPos, engine::Vec3 hitPos, engine::Vec3 deltaHitPos) {
  BuildingHandler::MoveTo(objOriPos, hitPos, deltaHitPos);
  ShowAoeEffect(false);
}

void ClassHandler::EndMove() {
  BuildingHandler::EndMove();
  // The population depends on where the lab stands, so it is counted again once the base class has
  // ended the move.
  CalcPopInAoe();
}

void ClassHandler::ShowAoeEffect(bool forceToShow) {
  m_Preview.Show(*this, m_AoeType, m_AoeReceiverBId, RotAoeSize(MyTransform().LocalRotation()), forceToShow);
}

void ClassHandler::HideAoeEffect() {
  BuffEffectManager::Instance().HideAoeEffect();
  for (auto& [uid, handler] : BuildingHandlerManager::instance().HandlerDic) {
    if (handler) handler->SetBuildingColor(true, engine::Color::Black());
  }
  // Empties the list behind LastAoeReceiverUIds(), so no house is reported as served once the
  // preview is gone.
  m_Preview.served.clear();
  GlobalObjs::SetGroundColor(true, engine::Color::Black());
}

TORV_COMPONENT(ClassHandler);

// The three changes of the own city's roads (drawn roads committed, a straight line upgraded, a straight
// line demolished) and the server's uids for new roads.

#include <algorithm>
#include <cmath>

#include "app/caches/SovoPrefabLoader.h"
#include "app/sound/SoundDefine.h"
#include "app/sound/SovoSound.h"
#include "app/tutorial/TutorialPointers.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/economy/CityStrings.h"
#include "city/roads/SovoRoad.h"
#include "city/roads/SovoRoadEditor.h"
#include "city/roads/SovoRoadManager.h"
#include "city/scene/CityObjManager.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "foundation/DebugUtils.h"
#include "net/facade/NetworkGame.h"
#include "shop/currency/CurrencyManager.h"
#include "simulation/facade/SovoAILibInterface.h"

namespace {

constexpr const char* kChangeEffect = "effects/fx_road_building";
// Mission condition types of the road changes.
constexpr int32_t kMissionUpgradeRoad = 2;
constexpr int32_t kMissionRemoveRoad = 3;

}  // namespace

int32_t SovoRoadManager::GetRoadCost(int32_t level) {
  return ConfigLib::ConfigLibInterface::Instance().GetRoadCost(level);
}

SovoRoadManager::PendingEdit SovoRoadManager::EditorEdit() const {
  const SovoRoadEditor* edit = editor();
  // Without an editor the mode is None and the cost 0, so a change then moves no gold.
  if (!edit) return {};
  PendingEdit pending;
  // If both modes were set, Upgrade would win, as it is tested last.
  if (edit->IsDemolishMode()) pending.mode = PendingEdit::eMode::Demolish;
  if (edit->IsUpgradeMode()) pending.mode = PendingEdit::eMode::Upgrade;
  pending.cost = edit->RoadCost();
  return pending;
}

// The price belongs to one change; left standing, it would be counted again by the next.
void SovoRoadManager::ClearEditorCost() {
  if (SovoRoadEditor* edit = editor()) edit->SetRoadCost(0);
}

SovoRoadEditor* SovoRoadManager::editor() {
  return SovoRoadEditor::Instance();
}

// --- committing drawn roads
// ----------------------------------------------------------------------------------

void SovoRoadManager::CreateRoadsFromDirFlags(const DirFlags& dirFlags) {
  // The test stands before any cell or gold is touched, so a refused commit leaves nothing half
  // done.
  if (m_AwaitingUIds) {
    DebugUtils::Warning("Roads are not changed while the server's uids for new roads are awaited");
    return;
  }
  std::vector<std::string> createList, modifyList;
  AILib::SovoContextObject* context = SovoOstraLibInterface::Instance().ContextObj();
  for (int32_t x = 0; x < int32_t(dirFlags.size()); ++x) {
    for (int32_t y = 0; y < int32_t(dirFlags[x].size()); ++y) {
      const uint8_t bits = dirFlags[x][y];
      if (bits == 0 || !mRoadFlags.Contains(x, y)) continue;
      RoadFlag& cell = mRoadFlags.At(x, y);
      // The count of joins before and after shows whether the bits added anything. A cell that
      // already joins up and down and gets up again still counts 2, so it is skipped and not sent.
      const int32_t before = cell.DirectionsCount();
      cell.AppendFromDirFlag(bits);
      if (cell.DirectionsCount() == before) continue;
      // A positive uid marks an existing road: its tile needs a new model and the server gets
      // "uid|text". A new road is sent as "x|y|text", because the server does not know its
      // temporary uid.
      if (cell.UId() > 0) {
        if (SovoRoad* tile = GetRoadByGridPos(x, y)) tile->Changed = true;
        modifyList.push_back(std::to_string(cell.UId()) + "|" + cell.ToString());
      } else {
        // The uid is set before the simulation call and the build callback, which both receive the
        // cell's data with it.
        cell.SetUId(pGetUIdCallback ? pGetUIdCallback() : 0);
        if (context) {
          AILib::SovoAILibInterface::Instance().CreateRoad(
              context, AILib::RoadSpawningInfo(cell.UId(), 1, x, y, ROAD_SIZE, ROAD_SIZE, cell.ToString()));
        }
        createList.push_back(std::to_string(x) + "|" + std::to_string(y) + "|" + cell.ToString());
      }
      if (pBuildRoadCallback) pBuildRoadCallback(cell);
    }
  }
  if (CurrencyManager* currency = CurrencyManager::Instance())
    currency->SetGold(currency->Gold() - EditorEdit().cost);
  // Runs once after the loop, so the changed tiles are rebuilt and the path finder gets the grid
  // with all new joins in it.
  ReConstructAll(false);
  if (!createList.empty() || !modifyList.empty()) {
    // Only new roads need uids from the server; a commit that merely adds joins to existing ones
    // leaves the way free for the next change. The flag is set before the request, so a reply can
    // clear it at any time afterwards.
    m_AwaitingUIds = !createList.empty();
    NetworkGame::RequestCreateRoad(createList, modifyList);
  }
  BuildingHandlerManager::instance().RefreshAllPathBuff();
  BuildingHandlerManager::instance().RefreshAllBuff(true);
}

// --- selecting a line
// ----------------------------------------------------------------------------------------

eDirection SovoRoadManager::GetPreferDir(engine::Vec2 rPos) {
  // The larger part of the offset decides, and a tie goes to the horizontal: (-3, 2) gives LEFT,
  // (1, -4) gives DOWN, and (0, 0) gives RIGHT.
  if (std::abs(rPos.x) >= std::abs(rPos.y)) return rPos.x >= 0 ? eDirection::RIGHT : eDirection::LEFT;
  return rPos.y >= 0 ? eDirection::UP : eDirection::DOWN;
}

void SovoRoadManager::ChangeTempRoadFlag(int32_t x, int32_t y, eDirection dir, int32_t newLv) {
  if (!mRoadFlagsTemp || !mRoadFlagsTemp->Contains(x, y)) return;
  // The change goes into the temporary grid; the live one stays as it is until
  // ApplyChangesToSelRoads.
  const int32_t previous = mRoadFlagsTemp->At(x, y).ChangeFlag(dir, newLv);
  // Zero means that no level is known yet, so the first changed side sets the level of the
  // selection. A later side with another level is logged, but its change stands.
  if (mSelRoadsLevel == 0) {
    mSelRoadsLevel = previous;
  } else if (previous != mSelRoadsLevel) {
    DebugUtils::Error("Road " + std::to_string(x) + ":" + std::to_string(y) + " has diff level(" +
                      std::to_string(previous) + ") with others(" + std::to_string(mSelRoadsLevel) + ") in " +
                      DirectionName(dir));
  }
}

void SovoRoadManager::UpgradeTempRoadFlag(int32_t x, int32_t y, eDirection dir) {
  if (!mRoadFlagsTemp || !mRoadFlagsTemp->Contains(x, y)) return;
  // The cell works out the new level itself and returns the old one, which is checked against the
  // selection as in ChangeTempRoadFlag.
  const int32_t previous = mRoadFlagsTemp->At(x, y).Upgrade(dir);
  if (mSelRoadsLevel == 0) {
    mSelRoadsLevel = previous;
  } else if (previous != mSelRoadsLevel) {
    DebugUtils::Error("Road " + std::to_string(x) + ":" + std::to_string(y) + " has diff level(" +
                      std::to_string(previous) + ") with others(" + std::to_string(mSelRoadsLevel) + ") in " +
                      DirectionName(dir));
  }
}

// Changes one side of one cell in the temporary grid. A join has a side in each of its two cells,
// so callers change both: the tapped cell in SelectLine, the cells beyond it in Walk.
void SovoRoadManager::ChangeSide(int32_t x, int32_t y, eDirection side, eWalk walk) {
  switch (walk) {
    case eWalk::Remove:
      // The highway leaves the grid below this cell: a demolish never cuts it.
      if (x == kHighwayX && y == kHighwayY && side == eDirection::DOWN) return;
      ChangeTempRoadFlag(x, y, side, 0);
      break;
    case eWalk::Upgrade:
      UpgradeTempRoadFlag(x, y, side);
      break;
    case eWalk::Degrade:
      // Goes to the cell directly, so a degrade neither sets nor checks mSelRoadsLevel.
      if (mRoadFlagsTemp && mRoadFlagsTemp->Contains(x, y)) mRoadFlagsTemp->At(x, y).Degrade(side);
      break;
  }
}

// Follows the road from the neighbour of pos up to and including the first cell that is not a
// plain straight piece. The cell at pos is neither changed nor returned; that is left to the
// caller. With straight cells at x 4 and 5 and a crossing at 6, a walk RIGHT from 3 changes both
// sides of 4 and 5, the left side of 6, and returns three tiles.
std::vector<SovoRoad*> SovoRoadManager::Walk(Point pos, eDirection dir, eWalk walk) {
  std::vector<SovoRoad*> tiles;
  if (!mRoadFlagsTemp) return tiles;
  int32_t dx = 0, dy = 0;
  switch (dir) {
    case eDirection::UP:
      dy = 1;
      break;
    case eDirection::LEFT:
      dx = -1;
      break;
    case eDirection::DOWN:
      dy = -1;
      break;
    case eDirection::RIGHT:
      dx = 1;
      break;
    case eDirection::NONE:
      return tiles;
  }
  // The side of each reached cell that faces the cell the walk came from.
  const eDirection back = OppositeDirection(dir);
  int32_t x = pos.mPosX, y = pos.mPosY;
  if (!mRoadFlagsTemp->Contains(x + dx, y + dy)) return tiles;
  while (true) {
    x += dx;
    y += dy;
    if (!mRoadFlagsTemp->Contains(x, y)) return tiles;
    // The tile is added before the end test, because the last cell loses or changes a side too and
    // has to be applied and sent.
    if (SovoRoad* tile = GetRoadByGridPos(x, y)) tiles.push_back(tile);
    const RoadFlag& cell = mRoadFlagsTemp->At(x, y);
    // Has to be worked out before ChangeSide: cell refers into the temporary grid, and a removed
    // side would alter its type.
    bool continues = cell.RoadType() == eRoadType::Straight && cell.HasRoadInDir(dir) && !cell.IsMixed();
    // The highway cell ends a downward demolish: its upper side is cut and its lower side stays.
    if (walk == eWalk::Remove && dir == eDirection::DOWN && x == kHighwayX && y == kHighwayY)
      continues = false;
    if (!continues) {
      ChangeSide(x, y, back, walk);
      return tiles;
    }
    ChangeSide(x, y, dir, walk);
    ChangeSide(x, y, back, walk);
  }
}

// The three walks need the temporary grid that SelectLine prepares; without it they return an
// empty list.
std::vector<SovoRoad*> SovoRoadManager::GetRemoveRoadsByDir(Point pos, eDirection dir) {
  return Walk(pos, dir, eWalk::Remove);
}
std::vector<SovoRoad*> SovoRoadManager::GetUpgradeRoadsByDir(Point pos, eDirection dir) {
  return Walk(pos, dir, eWalk::Upgrade);
}
std::vector<SovoRoad*> SovoRoadManager::GetDegradeRoadsByDir(Point pos, eDirection dir) {
  return Walk(pos, dir, eWalk::Degrade);
}

std::vector<SovoRoad*> SovoRoadManager::SelectLine(engine::SceneObject& obj, engine::Vec2 rPos, eWalk walk) {
  mSelRoads.clear();
  // Degrade leaves the level alone, since its walk does not set one.
  if (walk != eWalk::Degrade) mSelRoadsLevel = 0;
  // Each selection starts from a fresh copy of the live grid, so the marks of an earlier selection
  // that was not applied are gone.
  mRoadFlagsTemp = CloneFlags(mRoadFlags);
  eDirection dir = GetPreferDir(rPos);
  SovoRoad* tapped = obj.GetComponent<SovoRoad>();
  std::vector<SovoRoad*> selection;
  if (!tapped || !mRoadFlags.Contains(tapped->PosX(), tapped->PosY())) return selection;
  // The tapped tile comes first in the selection, ahead of the walked ones.
  selection.push_back(tapped);
  const Point pos{tapped->PosX(), tapped->PosY()};
  const RoadFlag& cell = mRoadFlags.At(pos.mPosX, pos.mPosY);
  auto append = [&selection](const std::vector<SovoRoad*>& walked) {
    selection.insert(selection.end(), walked.begin(), walked.end());
  };
  switch (cell.RoadType()) {
    case eRoadType::Turn:
    case eRoadType::Cross:
    case eRoadType::T:
    case eRoadType::End: {
      // If the tap points to a side without a road, the first side that has one is taken in a
      // fixed order. For a turn joining up and right, a tap to the left gives RIGHT for a demolish
      // and UP for an upgrade or degrade.
      if (!cell.HasRoadInDir(dir)) {
        const eDirection demolishOrder[] = {eDirection::LEFT, eDirection::RIGHT, eDirection::UP,
                                            eDirection::DOWN};
        const eDirection upgradeOrder[] = {eDirection::UP, eDirection::LEFT, eDirection::DOWN,
                                           eDirection::RIGHT};
        dir = eDirection::NONE;
        for (eDirection side : walk == eWalk::Remove ? demolishOrder : upgradeOrder) {
          if (cell.HasRoadInDir(side)) {
            dir = side;
            break;
          }
        }
        // Leaves the switch with nothing changed; the tapped tile is still selected.
        if (dir == eDirection::NONE) break;
      }
      ChangeSide(pos.mPosX, pos.mPosY, dir, walk);
      append(Walk(pos, dir, walk));
      break;
    }
    case eRoadType::Straight: {
      // On a straight piece the tap's direction does not matter: dir becomes RIGHT for a
      // horizontal road and DOWN for a vertical one, and the opposite is LEFT or UP.
      dir = cell.DirLeft() ? eDirection::RIGHT : eDirection::DOWN;
      const eDirection opposite = OppositeDirection(dir);
      ChangeSide(pos.mPosX, pos.mPosY, opposite, walk);
      // A mixed piece ends a line, as it does in Walk, so the change covers its LEFT or UP side
      // and the road beyond that side.
      if (cell.IsMixed()) {
        append(Walk(pos, opposite, walk));
      } else {
        ChangeSide(pos.mPosX, pos.mPosY, dir, walk);
        append(Walk(pos, opposite, walk));
        append(Walk(pos, dir, walk));
      }
      break;
    }
    case eRoadType::None:
      break;
  }
  // The selection is stored as references, so a tile destroyed before the change is applied shows
  // up as null and is skipped.
  for (SovoRoad* road : selection)
    mSelRoads.emplace_back(road);
  return selection;
}

std::vector<SovoRoad*> SovoRoadManager::SelRemoveRoadsInLine(engine::SceneObject& obj, engine::Vec2 rPos) {
  return SelectLine(obj, rPos, eWalk::Remove);
}
std::vector<SovoRoad*> SovoRoadManager::SelUpgradeRoadsInLine(engine::SceneObject& obj, engine::Vec2 rPos) {
  return SelectLine(obj, rPos, eWalk::Upgrade);
}
std::vector<SovoRoad*> SovoRoadManager::SelDegradeRoadsInLine(engine::SceneObject& obj, engine::Vec2 rPos) {
  return SelectLine(obj, rPos, eWalk::Degrade);
}

// --- applying a selection
// ------------------------------------------------------------------------------------

void SovoRoadManager::ApplyChangesToSelRoads() {
  if (m_AwaitingUIds) {
    // The selection is dropped whole: neither its highlight nor its price outlives the closed panel.
    DebugUtils::Warning("Roads are not changed while the server's uids for new roads are awaited");
    if (SovoRoadEditor* edit = editor()) edit->HideSelEffect();
    mSelRoads.clear();
    mRoadFlagsTemp.reset();
    ClearEditorCost();
    return;
  }
  // No temporary grid means that nothing is prepared or that it has already been applied, so a
  // second call does nothing.
  if (!mRoadFlagsTemp) return;
  if (SovoRoadEditor* edit = editor()) edit->HideSelEffect();
  // The dust of the previous change has long settled: it goes before the new one rises.
  for (engine::Ref<engine::SceneObject>& effect : m_ChangeEffects) {
    if (effect) engine::Destroy(*effect);
  }
  m_ChangeEffects.clear();
  std::vector<std::string> modifyList;
  // Works on a copy, so the change callback may alter mSelRoads during the loop.
  for (const engine::Ref<SovoRoad>& selected : std::vector<engine::Ref<SovoRoad>>(mSelRoads)) {
    SovoRoad* road = selected.Get();
    if (!road || !mRoadFlags.Contains(road->PosX(), road->PosY())) continue;
    RoadFlag& live = mRoadFlags.At(road->PosX(), road->PosY());
    const RoadFlag& changed = mRoadFlagsTemp->At(road->PosX(), road->PosY());
    // Each side is set to its final level rather than raised or lowered by a step, so a tile
    // listed twice would end up the same.
    live.ChangeFlag(eDirection::UP, changed.LevelInDir(eDirection::UP));
    live.ChangeFlag(eDirection::LEFT, changed.LevelInDir(eDirection::LEFT));
    live.ChangeFlag(eDirection::DOWN, changed.LevelInDir(eDirection::DOWN));
    live.ChangeFlag(eDirection::RIGHT, changed.LevelInDir(eDirection::RIGHT));
    road->Changed = true;
    // Built after all four sides are set, as the server gets the cell's whole text.
    modifyList.push_back(std::to_string(road->uniqueId()) + "|" + live.ToString());
    // Read before the callback; after it the tile is not touched again.
    const engine::Vec3 where = road->Object().Position();
    if (pChangeRoadCallback) pChangeRoadCallback(*road);
    if (engine::SceneObject* effect =
            SovoPrefabLoader::GetPrefab(kChangeEffect, where, engine::Quat::Identity(), nullptr)) {
      // The dust shares the region effect's ending; it opens no lesson of the tutorial.
      if (auto* unlock = effect->GetComponent<UnlockEffect>()) unlock->Unlock = false;
      m_ChangeEffects.emplace_back(effect);
    }
  }
  mRoadFlagsTemp.reset();
  ReConstructAll(false);
  // The mode decides what follows. In neither mode the cells have changed, but no gold moves and
  // nothing is sent.
  const PendingEdit edit = EditorEdit();
  CurrencyManager* currency = CurrencyManager::Instance();
  SovoSound& sound = SovoSound::Instance();
  if (edit.mode == PendingEdit::eMode::Demolish) {
    if (currency) currency->SetGold(currency->Gold() + edit.cost);
    NetworkGame::RequestRemoveRoad(modifyList);
    // Reports one less than the number of tiles, and not below zero: five tiles give "4", one tile
    // gives "0".
    NetworkGame::RequestMissionSetConds(kMissionRemoveRoad, 0,
                                        std::to_string(std::max<int32_t>(int32_t(modifyList.size()) - 1, 0)));
    BuildingHandlerManager::instance().RefreshAllPathBuff();
    BuildingHandlerManager::instance().RefreshAllBuff(true);
    sound.PlaySound(SoundDefine::citybuild_construction_road_demolishing, sound.LoadCityAudioSource(),
                    SovoSound::SoundType::City, 0);
    CityObjManager::Instance().RefreshMapInfo();
  } else if (edit.mode == PendingEdit::eMode::Upgrade) {
    if (currency) currency->SetGold(currency->Gold() - edit.cost);
    NetworkGame::RequestUpgradeRoad(modifyList);
    // mSelRoadsLevel holds the level before the change, so a line of level 1 reports 2.
    NetworkGame::RequestMissionSetConds(kMissionUpgradeRoad, mSelRoadsLevel + 1, "0");
    sound.PlaySound(SoundDefine::citybuild_construction_road_constructing, sound.LoadCityAudioSource(),
                    SovoSound::SoundType::City, 0);
  }
  // Comes after the gold was moved by the cost read above.
  ClearEditorCost();
}

// Selects and applies in one step, with no preview between; the editor's mode and cost still
// decide the gold and the request.
void SovoRoadManager::RemoveRoads(engine::SceneObject& obj, engine::Vec2 rPos) {
  SelRemoveRoadsInLine(obj, rPos);
  ApplyChangesToSelRoads();
}
void SovoRoadManager::UpgradeRoad(engine::SceneObject& obj, engine::Vec2 rPos) {
  SelUpgradeRoadsInLine(obj, rPos);
  ApplyChangesToSelRoads();
}
void SovoRoadManager::DegradeRoad(engine::SceneObject& obj, engine::Vec2 rPos) {
  SelDegradeRoadsInLine(obj, rPos);
  ApplyChangesToSelRoads();
}

// --- the server's uids
// ---------------------------------------------------------------------------------------

void SovoRoadManager::AssignUIdFromServer(const std::vector<std::string>& datas) {
  // Cleared before the entries are read, so even an empty or malformed reply lets road changes go
  // on.
  m_AwaitingUIds = false;
  struct Assigned {
    int32_t x, y, uid;
    // Holds the record between the two passes, while it is in no dictionary.
    std::shared_ptr<CityObjData> record;
  };
  CityObjManager& objects = CityObjManager::Instance();
  CityObjDic& records = objects.CurCityObjDic();
  std::vector<Assigned> assigned;
  for (const std::string& entry : datas) {
    const std::optional<citystrings::RoadUId> read = citystrings::ReadRoadUId(entry);
    if (!read || !mRoadFlags.Contains(read->x, read->y)) {
      DebugUtils::Warning("Data format is wrong: " + entry);
      continue;
    }
    assigned.push_back({read->x, read->y, read->uid, nullptr});
  }
  // Every record leaves under its old uid before any comes back under its new one: a new uid may equal
  // another road's temporary one.
  for (Assigned& item : assigned) {
    SovoRoad* tile = GetRoadByGridPos(item.x, item.y);
    if (!tile) continue;
    // The tile still carries its temporary uid here, which is the key of its record.
    auto found = records.find(tile->uniqueId());
    if (found == records.end()) continue;
    item.record = found->second;
    // Suppose two roads hold temporary uids 7 and 8 and the server gives them 8 and 9. Handled one
    // at a time, the first would be filed under 8 while the second still stood there; with both
    // taken out first, 8 is free.
    records.erase(found);
  }
  for (Assigned& item : assigned) {
    if (SovoRoad* tile = GetRoadByGridPos(item.x, item.y)) {
      if (item.record) {
        // The record takes its new uid before it is filed again.
        item.record->UId = item.uid;
        objects.AddCityObjData(item.record);
      }
      tile->SetUniqueId(item.uid);
    }
    RoadFlag& cell = mRoadFlags.At(item.x, item.y);
    // A cell without joins gets no uid, since a positive one would make CreateRoadsFromDirFlags
    // take it for an existing road. The uid is registered below in either case.
    if (cell.DirectionsCount() > 0) cell.SetUId(item.uid);
    objects.RegisterUId(item.uid);
  }
}

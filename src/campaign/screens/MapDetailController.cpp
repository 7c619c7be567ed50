/*
 * Runs two scene components, a level detail panel and a level list, each reachable through a
 * static Instance. Progress is read from PVEManager: the battle result drives the attack glow and
 * the detail panel's tutorial arrow, while the highest level and story ids decide how far the list
 * goes. RefreshUI walks the level ids of a map node and adds rows through AddStory and AddLevel,
 * which share bPauseAddSlot; once that flag is set, no further row is added until the next
 * refresh.
 */
#include "campaign/screens/MapDetailController.h"

#include "app/dialogue/DialogueManager.h"
#include "app/modes/Bootstrap.h"
#include "app/tutorial/TutorialManager.h"
#include "campaign/PVEManager.h"
#include "campaign/screens/LevelSelectUI.h"
#include "campaign/screens/LevelSlot.h"
#include "campaign/screens/PveMapNode.h"
#include "collection/ui/MonsterSlotBase.h"
#include "datatables/CampaignTables.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ClientUtils.h"
#include "net/facade/NetworkGame.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/widgets/Bexo.h"

TORV_COMPONENT(MapDetailController);
TORV_COMPONENT(LevelSelelctController);

namespace {

// The glow and the arrow both ask here, so they agree on which battle results count.
bool FirstBattleGoes() {
  const CHECK_BATTLE_RESULT result = PVEManager::getInst()->battleResult;
  return result == CHECK_BATTLE_RESULT::SUCCESS || result == CHECK_BATTLE_RESULT::FIRST_PVE;
}

}  // namespace

void MapDetailController::Describe(engine::Fields& fields) {
  fields.Add("m_Revealer", m_Revealer).Add("m_AttackEffect", m_AttackEffect).Add("TutorArrow", TutorArrow);
}

void MapDetailController::OnCreate() {
  Instance = this;
  if (!m_Revealer) m_Revealer = GetComponent<CanvasGroupRevealer>();
  if (TutorArrow) TutorArrow->SetActive(false);
}

void MapDetailController::OnDestroy() {
  // A newer component may already have taken Instance, and this check keeps the old one from
  // clearing it.
  if (Instance == this) Instance = nullptr;
}

void MapDetailController::OnFrame() {
  if (!TutorArrow) return;
  bool on = false;
  // The arrow is worked out afresh each frame. It needs the right tutorial sub-step, a fitting
  // battle result and a level list whose panel is hidden; with no list at all it stays off.
  if (TutorialManager::Instance()->CurSubStep() == PVEManager::kFirstPveSubStep && FirstBattleGoes()) {
    LevelSelelctController* list = LevelSelelctController::Instance;
    on = list && list->m_Revealer && list->m_Revealer->IsHidden();
  }
  TutorArrow->SetActive(on);
}

void MapDetailController::CheckAttackBtn() {
  if (m_AttackEffect) m_AttackEffect->SetActive(FirstBattleGoes());
}

const std::vector<MonsterSlotBase*>& MapDetailController::MonsterUIs() {
  if (!m_MonstersFound) {
    // A flag, rather than a test for an empty vector, keeps the search to a single run even when
    // it finds nothing. Slots added below this object afterwards are not picked up.
    m_MonstersFound = true;
    m_MonsterUIs = Object().GetComponentsInChildren<MonsterSlotBase>(true);
  }
  return m_MonsterUIs;
}

void LevelSelelctController::Describe(engine::Fields& fields) {
  fields.Add("m_Revealer", m_Revealer).Add("TutorArrow", TutorArrow);
}

void LevelSelelctController::OnCreate() {
  Instance = this;
  if (!m_Revealer) m_Revealer = GetComponent<CanvasGroupRevealer>();
  if (TutorArrow) TutorArrow->SetActive(false);
}

void LevelSelelctController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void LevelSelelctController::SetVisible(bool visible) {
  if (!m_Revealer) return;
  if (visible) {
    m_Revealer->ShowPanel();
    DialogueManager::Instance()->OnAllFinished = [this](int lastStep) { pAllFinished(lastStep); };
  } else {
    m_Revealer->HidePanel(true);
    // Removes the handler set on showing, so dialogues that end after this no longer reach
    // pAllFinished.
    DialogueManager::Instance()->OnAllFinished = nullptr;
  }
}

engine::SceneObject* LevelSelelctController::AddRow(engine::SceneObject* templ) {
  engine::SceneObject* row = ClientUtils::AddChild(m_SlotGroup.Get(), templ);
  if (!row) return nullptr;
  row->SetActive(true);
  row->SetLocalScale(templ->LocalScale());
  // Each new row goes to the front, so rows stand in reverse order of adding: A, B, C end up as C,
  // B, A.
  row->SetAsFirstSibling();
  return row;
}

void LevelSelelctController::AddStory(const ConfigLib::StoryData& story, const ConfigLib::LevelData& level,
                                      bool before) {
  // A story that sets the flag below still gets its row and becomes the last one, whereas a locked
  // level in AddLevel gets none.
  if (bPauseAddSlot) return;
  PVEManager& pve = *PVEManager::getInst();
  if (before && pve.m_HighestStoryID == 0)
    bPauseAddSlot = true;
  else if (pve.CheckStoryIsLock(story.StoryID))
    bPauseAddSlot = true;
  engine::SceneObject* row = AddRow(m_StorySlot.Get());
  if (StorySlot* slot = row ? row->GetComponent<StorySlot>() : nullptr) slot->SetData(&story, &level);
}

void LevelSelelctController::AddLevel(const ConfigLib::LevelData& level, PveMapNode& node,
                                      const std::vector<ConfigLib::StoryData>* stories) {
  if (bPauseAddSlot) return;
  PVEManager& pve = *PVEManager::getInst();
  if (pve.CheckLevelIsLock(level)) {
    bPauseAddSlot = true;
    return;
  }
  // At the highest level the list goes on only if it has at least two stories and none has an id
  // above m_HighestStoryID. With stories 5 and 6, a highest id of 6 lets the second story follow,
  // while 5 ends the list after this level's row. The flag is set before AddRow but does not hold
  // back the level itself.
  if (level.LId == pve.m_HighestLevelId) {
    bool pause = !stories || stories->size() <= 1;
    for (const ConfigLib::StoryData& story : stories ? *stories : std::vector<ConfigLib::StoryData>{})
      pause = pause || story.StoryID > pve.m_HighestStoryID;
    bPauseAddSlot = pause;
  }
  engine::SceneObject* row = AddRow(m_LevelSlot.Get());
  if (LevelSlot* slot = row ? row->GetComponent<LevelSlot>() : nullptr) slot->SetData(&level, &node, false);
}

void LevelSelelctController::RefreshUI(PveMapNode& node) {
  bPauseAddSlot = false;
  if (m_SlotGroup) {
    // The children are copied first, so that destroying rows cannot disturb the loop.
    std::vector<engine::SceneObject*> rows(m_SlotGroup->Children().begin(), m_SlotGroup->Children().end());
    for (engine::SceneObject* row : rows) {
      row->SetActive(false);
      engine::Destroy(*row);
    }
  }
  auto& tables = ConfigLib::ConfigLibInterface::Instance();
  const std::vector<std::string>* ids = tables.GetAllPveLevelIdsForSID(node.Sid, false);
  for (const std::string& id : ids ? *ids : std::vector<std::string>{}) {
    if (id == "1_1_0") continue;
    const ConfigLib::LevelData* level = tables.GetPveLevelDataByType(id, false);
    if (!level) continue;
    const std::vector<ConfigLib::StoryData>* stories = tables.GetStoryByLevelID(id);
    // The first story is added before its level and the second after it. As AddRow puts every row
    // in front, the second story ends up ahead of the level and the first behind it. Stories past
    // the second get no row.
    if (stories && !stories->empty()) AddStory(stories->front(), *level, true);
    AddLevel(*level, node, stories);
    if (stories && stories->size() >= 2) AddStory((*stories)[1], *level, false);
    if (bPauseAddSlot) break;
  }
  if (auto* table = m_SlotGroup ? m_SlotGroup->GetComponent<BexoUITable>() : nullptr) table->ReSetPosition();
}

const ConfigLib::StoryData* LevelSelelctController::GetNextData(int32_t sid) {
  (void)sid;
  PVEManager& pve = *PVEManager::getInst();
  const auto* stories = ConfigLib::ConfigLibInterface::Instance().GetStoryByLevelID(pve.m_HighestLevelId);
  if (LevelSelectUI::CheckLevelStoryReaded(stories, pve.m_HighestStoryID)) return nullptr;
  return LevelSelectUI::GetDataByLevelID(pve.m_HighestLevelId, 2);
}

void LevelSelelctController::pAllFinished(int lastStep) {
  (void)lastStep;
  PVEManager& pve = *PVEManager::getInst();
  if (Bootstrap::sCurrentMode != eGameMode::Building || !pve.m_CurStoryData) return;
  // Only a story beyond the highest one is reported, so watching an old story again sends no
  // request.
  if (pve.m_CurStoryData->StoryID > pve.m_HighestStoryID)
    NetworkGame::RequestPveReadStory(pve.m_CurStoryData->StoryID);
}

void LevelSelelctController::SetDefultHighestStoryID(const ConfigLib::StoryData& story) {
  PVEManager& pve = *PVEManager::getInst();
  // An id other than 0 is kept, so a later story cannot overwrite the first through this method.
  if (pve.m_HighestStoryID != 0) return;
  pve.m_HighestStoryID = story.StoryID;
  bPauseAddSlot = true;
}

engine::Task LevelSelelctController::ReSetPosition() {
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  if (auto* table = m_SlotGroup ? m_SlotGroup->GetComponent<BexoUITable>() : nullptr) table->ReSetPosition();
}

/*
 * Runs a gem workshop while the city is in building mode. Each update picks at most one of the two
 * bubbles from the slot record, moves finished slots into m_CollectStack and then sets the
 * animation. The slot record is shared with GemFactoryManager, so changes made here to slot states
 * show wherever that record is read. CollectAll moves the stack aside and starts a coroutine that
 * empties the slots one by one, while updates go on between its waits. OnInit and GoToNormal must
 * have called UpdateLevelData before there is a record to work on.
 */
#include "city/buildings/kinds/GemFactoryHandler.h"

#include "app/modes/Bootstrap.h"
#include "city/CityCells.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/buildings/ResFlyIcon.h"
#include "city/screens/ScreenHandler_FeedbackUI.h"
#include "city/screens/ScreenHandler_GemCollectUI.h"
#include "city/screens/ScreenHandler_GemFactoryUI.h"
#include "datatables/BuildingTables.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/animation/Animation.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/SceneObject.h"
#include "foundation/GameTime.h"
#include "net/facade/NetworkGame.h"
#include "ui/MenuManager.h"
#include "ui/world/FloatUI.h"

TORV_COMPONENT(GemFactoryHandler);

namespace {

constexpr const char* kWorkClip = "work";
constexpr const char* kIdleClip = "idle";
constexpr const char* kWorkingEffect = "WorkingEff";
constexpr const char* kCraftBubbleIcon = "gem_bubble";

bool GemScreenOpen() {
  return MenuManagerTorv::Instance()->IsMenuEnabled<ScreenHandler_GemFactoryUI>();
}

}  // namespace

GemFactoryData* GemFactoryHandler::GemData() const {
  return m_GemData.get();
}

ScreenHandler_GemCollectUI* GemFactoryHandler::GemCollectBubble() const {
  return m_GemCollectUIHandler.Get();
}

// Both bubbles are closed here because they are separate float panels, and the references are
// dropped before the base class tears the building down.
void GemFactoryHandler::OnDestroy() {
  if (m_GemCollectUIHandler) m_GemCollectUIHandler->CloseScreen();
  if (m_IconUIHandler) m_IconUIHandler->CloseScreen();
  m_GemCollectUIHandler = nullptr;
  m_IconUIHandler = nullptr;
  BuildingHandler::OnDestroy();
}

void GemFactoryHandler::OnInit() {
  BuildingHandler::OnInit();
  // An upgrade waiting to be unveiled still works at its previous level.
  UpdateLevelData(BuildingState() == eBuildingState::ReadyToNormal ? Level() - 1 : Level());
}

void GemFactoryHandler::GoToNormal() {
  BuildingHandler::GoToNormal();
  UpdateLevelData(Level());
}

// A level below 1 reads the row of level 1, so a first build waiting to be unveiled (level 1, less
// 1) still gets a row. Without a row both counts keep their old values.
void GemFactoryHandler::UpdateLevelData(int32_t level) {
  const auto* row = dynamic_cast<const ConfigLib::GemFactoryLevelData*>(
      ConfigLib::ConfigLibInterface::Instance().GetTableBuildingLevelData(BId(), level < 1 ? 1 : level));
  if (row) {
    UnlockSlotNum = row->UnlockSlots;
    // A gem list that yields no count leaves UnlockGemNum as it was.
    if (std::optional<int32_t> kinds = citycells::GemKinds(row->UnlockGems)) UnlockGemNum = *kinds;
  }
  // The manager gets the new counts before the record is fetched, so m_GemData is taken after the
  // update.
  GemFactoryManager::Instance()->UpdateGemData(UId(), UnlockSlotNum, UnlockGemNum);
  m_GemData = GemFactoryManager::Instance()->GemFactoryRecord(UId());
}

void GemFactoryHandler::FindAnimation() {
  // The search is repeated on each update until both the animation and its effect are found.
  if (m_AnimationLooked && m_Animation && m_WorkingEff) return;
  m_AnimationLooked = true;
  m_Animation = Object().GetComponentInChildren<engine::Animation>(true);
  m_WorkingEff = m_Animation ? m_Animation->Object().Find(kWorkingEffect) : nullptr;
}

void GemFactoryHandler::ApplyIdleLook() {
  if (!m_Animation || !m_WorkingEff) return;
  // Play is called only when the clip is not running yet, since this runs on every idle update.
  if (!m_Animation->IsPlaying(kIdleClip)) m_Animation->Play(kIdleClip);
  m_WorkingEff->SetActive(false);
}

void GemFactoryHandler::OnUpdate() {
  FindAnimation();
  GemFactoryData* data = GemData();
  if (Bootstrap::sCurrentMode != eGameMode::Building || !data) {
    // Outside building mode the slots and bubbles stay as they are; only the look goes idle.
    ApplyIdleLook();
    return;
  }

  const BuildingHandlerManager& registry = BuildingHandlerManager::instance();
  const eBuildingState state = BuildingState();
  const bool screenOpen = GemScreenOpen();
  // The order of the branches sets the priority: placing a building or choosing a buff target
  // hides both bubbles, finished gems come next, and the craft invitation needs all slots empty.
  // An open gem factory screen also hides both.
  if (registry.IsInEstablishMode() || registry.IsSelBuildingBuff()) {
    HideCollectBubble();
    HideCraftBubble();
  } else if (data->HasCollectable() && InFunction() &&
             (state == eBuildingState::Normal || state == eBuildingState::Building) && !screenOpen) {
    ShowCollectBubble();
    HideCraftBubble();
  } else if (data->IsAllEmpty() && state == eBuildingState::Normal && !screenOpen) {
    ShowCraftBubble();
    HideCollectBubble();
  } else {
    HideCollectBubble();
    HideCraftBubble();
  }

  const int64_t now = GameTime::GetSecTime();
  for (int i = 0; i < GemFactoryManager::SLOT_NUM && i < int(data->SlotState.size()); ++i) {
    // A reference, so the step from Crafting to Finished is written into the shared record. The
    // stack is filled after the bubble was handled above, so a gem finishing now reaches the icons
    // at the next update.
    eGemSlotState& slot = data->SlotState[i];
    if (slot == eGemSlotState::Crafting && GemFactoryManager::CraftingDone(*data, i, now))
      slot = eGemSlotState::Finished;
    if (slot == eGemSlotState::Finished) {
      if (!m_CollectStack.contains(i)) m_CollectStack.insert_or_assign(i, data->Slots->at(i));
    } else if (slot == eGemSlotState::Empty) {
      // A slot emptied elsewhere, for example by the coroutine, leaves the stack here.
      m_CollectStack.erase(i);
    }
  }

  if (!m_Animation || !m_WorkingEff) return;
  if (data->IsCrafting()) {
    if (!m_Animation->IsPlaying(kWorkClip)) m_Animation->Play(kWorkClip);
    m_WorkingEff->SetActive(true);
  } else {
    ApplyIdleLook();
  }
}

void GemFactoryHandler::ShowCollectBubble() {
  // The flag records the wish to show the bubble and is set even if no panel could be made.
  m_CollectShown = true;
  if (!m_GemCollectUIHandler) {
    m_GemCollectUIHandler = dynamic_cast<ScreenHandler_GemCollectUI*>(
        FloatUIManager::instance().AddPopupUI(FloatUIManager::eFloatUIType::GemCollect, &MyTransform()));
  }
  if (!m_GemCollectUIHandler) return;
  m_GemCollectUIHandler->SetIcons(m_CollectStack);
  m_GemCollectUIHandler->ShowScreen();
}

void GemFactoryHandler::HideCollectBubble() {
  m_CollectShown = false;
  if (m_GemCollectUIHandler) m_GemCollectUIHandler->HideScreen();
}

void GemFactoryHandler::ShowCraftBubble() {
  m_CraftShown = true;
  ShowIconBubble(m_IconUIHandler, kCraftBubbleIcon, false);
}

void GemFactoryHandler::HideCraftBubble() {
  m_CraftShown = false;
  if (m_IconUIHandler) m_IconUIHandler->HideScreen();
}

void GemFactoryHandler::ClickIcon() {
  BuildingHandlerManager::instance().ShowGemFactoryUI(this);
}

void GemFactoryHandler::CollectAll() {
  // One collection at a time; the flag is cleared at the end of CollectRoutine.
  if (m_InCollecting) return;
  m_InCollecting = true;
  HideCollectBubble();
  // The coroutine works from its own copy, because OnUpdate puts slots that are still Finished
  // back into m_CollectStack while it waits.
  m_CollectStackTemp.clear();
  for (const auto& [slot, gemId] : m_CollectStack)
    m_CollectStackTemp.insert_or_assign(slot, gemId);
  m_CollectStack.clear();
  StartTask(CollectRoutine());
}

engine::Task GemFactoryHandler::CollectRoutine() {
  bool first = true;
  std::vector<std::pair<int32_t, int32_t>> slots(m_CollectStackTemp.begin(), m_CollectStackTemp.end());
  for (const auto& [slot, gemId] : slots) {
    // The wait comes before each slot but the first: three slots are handled at about 0, 0.1 and
    // 0.2 seconds.
    if (!first) co_await engine::Seconds(kCollectInterval);
    first = false;
    // The slot may have been collected on the screen while the routine waited.
    GemFactoryData* data = GemData();
    if (!data || data->SlotState.at(slot) != eGemSlotState::Finished) continue;
    ResFlyIcon::Launch(MyTransform().Position(), gemId, 1, true);
    // The request counts slots from 1, so slot 0 is sent as 1.
    NetworkGame::RequestCollectGem(UId(), slot + 1);
    // The slot is emptied at once, without waiting for an answer, so the next update drops it from
    // the stack and it is not collected twice.
    data->Slots->at(slot) = 0;
    data->SlotState.at(slot) = eGemSlotState::Empty;
  }
  m_CollectStackTemp.clear();
  m_InCollecting = false;
}

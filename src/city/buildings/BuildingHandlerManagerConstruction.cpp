// A building's construction as the player drives it: establishing a placed building, upgrading, speeding
// up, cancelling, the end of the construction and the unveiling. Each operation changes the city at once
// (currencies, cards, builders, the record and the object) and then sends one command; the replies only
// reconcile the totals, except the establish reply, which gives the building its uid.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/AnalyticsManager.h"
#include "app/sound/SovoSound.h"
#include "app/tutorial/TutorialEnums.h"
#include "app/tutorial/TutorialManager.h"
#include "base/Format.h"
#include "base/Json.h"
#include "base/Parse.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "city/CityCells.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/buildings/ResFlyIcon.h"
#include "city/buildings/kinds/ResCollector.h"
#include "city/scene/CityObjManager.h"
#include "city/scene/CityStatsManager.h"
#include "city/screens/ScreenHandler_BuildCfmUI.h"
#include "city/screens/ScreenHandler_BuildingLevelUpUI.h"
#include "collection/model/CardManager.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "foundation/GameTime.h"
#include "foundation/RandomMath.h"
#include "net/facade/NetworkGame.h"
#include "shop/currency/CurrencyManager.h"
#include "shop/rewards/AchievementManager.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "ui/MenuManager.h"
#include "ui/boxes/Dialogs.h"
#include "ui/boxes/MsgBox.h"
#include "ui/world/FloatUI.h"

namespace {

constexpr int32_t kResearchLab = static_cast<int32_t>(eBuildingID::RuneResearchLab);
constexpr int32_t kConstructionCompanyId = static_cast<int32_t>(eBuildingID::ConstructionCompany);
constexpr int32_t kHouse = static_cast<int32_t>(eBuildingID::House);
constexpr int kTutorialSpeedUpStep = 50;
constexpr int32_t kSpeedUpTitleText = 389;
constexpr int32_t kMissionBuilt = 4;
constexpr int32_t kMissionUpgraded = 5;

CurrencyManager& Currencies() {
  return *CurrencyManager::Instance();
}

bool TutorialRunning() {
  return !TutorialManager::Instance()->AllFinished();
}

void PlayCitySound(BuildingHandler& handler, SoundDefine sound) {
  SovoAILibOstraAgent* agent = handler.Agent();
  SovoSound::Instance().PlaySound(sound, agent ? agent->AgentAudioSource() : nullptr,
                                  SovoSound::SoundType::City, 0);
}

void MoveBrain(BuildingHandler& handler, Dimension2D footprint) {
  AILib::SovoAILibInterface::Instance().Move(SovoAILibOstraAgent::ContextObj(), handler.BrainId(),
                                             handler.Pos().x, handler.Pos().y, footprint.x, footprint.y);
}

}  // namespace

std::vector<std::pair<int32_t, int32_t>> BuildingHandlerManager::RequiredItems(const std::string& text) {
  return citycells::RequiredItems(text);
}

// --- placing a new building ----------------------------------------------------------------------------

void BuildingHandlerManager::ThrowInBuildingByUI(BuildingHandler& bHandler) {
  // The one confirm panel is moved onto the building each time: a preview placed again after a Cancel
  // (which unlinks the panel) or after another kind's placement would otherwise confirm nothing.
  FloatUIHandlerBase* panel =
      FloatUIManager::instance().AddPopupUI(FloatUIManager::eFloatUIType::BuildConfirm, &bHandler.Object());
  if (!panel) return;
  // The road editor shares the panel and leaves it set to its own action.
  if (auto* confirm = dynamic_cast<ScreenHandler_BuildCfmUI*>(panel))
    confirm->SetType(eCfmType::EstablishBuilding);
  panel->ShowScreen();
  bHandler.SetBuildCfmUI(panel);
}

bool BuildingHandlerManager::IsWaitingForEstablish() const {
  if (!ToBeAddObj) return false;
  const BuildingHandler* handler = ToBeAddObj->GetComponent<BuildingHandler>();
  return handler && handler->BuildingState() != eBuildingState::Init;
}

void BuildingHandlerManager::EstablishBuilding() {
  if (!ToBeAddObj) {
    engine::LogError("No selbuilding when establish building.");
    return;
  }
  BuildingHandler* handler = ToBeAddObj->GetComponent<BuildingHandler>();
  if (!handler) {
    engine::LogError("Can't find handler when establish building: {}", ToBeAddObj->Name());
    return;
  }
  // A second confirm while the reply is out would charge twice.
  if (handler->BuildingState() != eBuildingState::Init) return;
  if (FloatUIHandlerBase* panel = handler->BuildCfmUI()) panel->HideScreen();
  handler->SaveCurPos();
  // The footprint the building stands on: turned with its facing.
  MoveBrain(*handler, handler->RotSize(handler->Ori()));
  handler->StartBuilding();
  const ConfigLib::BuildingLevelData* row = handler->GetNextLevelInfo();
  CurrencyManager& currencies = Currencies();
  if (handler->BId() == kResearchLab) {
    currencies.SetDiamonds(currencies.Diamonds() - (row ? row->DiamondCost : 0));
  } else if (handler->BId() == kConstructionCompanyId) {
    currencies.SetDiamonds(currencies.Diamonds() - CityStatsManager::getInst()->GetConstructionPrice());
  } else {
    currencies.SetGold(currencies.Gold() - (row ? row->GoldCost : 0));
  }
  NetworkGame::RequestEstablishBuilding(*handler);
  SetSelectedBuilding(nullptr);
  PlayCitySound(*handler, SoundDefine::citybuild_construction_established);
  CityObjManager::Instance().RefreshMapInfo();
}

void BuildingHandlerManager::CancelEstablish(BuildingHandler* handler) {
  if (!handler) {
    engine::LogError("Can't find handler when cancel establish!");
    return;
  }
  if (handler->BuildingState() == eBuildingState::Init) {
    ClearPopupButtons();
    m_SelectedBuilding = nullptr;
    handler->RemoveBuilding();
    if (FloatUIHandlerBase* panel = handler->BuildCfmUI()) panel->HideScreen();
    ToBeAddObj = nullptr;
  }
  CityObjManager::Instance().RefreshMapInfo();
  CityObjManager::Instance().SaveMyEditCity();
}

void BuildingHandlerManager::DeleteToBeAddObj() {
  if (!ToBeAddObj) return;
  BuildingHandler* handler = ToBeAddObj->GetComponent<BuildingHandler>();
  // An established building waits for its uid and is paid for: only a placement not yet confirmed goes.
  if (!handler || handler->BuildingState() != eBuildingState::Init) return;
  if (FloatUIHandlerBase* panel = handler->BuildCfmUI()) panel->HideScreen();
  handler->RemoveBuilding();
  if (handler->UId() > 0) CityObjManager::Instance().RemoveCityObjData(handler->UId());
  RemoveHandlerFromDic(*handler);
  engine::SceneObject* object = ToBeAddObj.Get();
  ToBeAddObj = nullptr;
  if (m_SelectedBuilding.Get() == handler) m_SelectedBuilding = nullptr;
  SovoAILibOstraAgent::DeleteAI(object);
}

// --- upgrading and construction ------------------------------------------------------------------------

void BuildingHandlerManager::UpgradeBuilding(BuildingHandler* handler) {
  if (!handler) {
    engine::LogError("Can't find handler when update building!");
    return;
  }
  // A hall, factory or shrine collects first, and the harvest is credited at once, so that the upgrade's
  // totals hold it and the landing icon does not credit it again.
  if (auto* collector = dynamic_cast<IResCollector*>(handler)) {
    collector->CollectRes();
    ResFlyIcon::CreditAllNow();
  }
  const ConfigLib::BuildingLevelData* row = handler->GetNextLevelInfo();
  const int32_t goldCost = row ? row->GoldCost : 0;
  const int32_t diamondCost = row ? row->DiamondCost : 0;
  CurrencyManager& currencies = Currencies();
  currencies.SetGold(currencies.Gold() - goldCost);
  currencies.SetDiamonds(currencies.Diamonds() - diamondCost);
  std::string itemsText;
  for (const auto& [id, num] : RequiredItems(row ? row->RequireItems : std::string())) {
    CardManager::Instance().RemoveCards(id, num);
    itemsText += base::Format("ID:{0} , Num:{1} | ", id, num);
  }
  handler->StartBuilding();
  NetworkGame::RequestUpgradeBuilding(*handler);

  AnalyticsManager& analytics = AnalyticsManager::Instance();
  const std::string sku = "BuildingID : " + std::to_string(handler->UId());
  if (goldCost > 0) analytics.Gold_Cost(goldCost, "Upgrade_Building", sku);
  if (diamondCost > 0) analytics.Diamond_Cost(diamondCost, "Upgrade_Building", sku);
  if (itemsText.size() > 3) itemsText.resize(itemsText.size() - 3);
  analytics.SetEvent("Upgrade_Building", "BuildingID", handler->UId(), "BuildingType",
                     static_cast<int32_t>(handler->BuildingType()), "From_LV", handler->Level(), "To_LV",
                     handler->Level() + 1, "IsCostDiamond", false, "CostDiamond", 0, "ReqItems", itemsText);

  SetSelectedBuilding(handler);
  RefreshPopupButtons(*handler);
}

int32_t BuildingHandlerManager::SpeedUpPrice(const BuildingHandler& handler) {
  const int32_t remaining =
      handler.UpgradeTotalTime() - GameTime::GetEscapedTimeSec(handler.StateStartTime());
  return CurrencyManager::TimeToDiamond(remaining);
}

void BuildingHandlerManager::SpeedUpEstablishOrUpgrade(BuildingHandler* handler) {
  BuildingHandler* selected = m_SelectedBuilding.Get();
  if (!TutorialRunning()) {
    if (!handler || handler != selected) {
      engine::LogError("Cancel building is not sel building!!!");
      return;
    }
    const int32_t price = SpeedUpPrice(*selected);
    auto* dialogue = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_RespawnDialogue>(true);
    if (!dialogue) return;
    dialogue->SetToNormalMode(
        price, TextManager::GetInstance().GetText(kSpeedUpTitleText),
        TextManager::GetInstance().GetText("General_ConfirmationMSG_CostDiamondUpgrade"));
    dialogue->RegisterButtonCallback([] { BuildingHandlerManager::instance().SpeedUpEstablishOrUpgrade(); },
                                     {});
    return;
  }
  if (TutorialManager::Instance()->CurStep() != kTutorialSpeedUpStep || !selected) return;
  const int32_t price = SpeedUpPrice(*selected);
  Currencies().SetDiamonds(Currencies().Diamonds() - price);
  if (price > 0) NetworkGame::RequestSpeedUpUpgradeBuilding(selected->UId(), price);
  TutorialManager::Instance()->TriggerFinish(eTutorialFinishCond::SpeedupBuilding, selected->BId());
  FinishEstablishOrUpgrade(*selected, false);
}

void BuildingHandlerManager::SpeedUpEstablishOrUpgrade() {
  BuildingHandler* selected = m_SelectedBuilding.Get();
  if (!selected) {
    engine::LogError("Can't find handler when cancel building/updating!");
    return;
  }
  if (selected->BuildingState() != eBuildingState::Building) return;
  const int32_t price = SpeedUpPrice(*selected);
  Currencies().SetDiamonds(Currencies().Diamonds() - price);
  if (price > 0) NetworkGame::RequestSpeedUpUpgradeBuilding(selected->UId(), price);
  FinishEstablishOrUpgrade(*selected, false);
}

void BuildingHandlerManager::CancelUpgrade(BuildingHandler* handler) {
  if (TutorialRunning()) return;
  if (!handler || handler != m_SelectedBuilding.Get()) {
    engine::LogError("Cancel building is not sel building!!!");
    return;
  }
  MsgBox::Instance().OpenMsgBox(eMsgStyle::YesNo, TextManager::GetInstance().GetText("General_Button_Cancel"),
                                TextManager::GetInstance().GetText("General_ConfirmationMSG_CancelBuild"),
                                [] { BuildingHandlerManager::instance().CancelUpgrade(); }, {});
}

void BuildingHandlerManager::CancelUpgrade() {
  BuildingHandler* selected = m_SelectedBuilding.Get();
  if (!selected) {
    engine::LogError("Can't find handler when cancel building/updating!");
    return;
  }
  if (selected->BuildingState() != eBuildingState::Building) return;
  const ConfigLib::BuildingLevelData* row = selected->GetNextLevelInfo();
  // Half the gold comes back and every required item; diamonds do not. A new building's level-1 row
  // requires no items, but whatever it names is given back as the server gives it.
  Currencies().SetGold(Currencies().Gold() + (row ? row->GoldCost : 0) / 2);
  for (const auto& [id, num] : RequiredItems(row ? row->RequireItems : std::string())) {
    TorvProtocol::GeneralCardData card;
    card.Id = id;
    card.Num = num;
    CardManager::Instance().AddCards(card);
  }
  NetworkGame::RequestCancelBuilding(selected->UId());
  if (selected->Level() >= 1) {
    selected->CancelBuilding();
    RefreshPopupButtons(*selected);
  } else {
    ClearPopupButtons();
    SetSelectedBuilding(nullptr);
    if (ToBeAddObj.Get() == &selected->Object()) ToBeAddObj = nullptr;
    RemoveBuilding(*selected);
    CityObjManager::Instance().RefreshMapInfo();
  }
  CityObjManager::Instance().SaveMyEditCity();
}

namespace {

// An upgrade's record at its next level; a house takes one of that level's looks at random.
void RaiseLevel(CityObjData& data) {
  data.Level += 1;
  if (data.BId != kHouse) return;
  const auto* row = dynamic_cast<const ConfigLib::HouseLevelData*>(
      ConfigLib::ConfigLibInterface::Instance().GetTableBuildingLevelData(kHouse, data.Level));
  const int32_t models = row ? std::max(1, row->ModelNum) : 1;
  data.Var = std::to_string(RandomUtil::Next(0, models));  // 0 .. models - 1
}

}  // namespace

void BuildingHandlerManager::FinishConstructionRecord(CityObjData& data) {
  data.CurState = eBuildingState::ReadyToNormal;
  if (data.Level >= 1) {
    RaiseLevel(data);
  } else {
    data.Level = 1;
  }
}

BuildingHandler* BuildingHandlerManager::FinishEstablishOrUpgrade(BuildingHandler& handler, bool instantly) {
  if (m_SelectedBuilding.Get() == &handler) SetSelectedBuilding(nullptr);
  BuildingHandler* finished = &handler;
  if (handler.Level() >= 1) {
    std::shared_ptr<CityObjData> data = handler.DataPtr();
    // Leaving Building ends the completion reminder; the record then holds the state the new object takes.
    handler.SetBuildingState(eBuildingState::ReadyToNormal);
    RaiseLevel(*data);
    RemoveHandlerFromDic(handler);
    handler.DelUpgradePrgUI();
    SovoAILibOstraAgent::DeleteAI(&handler.Object());
    finished = CreateBuildingByData(data, true);
  } else {
    handler.SetLevel(1);
  }
  if (finished) finished->FinishBuilding(instantly);
  // The record's level has risen: the economy counts it from now on, as the server does from the end of the
  // construction. Left to the unveiling, a relaunch or a return from a battle (which compute the city as they
  // build it) would move to the new level at a moment the server cannot know. The statistics wait for the
  // unveiling, which shows how they changed.
  RefreshAllBuff(false);
  CityObjManager::Instance().SaveMyEditCity();
  return finished;
}

void BuildingHandlerManager::ShowLevelUpAni() {
  if (!m_FocusBuilding) return;
  if (auto* notice = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_BuildingLevelUpUI>(true)) {
    notice->InitInfo(*m_FocusBuilding);
    notice->ShowScreen();
  }
}

void BuildingHandlerManager::GoToNormal(BuildingHandler& handler) {
  m_FocusBuilding = &handler;
  handler.GoToNormal();
  NetworkGame::RequestFinishBuilding(handler.UId(), base::ParseNumber<int32_t>(handler.Var()).value_or(0));
  if (handler.Level() == 1) {
    NetworkGame::RequestMissionSetConds(kMissionBuilt, handler.BId(), "0");
  } else {
    NetworkGame::RequestMissionSetConds(kMissionUpgraded, handler.BId(), std::to_string(handler.Level()));
  }
  if (handler.BId() == kConstructionCompanyId) {
    CityStatsManager* stats = CityStatsManager::getInst();
    stats->SetConstructionMax(stats->ConstructionMax() + 1);
    stats->SetConstructionIdle(stats->ConstructionIdle() + 1);
  } else {
    AchievementManager::Instance()->UpdateAchievement(eAchId::UpgradeBuilding, handler.BId(),
                                                      handler.Level());
  }
  PlayCitySound(handler, SoundDefine::citybuild_construction_complete);
  TutorialManager::Instance()->TriggerFinish(eTutorialFinishCond::UnVeilEnd, handler.BId());
}

void BuildingHandlerManager::CollectRes(BuildingHandler* handler) {
  if (!handler || TutorialRunning()) return;
  if (auto* collector = dynamic_cast<IResCollector*>(handler)) collector->CollectRes();
}

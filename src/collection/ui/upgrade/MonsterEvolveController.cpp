/*
 * Shows what one more star gives a monster, offers a button for each way to pay, and carries the
 * evolution out. SetMonsterInfo builds the stat rows and clones one slot per option; a tap goes
 * through OnClickItemEvolve and a yes or no question to ConfirmEvolve. That step raises the star,
 * pays every record, sends the command, hides this screen and opens the effect screen without
 * waiting for the answer. The chosen slot is held in m_PendingData between question and
 * confirmation, and refilling the screen destroys the slots, so whatever is needed from one must
 * be read before that.
 */
#include "collection/ui/upgrade/MonsterEvolveController.h"

#include <nlohmann/json.hpp>

#include "app/AnalyticsManager.h"
#include "base/Format.h"
#include "collection/model/CardManager.h"
#include "collection/model/MonAttributes.h"
#include "collection/model/MonsterDetailManager.h"
#include "collection/model/MonsterInfo.h"
#include "collection/model/MonsterValueType.h"
#include "collection/model/RequirementText.h"
#include "collection/model/TorvInventory.h"
#include "collection/ui/requirements/ConsumableReqsController.h"
#include "collection/ui/upgrade/EvolutionEffectUI.h"
#include "collection/ui/upgrade/RankPreview.h"
#include "collection/ui/upgrade/UpgradeScreenParts.h"
#include "collection/ui/upgrade/UpgradeStatRowsController.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/MonsterTables.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/ClientUtils.h"
#include "foundation/DebugUtils.h"
#include "foundation/UIUtility.h"
#include "net/facade/NetworkGame.h"
#include "shop/currency/CurrencyManager.h"
#include "shop/rewards/AchievementManager.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/UIText.h"
#include "ui/boxes/Dialogs.h"
#include "ui/boxes/MsgBox.h"
#include "ui/widgets/Counters.h"

TORV_COMPONENT(MonsterAwakeBtnSlot);
TORV_COMPONENT(MonsterEvolveController);
TORV_COMPONENT(MonsterEvolveUI);
TORV_SCREEN(MonsterEvolveUI, "MonsterManagement/EvolutionUI");

using upgradescreen::Reveal;
using upgradescreen::Toast;
using upgradescreen::Words;

namespace {
using upgradescreen::kConfirmFade;
using upgradescreen::kFaithId;
using upgradescreen::kGreen;
using upgradescreen::kRed;
constexpr int32_t kMaxStars = MonsterInfo::MaxStar;
constexpr int kSpriteConsumable = 25;
constexpr int32_t kMissionMonsterStars = 203;

// A number of a requirement record, written as text or as a number; -1 when absent or not a number.
int32_t NumberOf(const base::Json& record, const char* key) {
  return RequirementText::RecordNumber(record, key).value_or(-1);
}
// Asks the inventory each time, so the result follows purchases and payments made since the slot
// was filled.
int32_t Held(int32_t id) {
  return TorvInventory::instance().GetConsumableCount(id);
}
}  // namespace

// --- one option
// ------------------------------------------------------------------------------------------------

void MonsterAwakeBtnSlot::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_Icon", m_Icon).Add("m_Count", m_Count).Add("m_StarCount", m_StarCount);
  fields.Add("m_StorageCount", m_StorageCount).Add("m_Bg", m_Bg).Add("disableColor", disableColor);
}

// The first record gives the picture, the star count and the held and needed figures. Later
// records are not drawn, but they are kept in m_Records for the check and the payment.
void MonsterAwakeBtnSlot::RefreshSlot(const std::string& strContainerName, const base::Json& dataContainer,
                                      bool bCanEvo) {
  // Both arms of the choice below are existing objects, so first refers to one of them without a
  // copy, and empty has to live as long as it does. An empty list or a value that is no array
  // yields -1 for both numbers and ends as a config error.
  const base::Json empty = base::Json::object();
  const base::Json& first =
      dataContainer.is_array() && !dataContainer.empty() ? dataContainer.front() : empty;
  const int32_t id = NumberOf(first, "id");
  const int32_t count = NumberOf(first, "num");
  if (count == -1 || id == -1) {
    DebugUtils::Error("Config error " + strContainerName);
    return;
  }
  ConsumablesData = ConfigLib::ConfigLibInterface::Instance().GetTableConsumablesData(id);
  if (!ConsumablesData) {
    DebugUtils::Error("Could not find item data of ID " + std::to_string(id));
    return;
  }
  m_Records.clear();
  // The first record is stored again here, so m_Records is the complete price. A record with a
  // missing or unreadable number reads as -1 and is dropped, while a count of 0 is kept.
  for (const base::Json& record : dataContainer) {
    const int32_t recordId = NumberOf(record, "id");
    const int32_t recordCount = NumberOf(record, "num");
    if (recordId >= 0 && recordCount >= 0) m_Records.emplace_back(recordId, recordCount);
  }
  if (m_Icon)
    m_Icon->SetSprite(UIUtility::Sprite(ConsumablesData->m_IconSubpath + "_button", kSpriteConsumable));
  ShowText(m_StarCount.Get(), std::to_string(ConsumablesData->m_Star));
  // A snapshot for display and analytics; CheckIsEnoughItem asks the inventory again for the
  // stored records.
  m_StorageCountValue = Held(id);
  needValue = count;
  m_configID = strContainerName;
  // Grey means that the first item is short or the level is too low. Holding 3 of 5 is grey;
  // holding 5 of 5 is white if bCanEvo is true and grey if it is not. Only the colour changes: the
  // button still takes taps, and OnClickItemEvolve explains the refusal.
  if (m_Bg)
    m_Bg->SetColor(m_StorageCountValue < needValue || !bCanEvo ? disableColor : engine::Color::White());
  ShowText(m_Count.Get(), ClientUtils::GetStandardDualValueStringWithColor(m_StorageCountValue, needValue));
}

// One short record is enough to refuse. For an option of 5 items and 100 faith, holding 5 and 99
// gives false, although the slot shows its first item as sufficient.
bool MonsterAwakeBtnSlot::CheckIsEnoughItem() const {
  if (m_Records.empty()) return m_StorageCountValue >= needValue;
  for (const auto& [id, count] : m_Records)
    if (Held(id) < count) return false;
  return true;
}

// Takes the whole needValue or nothing, and only of the first item. ConfirmEvolve pays through
// AllRecords instead, so using both for one evolution would charge that item twice.
void MonsterAwakeBtnSlot::RemoveCards() {
  if (!ConsumablesData) return;
  CardManager& cards = CardManager::Instance();
  if (cards.GetConsumableCardNum(ConsumablesData->m_Id) >= needValue)
    cards.RemoveCards(ConsumablesData->m_Id, needValue);
}

// --- the screen
// ------------------------------------------------------------------------------------------------

void MonsterEvolveController::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_GeneCardReqsController", m_GeneCardReqsController)
      .Add("m_UpgradeStatRows", m_UpgradeStatRows);
  fields.Add("m_UpgradePreviewUI", m_UpgradePreviewUI).Add("m_NetworkSpinner", m_NetworkSpinner);
  fields.Add("m_UpgradeResponseUI", m_UpgradeResponseUI).Add("m_StatsUI", m_StatsUI);
  fields.Add("m_StarQualityController", m_StarQualityController).Add("m_ConfirmBtn", m_ConfirmBtn);
  fields.Add("m_TextTips", m_TextTips)
      .Add("m_EvoBtnRoot", m_EvoBtnRoot)
      .Add("m_EvoBtnTemplate", m_EvoBtnTemplate);
  fields.Add("m_BtnClose", m_BtnClose).Add("m_EvolutionEffect", m_EvolutionEffect);
  fields.Add("m_MonsterEvolvePanel", m_MonsterEvolvePanel).Add("m_CanvasGroup", m_CanvasGroup);
  // These handlers are offered by name, while the option buttons get theirs in SetMonsterInfo,
  // since they are made at run time.
  fields.Action("OnCloseBtnClicked", this, &MonsterEvolveController::OnCloseBtnClicked);
  fields.Action("ShowConfirmBtn", this, &MonsterEvolveController::ShowConfirmBtn);
  fields.Action("CloseCommonSuccessfulUI", this, &MonsterEvolveController::CloseCommonSuccessfulUI);
}

// The template is only a pattern to clone, so it is hidden here; each clone is switched on when it
// is made.
void MonsterEvolveController::OnCreate() {
  if (m_EvoBtnTemplate) m_EvoBtnTemplate->SetActive(false);
  NetworkGame::OnResponseEvolveMonster.Add(this, &MonsterEvolveController::OnEvolveMonster);
}

// The event is static and outlives the screen, so the listener has to go before this component
// does.
void MonsterEvolveController::OnDestroy() {
  NetworkGame::OnResponseEvolveMonster.RemoveAll(this);
}

// For whole stars this is the same test as the one for full in SetMonsterInfo: true at kMaxStars
// and above.
bool MonsterEvolveController::CheckMaxStar(const MonsterInfo& RegisteredMonInfo) {
  return RegisteredMonInfo.Stars() > kMaxStars - 1;
}

// The requirement stands in the row of the star to be reached: a monster with 3 stars reads the
// row for 4. With no such row the result is 0, which a level check then passes, so the top star
// has to be caught separately.
int32_t MonsterEvolveController::NeedLevel() const {
  if (!m_RegisteredMonInfo) return 0;
  const ConfigLib::MonEvoData* next = ConfigLib::ConfigLibInterface::Instance().GetMonEvoData(
      m_RegisteredMonInfo->Id, m_RegisteredMonInfo->Stars() + 1);
  return next ? next->NeedLv : 0;
}

// Rebuilds the whole screen for the monster, and is used on opening as well as after an evolution.
// It destroys the existing option slots, so a caller must not use a plain slot pointer after this
// call.
void MonsterEvolveController::SetMonsterInfo(std::shared_ptr<MonsterInfo> monInfo, bool isOpen) {
  if (!monInfo) return;
  // The parameter is empty after the move, so everything below reads the member.
  m_RegisteredMonInfo = std::move(monInfo);
  const MonsterInfo& monster = *m_RegisteredMonInfo;
  // The coming star is worked out on a separate record, while the monster itself is only read
  // here; its own star rises in ConfirmEvolve.
  const std::shared_ptr<MonsterInfo> preview = MonsterWithStars(monster, monster.Stars() + 1);

  if (m_StarQualityController) m_StarQualityController->SetStarCount(monster.Stars());
  if (m_UpgradeStatRows) {
    m_UpgradeStatRows->ClearRows();
    // The detail screen's stat rows, now and at the next star, in the same order.
    const MonsterDetailManager& details = *MonsterDetailManager::getInst();
    const std::vector<MonsterDetailAttrubuteData> now = details.GetMonsterDetailAttrubuteDatas(monster);
    const std::vector<MonsterDetailAttrubuteData> next = details.GetMonsterDetailAttrubuteDatas(*preview);
    // Rows are paired by position, and the loop stops at the shorter list, so a stat found in only
    // one of them at the end gets no row.
    for (size_t i = 0; i < now.size() && i < next.size(); ++i) {
      m_UpgradeStatRows->AddRow(
          std::string(base::EnumName(now[i].m_valueType)), static_cast<float>(now[i].m_baseValue),
          static_cast<float>(next[i].m_baseValue), 0, UpgradeStatRowsController::UPGRADE_TYPE::EVOLUTION,
          now[i].m_isPre, now[i].m_isPre);
    }
  }
  if (m_GeneCardReqsController) m_GeneCardReqsController->ClearReqs();
  if (m_EvoBtnRoot) {
    // The children are copied into a list of their own first, so that destroying them cannot
    // disturb the sequence being walked.
    std::vector<engine::SceneObject*> old(m_EvoBtnRoot->Children().begin(), m_EvoBtnRoot->Children().end());
    for (engine::SceneObject* child : old)
      engine::Destroy(*child);
  }

  // At the top star no buttons are made and the tip is hidden.
  const bool full = monster.Stars() >= kMaxStars;
  const int32_t needLevel = NeedLevel();
  const bool canEvolve = monster.Level() >= needLevel;
  if (!full && m_EvoBtnRoot && m_EvoBtnTemplate) {
    if (std::optional<MonAttributes::EvolveRequirements> options =
            monster.Attributes().GetEvolveRequirements()) {
      for (const auto& [name, records] : *options) {
        engine::SceneObject* made = ClientUtils::AddChild(m_EvoBtnRoot.Get(), m_EvoBtnTemplate.Get());
        if (!made) continue;
        made->SetActive(true);
        made->SetLocalScale(engine::Vec3::One());
        // Keeps the clone's x and y and flattens its depth to 0.
        engine::Vec3 at = made->LocalPosition();
        made->SetLocalPosition({at.x, at.y, 0});
        auto* slot = made->GetComponent<MonsterAwakeBtnSlot>();
        if (!slot) continue;
        slot->RefreshSlot(name, records, canEvolve);
        // The handler keeps a Ref, not the bare pointer, because a refill destroys the slots. If
        // the slot is gone, Get gives null and OnClickItemEvolve returns at once.
        engine::Ref<MonsterAwakeBtnSlot> pressed(slot);
        if (auto* button = made->GetComponent<engine::Button>())
          button->OnClick.Add(this, [this, pressed] { OnClickItemEvolve(pressed.Get()); });
      }
    }
  }
  // The tip doubles as the level notice: green with the heading for the options when the level is
  // reached, red with the needed level when it is not.
  if (m_TextTips) {
    m_TextTips->Object().SetActive(!full);
    ShowText(m_TextTips.Get(), canEvolve ? Words("Monster_Label_EvolveOptions")
                                         : base::Format(Words("Monster_Label_LevelRequest"), needLevel));
    m_TextTips->SetColor(canEvolve ? kGreen : kRed);
  }
  // Opening shows the preview and the stats and brings back the close button. The refill from
  // ConfirmEvolve only hides the preview, since the screen itself is hidden straight after.
  if (isOpen) {
    Reveal(m_NetworkSpinner.Get(), false);
    Reveal(m_UpgradeResponseUI.Get(), false);
    Reveal(m_UpgradePreviewUI.Get(), true);
    Reveal(m_StatsUI.Get(), true);
    SetCloseBtnVisible(true);
  } else {
    Reveal(m_UpgradePreviewUI.Get(), false);
  }
}

// The level is tested before the items, so a monster short of both gets the level message. Both
// are tested at the tap because the colours were set when the screen was filled and may be out of
// date.
void MonsterEvolveController::OnClickItemEvolve(MonsterAwakeBtnSlot* slot) {
  if (!slot || !m_RegisteredMonInfo) return;
  const int32_t needLevel = NeedLevel();
  if (m_RegisteredMonInfo->Level() < needLevel) {
    Toast(base::Format(Words("Monster_Label_LevelRequest"), needLevel));
    return;
  }
  // Every record of the option, as the player holds it now: an evolution also asks for faith.
  if (!slot->CheckIsEnoughItem()) {
    Toast(Words("Monster_Warning_GetGC"));
    return;
  }
  // Remembers the choice while the question is open. Should the slot be destroyed meanwhile, the
  // Ref reads as null and ConfirmEvolve does nothing.
  m_PendingData = slot;
  engine::Ref<MonsterEvolveController> self(this);
  MsgBox::Instance().OpenMsgBox(
      eMsgStyle::YesNo, Words("Monster_Title_Evolution"),
      base::Format(Words("General_ConfirmationMSG_Evolve"), m_RegisteredMonInfo->Stars() + 1),
      [self] {
        if (self) self->ConfirmEvolve();
      },
      {});
}

// Reached only through a yes to the question; the level and item checks were made before it was
// asked and are not repeated here.
void MonsterEvolveController::ConfirmEvolve() {
  MonsterAwakeBtnSlot* option = m_PendingData.Get();
  if (!option || !m_RegisteredMonInfo) return;
  std::shared_ptr<MonsterInfo> monster = m_RegisteredMonInfo;
  Reveal(m_UpgradeResponseUI.Get(), false);
  Reveal(m_NetworkSpinner.Get(), true);
  Reveal(m_UpgradePreviewUI.Get(), true);
  // Raised first, so everything below sees the new star: going from 3 to 4, the analytics event,
  // the mission condition and the effect screen all get 4.
  monster->SetStars(monster->Stars() + 1);
  const int32_t consumableId = option->ConsumablesData ? option->ConsumablesData->m_Id : 0;
  // The storage value sent is the count from when the slot was filled, so it does not include the
  // payment below.
  AnalyticsManager::Instance().SetEvent(AnalyticsManager::MonsterEvolve, "Monster_ID", monster->Id,
                                        "New_Star", monster->Stars(), "ConsumableId", consumableId,
                                        "ConfigId", option->m_configID, "StorageValue",
                                        option->m_StorageCountValue, "NeedValue", option->needValue);
  // Every record of the option is paid now, the faith too: the totals the client holds when the command goes
  // out are what the server holds once it has run it.
  CardManager& cards = CardManager::Instance();
  CurrencyManager& currencies = *CurrencyManager::Instance();
  // Faith is a currency, not a card, so it is set to the remaining total: 500 held and 200 asked
  // leaves 500 - 200 = 300. Every other record is taken from the cards.
  for (const auto& [id, count] : option->AllRecords()) {
    if (id == kFaithId)
      currencies.SetFaith(currencies.Faith() - count);
    else
      cards.RemoveCards(id, count);
  }
  // This is the last use of option. The refill below destroys the slot it points to, so the
  // command has to be sent before it.
  NetworkGame::RequestEvolveMonster(monster->Id, option->m_configID);
  NetworkGame::RequestMissionSetConds(kMissionMonsterStars, 0, std::to_string(monster->Stars()));
  // Refills the screen for the following star while there is one. A monster that has just reached
  // kMaxStars skips this.
  if (monster->Stars() <= kMaxStars - 1) SetMonsterInfo(monster, false);
  // Hiding keeps this screen, as its close action is Disable, so the controller is still there to
  // receive the answer. It is hidden before the effect screen is made.
  if (auto* screen = MenuManagerTorv::Instance()->FindMenu<MonsterEvolveUI>()) screen->HideScreen();
  if (auto* effect = MenuManagerTorv::Instance()->CreateMenu<EvolutionEffectUI>(true))
    effect->RefreshUI(monster);
}

void MonsterEvolveController::OnEvolveMonster(bool success, const std::string& msg) {
  (void)msg;
  // The option was paid when it was sent; the answer only counts the star.
  if (!success || !m_RegisteredMonInfo) return;
  // The star was already raised in ConfirmEvolve, so Stars() is the new count and nothing is added
  // here.
  AchievementManager::Instance()->UpdateAchievement(eAchId::MonsterEvo, m_RegisteredMonInfo->Stars());
}

void MonsterEvolveController::Request_EvolveMonster() {
  if (!m_RegisteredMonInfo) return;
  Reveal(m_UpgradePreviewUI.Get(), false);
  Reveal(m_UpgradeResponseUI.Get(), false);
  Reveal(m_StatsUI.Get(), false);
  Reveal(m_NetworkSpinner.Get(), true);
  m_RegisteredMonInfo->SetStars(m_RegisteredMonInfo->Stars() + 1);
}

// Goes through the menu manager to the screen that hosts this controller, and does nothing if that
// screen is not found.
void MonsterEvolveController::OnCloseBtnClicked() {
  if (auto* screen = MenuManagerTorv::Instance()->FindMenu<MonsterEvolveUI>()) screen->HideScreen();
}

void MonsterEvolveController::SetCloseBtnVisible(bool bVisible) {
  if (m_BtnClose) m_BtnClose->SetActive(bVisible);
}

void MonsterEvolveController::ShowConfirmBtn() {
  if (m_CanvasGroup) engine::FadeTo(*m_CanvasGroup, 1, kConfirmFade);
}

// Switches off the m_EvolutionEffect object of this screen; the separate EvolutionEffectUI screen
// is not touched.
void MonsterEvolveController::CloseCommonSuccessfulUI() {
  if (m_EvolutionEffect) m_EvolutionEffect->SetActive(false);
}

void MonsterEvolveUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_EvolvePanel", m_EvolvePanel).Add("m_EvolveController", m_EvolveController);
}

bool MonsterEvolveUI::HandleDeviceBack() {
  return upgradescreen::FamilyBack(*this);
}

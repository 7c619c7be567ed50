/*
 * Shows one slot of a gem factory and handles its collect and finish buttons. The view keeps just
 * the building uid and looks the record up in GemFactoryManager each time, so it follows a
 * replaced record. While bound it redraws every frame from the state stored in that record. Both
 * buttons change the shared record straight away, without waiting for a reply, and then redraw.
 */
#include "city/buildings/GemFactorySlotCtrl.h"

#include "app/AnalyticsManager.h"
#include "app/archives/SovoAssetBundleType.h"
#include "base/Format.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/buildings/ResFlyIcon.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/MonsterTables.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/GameTime.h"
#include "foundation/UIUtility.h"
#include "net/facade/NetworkGame.h"
#include "shop/currency/CurrencyManager.h"
#include "ui/UI_Event.h"
#include "ui/boxes/MsgBox.h"

TORV_COMPONENT(GemFactorySlotCtrl);

namespace {

// RefreshSlotState runs every frame, so SetActive is called only when the visibility really
// changes.
void SetShown(engine::SceneObject* object, bool shown) {
  if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}
template <class T>
void SetShown(const engine::Ref<T>& part, bool shown) {
  if (part) SetShown(&part->Object(), shown);
}

const std::string& Text(std::string_view key) {
  return TextManager::GetInstance().GetText(key);
}

}  // namespace

void GemFactorySlotCtrl::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("Idx", Idx).Add("ImgIcon", ImgIcon).Add("LockMask", LockMask).Add("SldTimeLeft", SldTimeLeft);
  fields.Add("TxtTimeLeft", TxtTimeLeft)
      .Add("BtnCollect", BtnCollect)
      .Add("BtnFinishIntantly", BtnFinishIntantly);
}

// Either button may be missing from the scene object; its handler is then left out.
void GemFactorySlotCtrl::OnCreate() {
  if (BtnCollect)
    UI_Event::Get(BtnCollect.Get(), false)->onClick.Add(this, [this](engine::PointerEventData&, UI_Event&) {
      OnClickCollect();
    });
  if (BtnFinishIntantly)
    UI_Event::Get(BtnFinishIntantly.Get(), false)
        ->onClick.Add(this, [this](engine::PointerEventData&, UI_Event&) { OnClickFinishInstantly(); });
}

void GemFactorySlotCtrl::OnFrame() {
  if (m_Bound) RefreshSlotState();
}

// Null unbinds the view, which then draws as locked and stops refreshing each frame.
void GemFactorySlotCtrl::Init(const GemFactoryData* data) {
  m_Bound = data != nullptr;
  m_BUId = data ? data->BUId : 0;
  RefreshSlotState();
}

// Fetch this again for each use rather than storing it: the pointer is valid only as long as the
// manager keeps the record.
GemFactoryData* GemFactorySlotCtrl::Data() const {
  return m_Bound ? GemFactoryManager::Instance()->GetGemFactoryData(m_BUId) : nullptr;
}

eGemSlotState GemFactorySlotCtrl::State() const {
  const GemFactoryData* data = Data();
  // A missing record, states not filled yet or an Idx out of range all read as Locked, so neither
  // button does anything.
  if (!data || Idx < 0 || Idx >= int(data->SlotState.size())) return eGemSlotState::Locked;
  return data->SlotState[Idx];
}

int32_t GemFactorySlotCtrl::GetCraftLeftTime() const {
  const GemFactoryData* data = Data();
  if (!data || Idx < 0 || Idx >= GemFactoryManager::SLOT_NUM) return 0;
  // The start time is read as 32 bits, as the clock it is compared with.
  return static_cast<int32_t>(data->StartTime->at(Idx)) + data->TotalTime.at(Idx) -
         static_cast<int32_t>(GameTime::GetSecTime());
}

void GemFactorySlotCtrl::RefreshSlotState() {
  const eGemSlotState state = State();
  // An empty slot is neither locked nor holding a gem, so all the parts below are hidden for it.
  const bool holdsGem = state == eGemSlotState::Crafting || state == eGemSlotState::Finished;
  SetShown(LockMask.Get(), state == eGemSlotState::Locked);
  SetShown(ImgIcon, holdsGem);
  SetShown(SldTimeLeft, state == eGemSlotState::Crafting);
  SetShown(TxtTimeLeft, state == eGemSlotState::Crafting);
  SetShown(BtnFinishIntantly, state == eGemSlotState::Crafting);
  SetShown(BtnCollect, state == eGemSlotState::Finished);
  const GemFactoryData* data = Data();
  // Past this point Idx is a valid index, because State gives Crafting or Finished only for one
  // inside the record's list.
  if (!holdsGem || !data) return;
  const int32_t gemId = data->Slots->at(Idx);
  if (ImgIcon) {
    const ConfigLib::TableConsumablesData* row =
        ConfigLib::ConfigLibInterface::Instance().GetTableConsumablesData(gemId);
    // A gem without a consumables row clears the sprite, so the previous gem's icon does not
    // linger.
    ImgIcon->SetSprite(row ? UIUtility::Sprite(row->m_IconSubpath, int(SovoAssetBundleType::SpriteConsumable))
                           : nullptr);
  }
  if (state != eGemSlotState::Crafting) return;
  const int32_t left = GetCraftLeftTime();
  if (TxtTimeLeft) TxtTimeLeft->SetText(GameTime::SecondToString(left));
  const int32_t total = data->TotalTime.at(Idx);
  // The bar fills as time passes: 15 of 60 seconds left gives 0.75. A total of 0 shows it full
  // instead of dividing by zero.
  if (SldTimeLeft) SldTimeLeft->SetValue(total > 0 ? 1.0f - float(left) / float(total) : 1.0f, false);
}

void GemFactorySlotCtrl::OnClickCollect() {
  GemFactoryData* data = Data();
  // The state is checked again on the tap; after a collect the slot is Empty, so a second tap
  // sends nothing.
  if (!data || State() != eGemSlotState::Finished) return;
  // The id has to be read before the slot is zeroed below, as the flying icon still needs it.
  const int32_t gemId = data->Slots->at(Idx);
  // The command counts slots from 1, so Idx 0 is sent as 1.
  NetworkGame::RequestCollectGem(data->BUId, Idx + 1);
  BuildingHandler* factory = BuildingHandlerManager::instance().GetHandler(data->BUId);
  const engine::Vec3 from = factory ? factory->MyTransform().Position() : engine::Vec3{0, 0, 0};
  ResFlyIcon::Launch(from, gemId, 1, false);
  data->Slots->at(Idx) = 0;
  data->SlotState.at(Idx) = eGemSlotState::Empty;
  RefreshSlotState();
}

void GemFactorySlotCtrl::OnClickFinishInstantly() {
  if (State() != eGemSlotState::Crafting) return;
  // This price is only the quote for the box; DoFinishInstantly works it out again when the player
  // agrees.
  const int32_t price = CurrencyManager::TimeToDiamond(GetCraftLeftTime());
  MsgBox::Instance().OpenMsgBox(eMsgStyle::YesNo, Text("BuildUI_Label_InstantlyFinish"),
                                base::Format(Text("BuildUI_MSG_InstantlyFinish"), price),
                                [slot = engine::Ref<GemFactorySlotCtrl>(this)] {
                                  if (slot) slot->DoFinishInstantly();
                                },
                                {});
}

void GemFactorySlotCtrl::DoFinishInstantly() {
  GemFactoryData* data = Data();
  // It may have finished by itself while the box was open.
  if (!data || State() != eGemSlotState::Crafting) return;
  // Time went on while the box was open, so the price is taken from the seconds left now and may
  // differ from the one quoted.
  const int32_t price = CurrencyManager::TimeToDiamond(GetCraftLeftTime());
  CurrencyManager& totals = *CurrencyManager::Instance();
  if (totals.Diamonds() < price) {
    // Nothing changes and nothing is sent: the server would refuse the finish.
    MsgBox::Instance().OpenPopupMsg(Text("GemCrafting_Warning_NoDiamonds"));
    return;
  }
  // The diamonds are taken off the local total right away. At a price of 0 the total stays the
  // same and no request or analytics entry goes out, but the slot is still finished below.
  totals.SetDiamonds(totals.Diamonds() - price);
  if (price > 0) {
    NetworkGame::RequestFinishGemInstantly(data->BUId, Idx + 1);
    AnalyticsManager::Instance().Diamond_Cost(price, "Gem_Instantly_Finish",
                                              "Gem_ID : " + std::to_string(data->BUId));
  }
  // The start time moves back too, so that a refresh from the clock keeps the slot finished.
  data->StartTime->at(Idx) = GameTime::GetSecTime() - data->TotalTime.at(Idx);
  // At 1045 with a total of 60 the start becomes 985, so CraftingDone already holds and
  // UpdateGemData will also give Finished.
  data->SlotState.at(Idx) = eGemSlotState::Finished;
  RefreshSlotState();
}

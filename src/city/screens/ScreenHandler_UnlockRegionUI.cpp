/*
 * Compares the player's gold and population with one requirement row and, when the player
 * confirms, pays and asks the server for the region. InitInfo has to run first: it stores the
 * region, the price and whether a row was found, and the confirm tap works from those values. The
 * player's own totals are read from the managers at each check, so a tap is judged by the current
 * amounts and not by those on the screen. The rest serves the unlock list: an item looks up its
 * sprite when built, a cell draws or blanks it, and the grid prepares its cell template.
 */
#include "city/screens/ScreenHandler_UnlockRegionUI.h"

#include <nlohmann/json.hpp>

#include "app/archives/SovoAssetBundleType.h"
#include "app/caches/AssetCaches.h"
#include "app/sound/SovoSound.h"
#include "base/Format.h"
#include "base/Json.h"
#include "base/Parse.h"
#include "city/CityCells.h"
#include "city/scene/CityStatsManager.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/Color.h"
#include "engine/scene/Scene.h"
#include "engine/templates/Fields.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/DebugUtils.h"
#include "foundation/UIUtility.h"
#include "net/facade/NetworkGame.h"
#include "shop/currency/CurrencyManager.h"
#include "ui/MenuManager.h"
#include "ui/UIText.h"
#include "ui/boxes/MsgBox.h"

TORV_COMPONENT(ScreenHandler_UnlockRegionUI);
TORV_COMPONENT(ScrollviewContentItem_Unlock);
TORV_COMPONENT(ScrollviewContent_UnlockGrid);
TORV_SCREEN(ScreenHandler_UnlockRegionUI, "UnlockAreaUI");

namespace {

constexpr engine::Color kShort{1, 0, 0, 1};
constexpr engine::Color kEnough{1, 0.92f, 0.016f, 1};

int32_t Gold() {
  return CurrencyManager::Instance()->Gold();
}
int32_t Population() {
  return CityStatsManager::getInst()->Population();
}

void ShowAmount(const engine::Ref<engine::Label>& label, int32_t amount) {
  ShowText(label.Get(), base::Format("{0}", amount));
}
// An amount equal to the need counts as enough, in step with MeetRequirement: with 500 needed, 499
// is drawn in kShort and 500 in kEnough.
void ShowHave(const engine::Ref<engine::Label>& label, int32_t have, int32_t need) {
  ShowAmount(label, have);
  if (label) label->SetColor(have < need ? kShort : kEnough);
}

}  // namespace

void ScreenHandler_UnlockRegionUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("BtnClose", BtnClose).Add("TxtGoldRequired", TxtGoldRequired).Add("TxtGoldCur", TxtGoldCur);
  fields.Add("TxtPopRequired", TxtPopRequired).Add("TxtPopCur", TxtPopCur).Add("BtnConfirm", BtnConfirm);
  fields.Add("BtnCancel", BtnCancel).Add("m_RegionIdx", m_RegionIdx).Add("m_ReqGold", m_ReqGold);
  fields.Add("m_ReqPop", m_ReqPop);
  fields.Action("ClickConfirmButton", this, &ScreenHandler_UnlockRegionUI::ClickConfirmButton);
  fields.Action("ClickCloseButton", this, &ScreenHandler_UnlockRegionUI::ClickCloseButton);
}

// An empty string costs nothing and is not logged; other text from which RegionGold gets no amount
// is logged and then also counts as 0.
int32_t ScreenHandler_UnlockRegionUI::GoldOf(const std::string& items) {
  std::optional<int32_t> gold = citycells::RegionGold(items);
  if (!gold && !items.empty()) DebugUtils::Error("A region's requirement items are no list: " + items);
  return gold.value_or(0);
}

// The two indexes are independent: `unlockIndex` picks the price and `regionIdx` the land. With
// three regions open the row is 2, whichever region is being bought.
void ScreenHandler_UnlockRegionUI::InitInfo(int regionIdx, int unlockIndex) {
  m_RegionIdx = regionIdx;
  const ConfigLib::RegionData* row = nullptr;
  // A failed lookup arrives as an exception; catching it leaves `row` null, so the labels are
  // still filled instead of keeping an earlier region's numbers.
  try {
    row = &ConfigLib::ConfigLibInterface::Instance().GetRegionData(unlockIndex);
  } catch (const std::exception& error) {
    DebugUtils::Error(std::string("No land can be opened now: ") + error.what());
  }
  // Zero requirements would pass MeetRequirement, so a missing row needs this flag of its own;
  // without it a failed lookup would make the land free.
  m_HasRequirement = row != nullptr;
  // Without a row there is nothing to pay for: the land is shown out of reach and cannot be bought.
  m_ReqPop = row ? row->Population : 0;
  m_ReqGold = row ? GoldOf(row->Items) : 0;
  ShowAmount(TxtGoldRequired, m_ReqGold);
  ShowHave(TxtGoldCur, Gold(), m_ReqGold);
  ShowAmount(TxtPopRequired, m_ReqPop);
  ShowHave(TxtPopCur, Population(), m_ReqPop);
  // The grey is only a look: the button still takes taps, and ClickConfirmButton then says what is
  // short. Restoring matters because an earlier call may have left the button grey.
  if (BtnConfirm) {
    auto* image = BtnConfirm->Object().GetComponent<engine::UIImage>();
    if (m_HasRequirement && MeetRequirement() == kMet) {
      UIUtility::RestoreColor(image);
    } else {
      UIUtility::ChangeToGrey(image);
    }
  }
}

// Gold is tested first, so a player short of both hears only about gold. For 500 gold and 40
// people, 300 and 20 give kGoldShort; 500 and 20 give kPopulationShort.
int ScreenHandler_UnlockRegionUI::MeetRequirement() const {
  if (Gold() < m_ReqGold) return kGoldShort;
  if (Population() < m_ReqPop) return kPopulationShort;
  return kMet;
}

void ScreenHandler_UnlockRegionUI::ClickConfirmButton() {
  if (!m_HasRequirement) return;
  const TextManager& texts = TextManager::GetInstance();
  switch (MeetRequirement()) {
    case kMet: {
      CurrencyManager* currencies = CurrencyManager::Instance();
      // The price comes off the local total before any reply: 1200 gold with a price of 500 shows
      // 700.
      currencies->SetGold(currencies->Gold() - m_ReqGold);
      SovoSound& sound = SovoSound::Instance();
      sound.PlaySound(SoundDefine::citybuild_construction_area_open, sound.LoadCityAudioSource(),
                      SovoSound::SoundType::City, 0);
      NetworkGame::RequestUnlockRegion(m_RegionIdx);
      MenuManagerTorv::Instance()->CloseMenu<ScreenHandler_UnlockRegionUI>(0);
      break;
    }
    case kGoldShort:
      MsgBox::Instance().OpenPopupMsg(texts.GetText("Warning_GoldDeficit"));
      break;
    // Only kPopulationShort can arrive here, the one answer of MeetRequirement without its own
    // case.
    default:
      MsgBox::Instance().OpenPopupMsg(texts.GetText("Warning_PopulationDeficient"));
      break;
  }
}

void ScreenHandler_UnlockRegionUI::ClickCloseButton() {
  MenuManagerTorv::Instance()->CloseMenu<ScreenHandler_UnlockRegionUI>(0);
}

// --- the unlock list
// ------------------------------------------------------------------------------------------

UnlockItem::UnlockItem(const std::string& iconName, std::string text)
    : m_Icon(SpriteCache::GetSprite(iconName, SovoAssetBundleType::SpriteBuilding)),
      m_Text(std::move(text)) {}

void ScrollviewContentItem_Unlock::Describe(engine::Fields& fields) {
  ScrollviewContentItem<UnlockItem>::Describe(fields);
  fields.Add("Icon", Icon).Add("Info", Info);
}

void ScrollviewContentItem_Unlock::UpdateItemUI(UnlockItem& item) {
  if (Icon) Icon->SetSprite(item.Icon());
  ShowText(Info.Get(), item.Text());
  ScrollviewContentItem<UnlockItem>::UpdateItemUI(item);
}

// Empties both the picture and the words, so that a cell without an item does not go on showing
// its former one.
void ScrollviewContentItem_Unlock::ClearItemUI() {
  if (Icon) Icon->SetSprite(nullptr);
  ShowText(Info.Get(), "");
  ScrollviewContentItem<UnlockItem>::ClearItemUI();
}

void ScrollviewContent_UnlockGrid::Init() {
  ScrollviewContent_Grid<UnlockItem>::Init();
  engine::TemplateLibrary* templates = GetScene().Templates();
  if (!templates || !templates->Has(kCellTemplate)) {
    DebugUtils::Error("Could not load the ScrollViewContentItem_Unlock prefab.");
    return;
  }
  engine::SceneObject& cell = templates->Instantiate(GetScene(), kCellTemplate, &Object());
  // The template cell hangs under the grid's own object, so it is switched off to keep it from
  // appearing as an entry itself.
  cell.SetActive(false);
  m_ItemTemplate = &cell;
}

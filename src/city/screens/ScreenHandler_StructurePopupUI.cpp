/*
 * Builds a centred row of action buttons for a building and runs the callback behind the one that
 * is tapped. AddButton makes one button at a time from a template, looks up its label, icon and
 * tutorial arrow by the action's value, and lays out the whole row again; Reset hides the popup
 * and destroys the row. A request-monster button also starts two alliance requests in turn, whose
 * replies may grey it. neoButtonObject ties those replies to the button and is emptied when the
 * row is destroyed.
 */
#include "city/screens/ScreenHandler_StructurePopupUI.h"

#include <algorithm>
#include <array>
#include <memory>

#include "app/archives/SovoAssetBundleType.h"
#include "app/caches/AssetCaches.h"
#include "app/tutorial/TutorialManager.h"
#include "base/Enum.h"
#include "city/buildings/BuildingHandler.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/Color.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/DebugUtils.h"
#include "foundation/UIUtility.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/social/AllianceCommands.h"
#include "shop/currency/CurrencyManager.h"
#include "textidx/BuildingActions.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/SovoGradient.h"

TORV_COMPONENT(ScreenHandler_StructurePopupUI);
TORV_SCREEN(ScreenHandler_StructurePopupUI, "StructurePopupUI");

namespace {

struct ButtonLook {
  int32_t text;
  const char* icon;
};

// Label and icon of each action, by its value.
constexpr std::array<ButtonLook, 11> kLooks = {{
    {TextIdx::Popup_Button_Info, "info"},
    {TextIdx::Popup_Button_Cancel, "cancel"},
    {TextIdx::Popup_Button_InstantFinish, "instant_finish"},
    {TextIdx::Popup_Button_Upgrade, "upgrade"},
    {TextIdx::Popup_Button_Collect, ""},
    {TextIdx::Popup_Button_RequestMonster, "request_monster"},
    {TextIdx::Popup_Button_PlaceMonster, "place_monster"},
    {TextIdx::Popup_Button_TrainerCard, "trainer"},
    {TextIdx::Popup_Button_Quest, "quest"},
    {TextIdx::Popup_Button_MonsterManagement, "manage_monster"},
    {TextIdx::Popup_Button_GemFactory, "gem"},
}};

// The enum value is the index, so the order of kLooks has to match ePopupButton, and a new action
// needs its entry at the same place. A value beyond the table gives null, which GetText and
// GetIconName turn into an empty string.
const ButtonLook* LookOf(ePopupButton type) {
  const auto index = static_cast<size_t>(type);
  return index < kLooks.size() ? &kLooks[index] : nullptr;
}

// The tutorial steps at which a button's arrow points at it.
constexpr int kInstantFinishArrowStep = 50;
constexpr int kPlaceMonsterArrowStep = 55;
constexpr std::array<int, 3> kMonsterArrowSteps = {85, 310, 315};
constexpr int kGemArrowStep = 1510;

constexpr engine::Color kDisabledGrey{0.5f, 0.5f, 0.5f, 1};
const engine::Color kPopupLog = engine::Color::Hex(0xFFD35C);

void AllianceLog(std::string_view line) {
  DebugUtils::LogWithColor(line, kPopupLog);
}

}  // namespace

void ScreenHandler_StructurePopupUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_MainPanel", m_MainPanel).Add("m_BuildingName", m_BuildingName);
}

void ScreenHandler_StructurePopupUI::OnDestroy() {
  // Listeners hear of the end before the base class does its own clean-up.
  OnDestroyed.Raise(*this);
  ScreenHandlerUI5::OnDestroy();
}

// --- the table of actions ---------------------------------------------------------------------------------

std::string ScreenHandler_StructurePopupUI::GetText(ePopupButton type) {
  const ButtonLook* look = LookOf(type);
  return look ? TextManager::GetInstance().GetText(look->text) : std::string();
}

std::string ScreenHandler_StructurePopupUI::GetIconName(ePopupButton type) {
  const ButtonLook* look = LookOf(type);
  return look ? look->icon : "";
}

// Only three buildings have a collect icon; the empty name for the others makes AddButton set no
// sprite.
std::string ScreenHandler_StructurePopupUI::CollectIconName(int32_t buildingId) {
  switch (static_cast<eBuildingID>(buildingId)) {
    case eBuildingID::City_Hall:
      return "Icon_Gold";
    case eBuildingID::Factory:
      return "Icon_Supl";
    case eBuildingID::Shrine:
      return "Icon_Faith";
    default:
      return "";
  }
}

bool ScreenHandler_StructurePopupUI::ShowsArrow(ePopupButton type, int step) {
  switch (type) {
    case ePopupButton::InstantFinish:
      return step == kInstantFinishArrowStep;
    case ePopupButton::PlaceMonster:
      return step == kPlaceMonsterArrowStep;
    case ePopupButton::MonsterManagement:
      return std::find(kMonsterArrowSteps.begin(), kMonsterArrowSteps.end(), step) !=
             kMonsterArrowSteps.end();
    case ePopupButton::GemFactory:
      return step == kGemArrowStep;
    default:
      return false;
  }
}

// Gives the centre of button i in a row of n that is centred on 0. If buttons were 100 wide with
// gaps of 20, three would span 340, so the first centre is -170 + 50 = -120 and the others follow
// at 0 and 120.
float ScreenHandler_StructurePopupUI::ButtonX(int i, int n) {
  const float first =
      -(static_cast<float>(n) * BUTTON_WIDTH + static_cast<float>(n - 1) * BUTTON_SPACING) / 2 +
      BUTTON_WIDTH / 2;
  return first + static_cast<float>(i) * (BUTTON_WIDTH + BUTTON_SPACING);
}

// --- life -------------------------------------------------------------------------------------------------

void ScreenHandler_StructurePopupUI::OnScreenInit() {
  if (!m_MainPanel) {
    DebugUtils::Error("Main panel missing. Please set in editor.");
  } else {
    m_MainPanel->Init(false);
  }
  m_ButtonInstances.clear();
  // Loaded once for all buttons. Without the template, or without a main panel, AddButton returns
  // before making anything.
  m_ButtonTemplate = PrefabCache::GetPrefab(kButtonTemplatePath);
  if (!m_ButtonTemplate) DebugUtils::Error(std::string("Unable to load ") + kButtonTemplatePath);
  if (m_MainPanel) SetPrimaryRevealer(m_MainPanel.Get());
  HideScreen(true);
  // Raised last, when the panel and the template are in place, so a listener can add buttons
  // straight away.
  OnInitialized.Raise(*this);
}

void ScreenHandler_StructurePopupUI::OnScreenShow() {
  if (auto* main = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MainUI>()) main->HideBottomUIs();
}

void ScreenHandler_StructurePopupUI::OnScreenHide() {
  if (auto* main = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MainUI>()) main->RestoreBottomUIs();
}

bool ScreenHandler_StructurePopupUI::HandleDeviceBack() {
  BuildingHandlerManager& registry = BuildingHandlerManager::instance();
  // A selected building takes the first press: it is deselected and the method ends there. The
  // popup resets itself only when nothing is selected.
  if (registry.SelectedBuilding()) {
    registry.SetSelectedBuilding(nullptr);
    return true;
  }
  // A popup left standing over no building (a placement given up under it) goes, and the main screen
  // comes back if the placement had taken it away: the back key never stands still here.
  Reset();
  if (auto* main = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MainUI>(); main && !main->UIEnabled())
    main->ShowScreen();
  return true;
}

// --- buttons ----------------------------------------------------------------------------------------------

void ScreenHandler_StructurePopupUI::AddButton(ePopupButton type, Action callback,
                                               BuildingHandler* building) {
  if (!m_ButtonTemplate || !m_MainPanel) return;
  engine::SceneObject& made =
      engine::Scene::Current().Instantiate(m_ButtonTemplate->name, &m_MainPanel->Object());
  // A button is named for what it does, so that a test or a look at the scene finds it.
  made.SetName("Btn" + std::string(base::EnumName(type)));
  if (auto* button = made.GetComponent<engine::Button>()) {
    // The reference becomes empty when the building goes, so the flag records whether there was
    // one at all. Without it, a button made for no building, which still calls back with null,
    // could not be told from one whose building is gone.
    engine::Ref<BuildingHandler> target(building);
    const bool withBuilding = building != nullptr;
    button->OnClick.Add(this, [callback, target, withBuilding] {
      if (!callback) return;
      // A building that went while its popup stood is not handed on.
      if (withBuilding && !target) return;
      callback(target.Get());
    });
  }
  // Decided once, when the button is made; a later tutorial step does not change the arrow of a
  // button already standing.
  if (engine::SceneObject* arrow = made.Find("ArrowUI"))
    arrow->SetActive(ShowsArrow(type, TutorialManager::Instance()->CurStep()));
  auto* revealer = made.GetComponent<CanvasGroupRevealer>();
  if (revealer) revealer->Init(false);
  if (auto* label = made.GetComponentInChildren<engine::Label>(true)) label->SetText(GetText(type));
  // Collect has an empty icon in kLooks because its picture depends on the building; without a
  // building the lookup gets id 0.
  const std::string icon =
      type == ePopupButton::Collect ? CollectIconName(building ? building->BId() : 0) : GetIconName(type);
  if (engine::SceneObject* image = made.Find("Image")) {
    if (auto* picture = image->GetComponent<engine::UIImage>())
      picture->SetSprite(icon.empty()
                             ? nullptr
                             : UIUtility::Sprite(icon, static_cast<int>(SovoAssetBundleType::SpriteCity)));
  }
  // Only buttons with a revealer are recorded, and ArrangeButtons and DestroyButtons work from
  // that record, so the template needs a CanvasGroupRevealer.
  if (revealer) {
    m_MainPanel->m_ChildrenRevealers.emplace_back(revealer);
    m_ButtonInstances.emplace_back(revealer);
  }
  // Each new button moves the earlier ones: a single button sits at the centre and shifts to the
  // left when a second one joins it.
  ArrangeButtons();
  // The panel is hidden again after each addition, so the popup has to be shown after the last
  // button is added.
  m_MainPanel->HidePanel(true);
  if (type == ePopupButton::InstantFinish && building) RefreshInstantFinish(made, *building);
  if (type == ePopupButton::RequestMonster) {
    // Set before the check starts, because both response handlers give up when it is empty.
    neoButtonObject = &made;
    StartRequestMonsterCheck();
  }
}

// The button is enabled when the diamonds cover the price exactly: a price of 30 is refused with
// 29 diamonds and accepted with 30.
void ScreenHandler_StructurePopupUI::RefreshInstantFinish(engine::SceneObject& button,
                                                          const BuildingHandler& building) {
  auto* control = button.GetComponent<engine::Button>();
  auto* image = button.GetComponent<engine::UIImage>();
  if (!control) return;
  const int32_t price = BuildingHandlerManager::SpeedUpPrice(building);
  const int32_t diamonds = CurrencyManager::Instance()->Diamonds();
  if (diamonds < price) {
    // The old interactable flag tells whether the image is already grey, so the grey is switched
    // only when the state changes. It must be read before SetInteractable; the other way round the
    // image would never turn grey.
    if (image && control->Interactable()) image->SetGray(true);
    control->SetInteractable(false);
  } else {
    if (image && !control->Interactable()) image->SetGray(false);
    control->SetInteractable(true);
  }
}

void ScreenHandler_StructurePopupUI::ArrangeButtons() {
  const int n = static_cast<int>(m_ButtonInstances.size());
  for (int i = 0; i < n; ++i) {
    CanvasGroupRevealer* button = m_ButtonInstances[static_cast<size_t>(i)].Get();
    if (!button) continue;
    const float x = ButtonX(i, n);
    // The new place and offset are set before HidePanel, so that the button hides from its current
    // slot and not from the one it had in a shorter row.
    button->UpdateOriginalPosition({x, BUTTON_HEIGHT / 2, 0});
    // The hiding shift grows with the distance from the centre: a button at x = 160 shifts by 20,
    // the one at 0 not at all.
    button->m_HideOffset.x = x / 8;
    button->HidePanel(true);
  }
}

void ScreenHandler_StructurePopupUI::SetText(bool enable, const std::string& name, int level) {
  if (!m_BuildingName) return;
  // A level below 1 is shown as 1, so "Shrine" at level 0 reads "Shrine(Lv 1)".
  m_BuildingName->SetText(name + "(Lv " + std::to_string(std::max(1, level)) + ")");
  m_BuildingName->SetEnabled(enable);
  // The title sits on a plate of its own: switched off, it takes the plate with it, so a building being
  // placed shows no empty bar under its confirm panel.
  if (engine::SceneObject* plate = m_BuildingName->Object().Parent()) {
    if (auto* backing = plate->GetComponent<engine::UIImage>()) backing->SetEnabled(enable);
  }
}

void ScreenHandler_StructurePopupUI::Reset() {
  HideScreen(true);
  DestroyButtons();
  if (m_BuildingName) m_BuildingName->SetText("");
}

void ScreenHandler_StructurePopupUI::DestroyButtons() {
  // The panel's list is emptied before the objects are destroyed, so it keeps no entries for
  // buttons that are gone. It drops every child revealer listed there, not just those of the
  // buttons.
  if (m_MainPanel) m_MainPanel->m_ChildrenRevealers.clear();
  for (auto& button : m_ButtonInstances) {
    if (button) engine::Destroy(button->Object());
  }
  m_ButtonInstances.clear();
  // A reply that arrives while no request button stands finds this empty and stops.
  neoButtonObject = nullptr;
}

// --- the request-monster check ---------------------------------------------------------------------------

void ScreenHandler_StructurePopupUI::StartRequestMonsterCheck() {
  AllianceLog("Alliance::Getting Alliance Information");
  auto request = std::make_shared<TorvProtocol::R_AllianceGetInfo>();
  // The reply may arrive after the popup is gone, so the callback holds a reference it can test
  // instead of a bare this.
  engine::Ref<ScreenHandler_StructurePopupUI> self(this);
  request->m_pFunc = [self](TorvRequest& reply) {
    if (self) self->Response_AllianceGetInfo(dynamic_cast<TorvProtocol::R_AllianceGetInfo&>(reply));
  };
  NetworkEngine::instance().AddGameRequest(request, true);
}

void ScreenHandler_StructurePopupUI::Response_AllianceGetInfo(TorvProtocol::R_AllianceGetInfo& reply) {
  AllianceLog("Alliance::Getting Response for the Information");
  if (!neoButtonObject) return;
  // An alliance id of 0 ends the chain here: the button is turned off and the second request is
  // not sent.
  if (reply.sAId == 0) {
    AllianceLog("Alliance::Not listed in any alliance");
    OnDisableTheRequestingMonsterButton("Monster_MSG_CantRequestMonsterNeedAlliance");
    return;
  }
  AllianceLog("Alliance::Is listed in an alliance");
  AllianceLog("Alliance::Getting Reinforecement Info");
  auto request = std::make_shared<TorvProtocol::R_AllianceGetReinforecementInfo>();
  engine::Ref<ScreenHandler_StructurePopupUI> self(this);
  request->m_pFunc = [self](TorvRequest& answer) {
    if (self)
      self->Response_GetReinforecementInfo(
          dynamic_cast<TorvProtocol::R_AllianceGetReinforecementInfo&>(answer));
  };
  NetworkEngine::instance().AddGameRequest(request, true);
}

void ScreenHandler_StructurePopupUI::Response_GetReinforecementInfo(
    TorvProtocol::R_AllianceGetReinforecementInfo& reply) {
  // Tested again, since the button may have been destroyed while the second request was under way.
  if (!neoButtonObject) return;
  // A nonzero answer leaves the button as it was made; zero turns it off with the message about a
  // request already standing.
  if (reply.sCanRequest != 0) {
    AllianceLog("Alliance::No pending requests");
    return;
  }
  AllianceLog("Alliance::Found a pending monster request");
  OnDisableTheRequestingMonsterButton("Monster_MSG_CantRequestMonsterYouHaveRequested");
}

void ScreenHandler_StructurePopupUI::OnDisableTheRequestingMonsterButton(const std::string& msgID) {
  engine::SceneObject* object = neoButtonObject.Get();
  if (!object) return;
  if (auto* image = object->GetComponent<engine::UIImage>()) image->SetColor(kDisabledGrey);
  if (auto* image = object->GetComponentInChildren<engine::UIImage>(true)) image->SetColor(kDisabledGrey);
  if (auto* label = object->GetComponentInChildren<engine::Label>(true)) label->SetColor(kDisabledGrey);
  if (auto* gradient = object->GetComponentInChildren<SovoGradient>(true)) gradient->SetEnabled(false);
  if (auto* button = object->GetComponent<engine::Button>()) {
    // The button stays tappable, but its action becomes passing msgID to BlockMonsterScreen. Both
    // the listeners and the SetOnClick handler are emptied first, or the original callback would
    // run along with the message.
    button->OnClick.Clear();
    button->SetOnClick({});
    button->OnClick.Add(this, [msgID] { BuildingHandlerManager::instance().BlockMonsterScreen(msgID); });
  }
}

/*
 * Fills a link to a campaign level and, on a press, takes the player there after a short wait.
 * Wake gathers the label, icon and buttons once; SetPveLevelId then stores the level, works out
 * whether it is locked and sets text, colour, greying and buttons to match. A press goes through
 * OnTriggerGoto, which prepares the open screens, runs the base link's step and leaves the move
 * itself to GotoRoutine.
 */
#include "collection/ui/requirements/GotoLocationPveUI.h"

#include <memory>

#include "app/tutorial/TutorialManager.h"
#include "campaign/PVEManager.h"
#include "collection/management/ScreenHandler_MonsterManagementUI.h"
#include "collection/ui/requirements/ConsumableReqDetailUI.h"
#include "datatables/CampaignTables.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Shader.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "shop/rewards/MissionsManager.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"

TORV_COMPONENT(GotoLocationPveUI);

namespace {
constexpr engine::Color kUnexploredColor{0.5f, 0.5f, 0.5f, 1};
constexpr const char* kUnexploredText = "Unexplored Area";
}  // namespace

void GotoLocationPveUI::Describe(engine::Fields& fields) {
  GotoLink::Describe(fields);
  fields.Add("m_LocationName", m_LocationName).Add("m_Icon", m_Icon);
}

void GotoLocationPveUI::OnCreate() {
  Wake();
}

// A link starts switched off, so the panel may fill it before it ever woke: the first fill wakes it.
void GotoLocationPveUI::Wake() {
  // Both OnCreate and SetPveLevelId come through here. A second pass would add each button's
  // handler again, and one press would then trigger the link twice.
  if (m_Woken) return;
  m_Woken = true;
  if (!m_LocationName) {
    const auto labels = Object().GetComponentsInChildren<engine::Label>(true);
    if (!labels.empty()) m_LocationName = labels.front();
  }
  if (!m_Icon) {
    // An image on the link's own object is preferred; the children are searched only when it has
    // none.
    if (auto* own = Object().GetComponent<engine::UIImage>()) {
      m_Icon = own;
    } else {
      const auto images = Object().GetComponentsInChildren<engine::UIImage>(true);
      if (!images.empty()) m_Icon = images.front();
    }
  }
  // Has to be read before SetPveLevelId can apply kUnexploredColor, since an unlocked level puts
  // this colour back.
  if (m_LocationName) m_LocationNameOriginalColor = m_LocationName->GetColor();
  // Each link greys its own icon only: it gets a material of its own (the plain UI one when it had none).
  if (m_Icon) {
    const auto& shared = m_Icon->GetMaterial();
    m_Icon->SetMaterial(shared
                            ? std::make_shared<engine::Material>(*shared)
                            : std::make_shared<engine::Material>(engine::Shader::Find(engine::Shader::kUI)));
  }
  for (engine::Button* button : Object().GetComponentsInChildren<engine::Button>(true)) {
    m_Buttons.emplace_back(button);
    button->OnClick.Add(this, [this] { OnTriggerGoto(); });
  }
}

void GotoLocationPveUI::OnFirstFrame() {
  isTriggered = false;
}

void GotoLocationPveUI::OnDestroy() {
  // The handlers capture this link's pointer, so they must be off the buttons before it goes.
  // Buttons already destroyed are skipped.
  for (const auto& button : m_Buttons)
    if (button) button->OnClick.RemoveAll(this);
  m_Buttons.clear();
}

std::string GotoLocationPveUI::GetLevelID(std::string_view str) {
  // Text without "_" gives an empty string, and "1_1001_2" gives "1001-2". The replacing is done
  // on a copy, so the caller's id keeps its underscores.
  const size_t first = str.find('_');
  std::string rest(first == std::string_view::npos ? std::string_view{} : str.substr(first + 1));
  for (char& c : rest)
    if (c == '_') c = '-';
  return rest;
}

void GotoLocationPveUI::SetPveLevelId(const std::string& levelId) {
  // Must come first: the label, icon, buttons and original colour used below are gathered there.
  Wake();
  m_LevelId = levelId;
  levelData = ConfigLib::ConfigLibInterface::Instance().GetPveLevelData(levelId);
  // Level ids compare by their numbers, hard ones against the hard progress; as text "1_1001_2" and
  // "1_2_10" would sort before "1_3_5".
  const PVEManager* pve = PVEManager::getInst();
  const bool locked =
      PVEManager::IsHardLevel(levelId) ? pve->CheckHardIsLock(levelId) : pve->CheckNormalIsLock(levelId);
  isUnlocked = !locked;
  if (m_LocationName) {
    if (isUnlocked) {
      // A level with no data still shows its short number, followed by an empty name.
      const std::string name =
          levelData ? TextManager::GetInstance().GetText(levelData->Name) : std::string{};
      m_LocationName->SetText(GetLevelID(levelId) + " " + name);
      m_LocationName->SetColor(m_LocationNameOriginalColor);
    } else {
      m_LocationName->SetText(kUnexploredText);
      m_LocationName->SetColor(kUnexploredColor);
    }
  }
  if (m_Icon) {
    // The float is the material's greying amount; the graphic draws it with the shared grey shader.
    if (const auto& material = m_Icon->GetMaterial())
      material->SetFloat(kEffectAmount, isUnlocked ? 0.0f : 1.0f);
    m_Icon->SetGray(!isUnlocked);
  }
  // Locked levels are held back twice: the buttons stop responding, and OnTriggerGoto tests
  // isUnlocked again.
  DisableButtons(!isUnlocked);
  Object().SetActive(true);
}

void GotoLocationPveUI::Deactivate() {
  Object().SetActive(false);
}

void GotoLocationPveUI::DisableButtons(bool disable) {
  for (const auto& button : m_Buttons)
    if (button) button->SetInteractable(!disable);
}

void GotoLocationPveUI::OnTriggerGoto() {
  const TutorialManager* tutorial = TutorialManager::Instance();
  // Nothing happens until the whole tutorial is finished, even for an unlocked level with active
  // buttons.
  if (!tutorial || !tutorial->AllFinished() || !isUnlocked || isTriggered) return;
  engine::LogInfo("Go To Pve Level {}", levelData ? levelData->Name : m_LevelId);
  auto* menus = MenuManagerTorv::Instance();
  auto* detail = menus->FindMenu<ScreenHandler_ConsumableReqDetailUI>();
  // The detail's close list and the management screen's flag are changed before the base link's
  // step runs; the map comes last, from the delayed task.
  if (detail && detail->m_ConsumableReqDetailUI)
    detail->m_ConsumableReqDetailUI->ClearScreenToClose(&Object());
  if (auto* management = menus->FindMenu<ScreenHandler_MonsterManagementUI>())
    management->DontAutoClose = false;
  GotoLink::OnTriggerGoto();
  StartTask(GotoRoutine(m_LevelId));
}

// The id is taken by value, so the task keeps its own copy through the wait even if the link is
// refilled for another level meanwhile.
engine::Task GotoLocationPveUI::GotoRoutine(std::string levelId) {
  co_await engine::Seconds(kGotoDelay);
  MissionsManager::getInst()->GoToPveUI(levelId);
  // Looked up again after the wait, because the screen found at the press may be gone by now.
  auto* detail = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_ConsumableReqDetailUI>();
  if (detail && detail->m_ConsumableReqDetailUI) {
    if (auto* panel = detail->m_ConsumableReqDetailUI->Object().GetComponent<CanvasGroupRevealer>())
      panel->HidePanel();
  }
}

/*
 * Fills and drives the small panels that float over buildings. Describe registers a panel's
 * widgets and click actions, and the setters then push texts and sprites into them. Each widget is
 * tested before use, so a panel without one of them still shows the rest. Some panels start a task
 * on showing that waits and closes them, and clicks are passed on to the resource collector or to
 * the building registry.
 */
#include "city/screens/FloatBuildingPanels.h"

#include <algorithm>
#include <cmath>

#include "app/archives/SovoAssetBundleType.h"
#include "app/caches/AssetCaches.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/buildings/kinds/ResCollector.h"
#include "city/scene/AoeBuffManager.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/WorldRenderers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/UIUtility.h"
#include "protocol/records/CardRecords.h"
#include "shop/currency/CurrencyManager.h"

TORV_COMPONENT(ScreenHandler_BuildPrgUI);
TORV_COMPONENT(ScreenHandler_BuffIconUI);
TORV_COMPONENT(ScreenHandler_ResCollectUI);
TORV_COMPONENT(ScreenHandler_ResGainUI);
TORV_COMPONENT(ScreenHandler_HouseFaceUI);
TORV_COMPONENT(ScreenHandler_TcCollectUI);
TORV_COMPONENT(ScreenHandler_UnhappyUI);
TORV_COMPONENT(ScreenHandler_LevelUpUI);

namespace {

std::shared_ptr<engine::Sprite> CitySprite(const std::string& name) {
  return UIUtility::Sprite(name, static_cast<int>(SovoAssetBundleType::SpriteCity));
}

}  // namespace

// --- progress bar ------------------------------------------------------------------------------------------

void ScreenHandler_BuildPrgUI::Describe(engine::Fields& fields) {
  // The base call comes first in each Describe here, so that inherited fields are registered along
  // with the panel's own.
  FloatUIHandlerBase::Describe(fields);
  fields.Add("TextTimeLeft", TextTimeLeft).Add("SliderProgress", SliderProgress);
}

void ScreenHandler_BuildPrgUI::SetTime(const std::string& time) {
  if (TextTimeLeft) TextTimeLeft->SetText(time);
}

void ScreenHandler_BuildPrgUI::SetProgress(float p) {
  // Values outside the range stop at its ends: 1.2 shows a full bar and -0.1 an empty one.
  if (SliderProgress) SliderProgress->SetValue(std::clamp(p, 0.0f, 1.0f), false);
}

// --- buff icon ---------------------------------------------------------------------------------------------

void ScreenHandler_BuffIconUI::Describe(engine::Fields& fields) {
  FloatUIHandlerBase::Describe(fields);
  fields.Add("BuffValue", BuffValue).Add("BuffIcon", BuffIcon);
}

std::string ScreenHandler_BuffIconUI::BuffIconName(int type) {
  switch (static_cast<eBuildingAoeType>(type)) {
    case eBuildingAoeType::Happiness:
      return "Icon_Hap";
    case eBuildingAoeType::Population:
      return "Icon_pop";
    // Both kinds of production share one icon.
    case eBuildingAoeType::ProductionSupplies:
    case eBuildingAoeType::ProductionFaith:
      return "Icon_Battlelogs";
    default:
      return "";
  }
}

void ScreenHandler_BuffIconUI::SetBuff(int type, int value) {
  if (BuffValue) BuffValue->SetText(std::to_string(value) + "%");
  const std::string icon = BuffIconName(type);
  // An empty name means that the type has no icon: the picture stays as it was, although the text
  // above has already changed.
  if (BuffIcon && !icon.empty()) BuffIcon->SetSprite(CitySprite(icon));
}

// --- collect bubble ----------------------------------------------------------------------------------------

void ScreenHandler_ResCollectUI::Describe(engine::Fields& fields) {
  FloatUIHandlerBase::Describe(fields);
  fields.Add("BtnCollect", BtnCollect);
  fields.Action("Collect", this, &ScreenHandler_ResCollectUI::Collect);
}

void ScreenHandler_ResCollectUI::OnCreate() {
  FloatUIHandlerBase::OnCreate();
  // The resting place is read once, before any bobbing, because OnLateFrame measures every offset
  // from it.
  if (BtnCollect) m_BtnLocPos = BtnCollect->Object().LocalPosition();
}

void ScreenHandler_ResCollectUI::OnLateFrame() {
  FloatUIHandlerBase::OnLateFrame();
  if (!BtnCollect) return;
  const float t = GetTime().Now();
  // Set from the resting place and not from the current position, so the offsets never add up and
  // the button stays within kBobHeight above or below it.
  BtnCollect->Object().SetLocalPosition(m_BtnLocPos +
                                        engine::Vec3{0, kBobHeight * std::sin(kBobSpeed * t), 0});
}

std::string ScreenHandler_ResCollectUI::ResourceIconName(int resType) {
  switch (static_cast<eResourceType>(resType)) {
    case eResourceType::Gold:
      return "gold";
    case eResourceType::Faith:
      return "Icon_Faith";
    case eResourceType::Supplies:
      return "Icon_Supl";
    default:
      return "";
  }
}

void ScreenHandler_ResCollectUI::SetResCollector(IResCollector* collector) {
  // A plain pointer that the panel does not own. It is stored before the early returns, so Collect
  // works even when no icon can be set.
  m_ResCollector = collector;
  if (!collector || !BtnCollect) return;
  const std::string icon = ResourceIconName(static_cast<int>(collector->GetResType()));
  if (icon.empty()) return;
  // A picture on the child "Icon" is preferred, with the button's own image as the fallback. The
  // child is looked for only if the button has an image itself.
  if (auto* image = BtnCollect->Object().GetComponent<engine::UIImage>()) {
    if (engine::SceneObject* inner = BtnCollect->Object().Find("Icon")) {
      if (auto* picture = inner->GetComponent<engine::UIImage>()) image = picture;
    }
    image->SetSprite(CitySprite(icon));
  }
}

void ScreenHandler_ResCollectUI::Collect() {
  // The bubble stands over its collector: the building goes, and closes the bubble, before it.
  if (m_ResCollector && m_TargetTransform) m_ResCollector->CollectRes();
}

// --- panels that go by themselves -------------------------------------------------------------------------

void FloatUIHandlerTimed::ShowScreen() {
  FloatUIHandlerBase::ShowScreen();
  // Started on each showing, with the delay asked for anew.
  StartTask(CloseLater(DelayTime()));
}

// The seconds come by value because the coroutine goes on after the caller's argument may be gone.
engine::Task FloatUIHandlerTimed::CloseLater(float seconds) {
  co_await engine::Seconds(seconds);
  CloseScreen();
}

void ScreenHandler_ResGainUI::Describe(engine::Fields& fields) {
  FloatUIHandlerBase::Describe(fields);
  fields.Add("ImgRes", ImgRes).Add("TxtNum", TxtNum);
}

void ScreenHandler_ResGainUI::SetResCollector(int resType, int num) {
  if (ImgRes) {
    // The resource type serves directly as the row's key in the consumables table.
    const auto* row = ConfigLib::ConfigLibInterface::Instance().GetTableConsumablesData(resType);
    // A missing row sets a null sprite, so the icon of an earlier resource does not remain beside
    // the new number.
    ImgRes->SetSprite(
        row ? UIUtility::Sprite(row->m_IconSubpath, static_cast<int>(SovoAssetBundleType::SpriteConsumable))
            : nullptr);
  }
  if (TxtNum) TxtNum->SetText("+" + std::to_string(num));
}

void ScreenHandler_HouseFaceUI::Describe(engine::Fields& fields) {
  FloatUIHandlerBase::Describe(fields);
  fields.Add("ImgFace", ImgFace);
}

void ScreenHandler_HouseFaceUI::SetFace(bool happy) {
  if (!ImgFace) return;
  // Here a sprite that cannot be found leaves the present face in place instead of clearing it.
  if (std::shared_ptr<engine::Sprite> sprite = CitySprite(happy ? "Happy" : "Unhappy"))
    ImgFace->SetSprite(sprite);
}

void ScreenHandler_TcCollectUI::Describe(engine::Fields& fields) {
  FloatUIHandlerBase::Describe(fields);
  fields.Add("ImgIcon", ImgIcon).Add("ImgBg", ImgBg).Add("ImgType", ImgType).Add("Stars", Stars);
}

void ScreenHandler_TcCollectUI::SetTrainerCard(const TorvProtocol::TrainerCardInfo& tcInfo) {
  if (ImgBg) ImgBg->SetSprite(UIUtility::GetTrainerCardBg(tcInfo.Star));
  if (ImgIcon) {
    // The icon comes from the card's table row, while the background and the stars depend on the
    // star count alone.
    const auto* card = ConfigLib::ConfigLibInterface::Instance().GetTableServerTrainerCard(tcInfo.TrainerId);
    ImgIcon->SetSprite(
        card ? UIUtility::Sprite(card->Image, static_cast<int>(SovoAssetBundleType::SpriteTrainer))
             : nullptr);
  }
  for (size_t i = 0; i < Stars.size(); ++i) {
    // With a count of 3, the entries 0 to 2 are switched on and the rest off, which also clears
    // the stars of a card shown before. The index is cast to int so that the comparison stays
    // signed; a count of 0 or less shows none.
    if (Stars[i]) Stars[i]->SetActive(static_cast<int>(i) < tcInfo.Star);
  }
}

void ScreenHandler_TcCollectUI::ShowScreen() {
  // Places the panel one unit above its target before the showing starts. OnLateFrame takes it
  // from there and does not read the target again.
  if (m_UITransform && m_TargetTransform)
    m_UITransform->SetPosition(m_TargetTransform->Position() + engine::Vec3{0, 1, 0});
  FloatUIHandlerTimed::ShowScreen();
}

// Does not call the inherited OnLateFrame: this panel sets its position and direction itself.
void ScreenHandler_TcCollectUI::OnLateFrame() {
  if (!m_UITransform) return;
  // Looked up when first needed and kept; while there is no main camera, the panel neither rises
  // nor turns.
  if (!m_Camera) m_Camera = engine::Camera::Main();
  if (!m_Camera) return;
  m_UITransform->SetPosition(m_UITransform->Position() + engine::Vec3{0, kRisePerFrame, 0});
  engine::SceneObject& eye = m_Camera->Object();
  // Aims at a point on the camera's view axis and not at the camera itself, so that the panel's
  // forward runs with the view as long as kLookAhead reaches beyond the panel.
  m_UITransform->LookAt(eye.Position() + eye.Forward() * kLookAhead);
}

// --- unhappy icon and level-up notice ----------------------------------------------------------------------

void ScreenHandler_UnhappyUI::Describe(engine::Fields& fields) {
  FloatUIHandler::Describe(fields);
  fields.Add("BtnUnhappy", BtnUnhappy);
  fields.Action("ClickIcon", this, &ScreenHandler_UnhappyUI::ClickIcon);
}

void ScreenHandler_UnhappyUI::OnCreate() {
  FloatUIHandler::OnCreate();
  // The picture is fixed at creation; nothing here changes it later.
  if (BtnUnhappy) BtnUnhappy->SetSprite(CitySprite("Unhappy"));
}

void ScreenHandler_UnhappyUI::ClickIcon() {
  // With no building behind the handle, the click does nothing.
  BuildingHandler* house = m_TargetHandler.Get();
  if (!house) return;
  BuildingHandlerManager& registry = BuildingHandlerManager::instance();
  // The house becomes the selected building before its information opens, so the selection already
  // matches what is shown.
  registry.SetSelectedBuilding(house);
  registry.ShowBuildingInfo(*house);
}

void ScreenHandler_LevelUpUI::Describe(engine::Fields& fields) {
  FloatUIHandler::Describe(fields);
  fields.Add("TxtInfo", TxtInfo);
}

void ScreenHandler_LevelUpUI::ShowScreen() {
  FloatUIHandler::ShowScreen();
  // Switched off after the base has shown the panel, so the notice appears without this text.
  if (TxtInfo) TxtInfo->Object().SetActive(false);
  // This panel shows itself through FloatUIHandler and not FloatUIHandlerTimed, so it starts its
  // own closing task.
  StartTask(CloseLater(DELAY_TIME));
}

engine::Task ScreenHandler_LevelUpUI::CloseLater(float seconds) {
  co_await engine::Seconds(seconds);
  CloseScreen();
}

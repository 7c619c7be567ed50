// The main screen's fly-in rewards: the icon that rises over a collected building and flies to its counter,
// and what happens when it lands there.

#include <string>

#include "app/archives/SovoAssetBundleType.h"
#include "app/caches/AssetCaches.h"
#include "app/caches/SovoPrefabLoader.h"
#include "app/sound/SovoSound.h"
#include "base/Format.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "collection/ui/TcFlyCtrl.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "foundation/UIUtility.h"
#include "shop/currency/CurrencyManager.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/world/FloatUI.h"

namespace {

constexpr const char* kResFlyTemplate = "Prefabs/ResFly";
constexpr const char* kFinishEffect = "fx_spoils_effect";
constexpr const char* kTcFlyTemplate = "Prefabs/TcFly";
// A reward in flight sorts on a canvas of its own: a resource above every screen, so an open window does not
// hide it; a trainer card just above the main screen's own.
constexpr int kResFlySortOrder = 10000;
constexpr int kTcFlySortOrder = 2;
// A trainer card: it grows to one and a half times its size in the middle of the screen, waits, then shrinks
// into the portrait.
constexpr float kTcStartScale = 0.8f;
constexpr float kTcShowScale = 1.5f;
constexpr float kTcShowSeconds = 0.6f;
constexpr float kTcHoldSeconds = 0.5f;
constexpr float kTcLandScale = 0.5f;
// The medal flies with a picture of its own rather than its table row's.
constexpr const char* kMedalSprite = "Medal";
constexpr const char* kGemSpriteSuffix = "_nobg";
constexpr int32_t kFirstGemId = 50100;
constexpr int32_t kLastGemId = 50153;
// Ids below this are resources and show "+N"; items show "xN".
constexpr int32_t kFirstItemId = 101;

// The flight: a rise while growing to full size, a breath, then the fall into the counter while shrinking;
// the picture and the number fade over the same last second.
constexpr float kStartScale = 0.5f;
constexpr float kRiseSeconds = 0.3f;
constexpr float kRiseHeight = 80;
constexpr float kPauseSeconds = 0.1f;
constexpr float kFlyInSeconds = 1.0f;
constexpr float kLandScale = 0.6f;
constexpr float kFadeDelay = 0.4f;
constexpr float kFadeAlpha = 0.1f;
// The counter's pulse on a landing.
constexpr float kPulseScale = 1.35f;
constexpr float kPulseSeconds = 0.12f;
constexpr const char* kPulseTag = "ResFlyPulse";
// The burst at the counter: a ring of light that widens and fades.
constexpr float kBurstFromScale = 0.4f;
constexpr float kBurstToScale = 1.6f;
constexpr float kBurstSeconds = 0.45f;

bool IsGem(int32_t id) {
  return id >= kFirstGemId && id <= kLastGemId;
}

// The picture of an item: its table row's icon, without the gem's socket for gems, the medal's own; none for
// an id the table does not list.
std::string IconName(int32_t id) {
  if (id == static_cast<int32_t>(eResourceType::Medal)) return kMedalSprite;
  const ConfigLib::TableConsumablesData* row =
      ConfigLib::ConfigLibInterface::Instance().GetTableConsumablesData(id);
  if (!row || row->m_IconSubpath.empty()) return {};
  return IsGem(id) ? row->m_IconSubpath + kGemSpriteSuffix : row->m_IconSubpath;
}

template <typename T>
void FadeOut(T& graphic) {
  engine::FadeTo(graphic, kFadeAlpha, kFlyInSeconds)
      ->SetEase(engine::Ease::eInExpo)
      .SetDelay(kFadeDelay)
      .SetUnscaled(true);
}

void SortOnItsOwn(engine::SceneObject& object, int order) {
  auto& canvas = object.AddComponent<engine::Canvas>();
  canvas.SetOverrideSorting(true);
  canvas.SetSortOrder(order);
}

}  // namespace

engine::SceneObject* ScreenHandler_MainUI::CreateResFlyIcon(engine::Vec3 posInWorld, int consumableId,
                                                            int num, bool hideNum) {
  const engine::Template* made = PrefabCache::GetPrefab(kResFlyTemplate);
  if (!m_MainPanel || !made) return nullptr;
  FindFlyDestinations();
  engine::SceneObject& panel = m_MainPanel->Object();
  engine::SceneObject& icon = GetScene().Instantiate(made->name, &panel);
  icon.SetAsLastSibling();
  icon.SetLocalScale({kStartScale, kStartScale, 1});
  SortOnItsOwn(icon, kResFlySortOrder);

  if (auto* rect = icon.GetComponent<engine::RectTransform>())
    rect->SetAnchoredPosition(ViewportOffset(posInWorld));

  if (engine::SceneObject* img = icon.Find("Img")) {
    if (auto* image = img->GetComponent<engine::UIImage>()) {
      const std::string name = IconName(consumableId);
      // An item the table does not list flies without a picture, and still lands and credits.
      image->SetSprite(name.empty() ? nullptr
                                    : UIUtility::Sprite(name, int(SovoAssetBundleType::SpriteConsumable)));
      image->SetEnabled(!name.empty());
      FadeOut(*image);
    }
    if (IsGem(consumableId)) SovoSound::Instance().PlaySoundFx(SoundDefine::general_collect_gem);
  }
  if (engine::SceneObject* numObject = icon.Find("Num")) {
    numObject->SetActive(!hideNum);
    if (auto* label = numObject->GetComponent<engine::Label>()) {
      label->SetText((consumableId < kFirstItemId ? "+" : "x") + base::Format("{0}", num));
      FadeOut(*label);
    }
  }

  const engine::Vec3 risen = icon.LocalPosition() + engine::Vec3{0, kRiseHeight, 0};
  auto sequence = engine::MakeSequence();
  sequence->Append(engine::ScaleTo(icon, engine::Vec3{1, 1, 1}, kRiseSeconds));
  sequence->Join(engine::LocalMoveTo(icon, risen, kRiseSeconds));
  sequence->AppendInterval(kPauseSeconds);
  auto fly = engine::MoveTo(icon, GetResFlyIconFinalPos(consumableId), kFlyInSeconds);
  fly->SetEase(engine::Ease::eInCubic);
  sequence->Append(fly);
  auto shrink = engine::ScaleTo(icon, engine::Vec3{kLandScale, kLandScale, 1}, kFlyInSeconds);
  shrink->SetEase(engine::Ease::eInExpo);
  sequence->Join(shrink);
  // On the same clock as the icon's ResFlyIcon, which lands it.
  sequence->SetUnscaled(true);
  sequence->SetTarget(engine::Ref<engine::Trackable>(&icon));
  return &icon;
}

engine::SceneObject* ScreenHandler_MainUI::CreateTcFlyIcon(engine::Vec3 posInWorld,
                                                           const TorvProtocol::TrainerCardInfo& tcInfo) {
  const engine::Template* made = PrefabCache::GetPrefab(kTcFlyTemplate);
  if (!m_MainPanel || !made) return nullptr;
  FindFlyDestinations();
  engine::SceneObject& panel = m_MainPanel->Object();
  engine::SceneObject& card = GetScene().Instantiate(made->name, &panel);
  card.SetAsLastSibling();
  if (auto* face = card.GetComponent<TcFlyCtrl>()) face->SetTcInfo(tcInfo);
  card.SetLocalScale({kTcStartScale, kTcStartScale, 1});
  SortOnItsOwn(card, kTcFlySortOrder);
  auto* rect = card.GetComponent<engine::RectTransform>();
  if (rect) rect->SetAnchoredPosition(ViewportOffset(posInWorld));

  auto sequence = engine::MakeSequence();
  sequence->Append(
      engine::ScaleTo(card, engine::Vec3{kTcShowScale, kTcShowScale, kTcShowScale}, kTcShowSeconds));
  if (rect) sequence->Join(engine::AnchorMoveTo(*rect, engine::Vec2{0, 0}, kTcShowSeconds));
  sequence->AppendInterval(kTcHoldSeconds);
  const engine::Vec3 portrait =
      DestPlayerPortrait ? DestPlayerPortrait->Position() : m_MainPanel->Object().Position();
  auto fly = engine::MoveTo(card, portrait, kFlyInSeconds);
  fly->SetEase(engine::Ease::eInCubic);
  sequence->Append(fly);
  auto shrink = engine::ScaleTo(card, engine::Vec3{kTcLandScale, kTcLandScale, 1}, kFlyInSeconds);
  shrink->SetEase(engine::Ease::eInExpo);
  sequence->Join(shrink);
  if (auto* group = card.GetComponent<engine::CanvasGroup>()) {
    auto fade = engine::FadeTo(*group, kFadeAlpha, kFlyInSeconds);
    fade->SetEase(engine::Ease::eInExpo);
    sequence->Join(fade);
  }
  engine::Ref<engine::SceneObject> flying(&card);
  sequence->AppendCallback([this, flying] {
    const engine::Vec3 at = DestPlayerPortrait ? DestPlayerPortrait->Position() : engine::Vec3{};
    playResFlyFinishEft(at.x, at.y);
    if (flying) engine::Destroy(*flying);
  });
  sequence->SetTarget(engine::Ref<engine::Trackable>(&card));
  return &card;
}

engine::Vec2 ScreenHandler_MainUI::ViewportOffset(engine::Vec3 posInWorld) const {
  auto* panelRect = m_MainPanel ? m_MainPanel->Object().GetComponent<engine::RectTransform>() : nullptr;
  engine::Camera* cam = FloatUI::SceneCam();
  if (!cam || !panelRect) return {};
  const engine::Vec3 viewport = cam->WorldToViewportPoint(posInWorld);
  const engine::Vec2 size = panelRect->Size();
  return {(viewport.x - 0.5f) * size.x, (viewport.y - 0.5f) * size.y};
}

void ScreenHandler_MainUI::FindFlyDestinations() {
  const auto find = [this](engine::Ref<engine::SceneObject>& dest, const char* path) {
    if (!dest) dest = Object().Find(path);
  };
  find(DestGold, "Main/TopRight/Currencies/GoldGauge/Icon");
  find(DestFaith, "Main/TopRight/Currencies/FaithGauge/Icon");
  find(DestDiamond, "Main/TopRight/Currencies/DiamondGauge/Icon");
  find(DestSupply, "Main/TopRight/Refills/SupplyCounter/Icon");
  find(DestKey, "Main/TopRight/Refills/KeyCounter/Icon");
  find(DestInventory, "Main/BotLeft/Buttons/BtnInventory");
  find(DestPlayerPortrait, "Main/TopLeft/Portrait");
}

engine::SceneObject* ScreenHandler_MainUI::FlyDestination(int consumableId) const {
  switch (static_cast<eResourceType>(consumableId)) {
    case eResourceType::Diamond:
      return DestDiamond.Get();
    case eResourceType::Gold:
      return DestGold.Get();
    case eResourceType::Faith:
      return DestFaith.Get();
    case eResourceType::Stamina:
      return DestSupply.Get();
    case eResourceType::Key:
      return DestKey.Get();
    default:  // supplies, medals and every item go to the bag
      return DestInventory.Get();
  }
}

engine::Vec3 ScreenHandler_MainUI::GetResFlyIconFinalPos(int consumableId) const {
  const engine::SceneObject* dest = FlyDestination(consumableId);
  return dest ? dest->Position() : (m_MainPanel ? m_MainPanel->Object().Position() : engine::Vec3{});
}

void ScreenHandler_MainUI::FinishResFly(int consumableId) {
  FindFlyDestinations();
  const engine::Vec3 dest = GetResFlyIconFinalPos(consumableId);
  playResFlyFinishEft(dest.x, dest.y);
  // The counter's icon (or the bag's button) swells for a moment; a second landing restarts the pulse.
  engine::SceneObject* target = FlyDestination(consumableId);
  if (!target) return;
  GetScene().Tweens().KillTag(kPulseTag);
  target->SetLocalScale({1, 1, 1});
  auto pulse = engine::MakeSequence();
  pulse->Append(engine::ScaleTo(*target, engine::Vec3{kPulseScale, kPulseScale, 1}, kPulseSeconds));
  pulse->Append(engine::ScaleTo(*target, engine::Vec3{1, 1, 1}, kPulseSeconds));
  pulse->SetTag(kPulseTag);
  pulse->SetTarget(engine::Ref<engine::Trackable>(target));
}

void ScreenHandler_MainUI::playResFlyFinishEft(float x, float y) {
  if (!m_MainPanel) return;
  engine::SceneObject* effect =
      SovoPrefabLoader::GetEffect(kFinishEffect, engine::Vec3{1, 1, 1}, engine::Quat::Identity(), nullptr);
  if (!effect) return;
  engine::SceneObject& burst = *effect;
  burst.SetParent(&m_MainPanel->Object(), false);
  burst.SetAsLastSibling();
  burst.SetPosition({x, y, 0});
  burst.SetLocalScale({kBurstFromScale, kBurstFromScale, 1});
  auto sequence = engine::MakeSequence();
  sequence->Append(engine::ScaleTo(burst, engine::Vec3{kBurstToScale, kBurstToScale, 1}, kBurstSeconds));
  if (auto* group = burst.GetComponent<engine::CanvasGroup>())
    sequence->Join(engine::FadeTo(*group, 0.0f, kBurstSeconds));
  engine::Ref<engine::SceneObject> held(&burst);
  sequence->AppendCallback([held] {
    if (held) engine::Destroy(*held);
  });
  sequence->SetTarget(engine::Ref<engine::Trackable>(&burst));
}

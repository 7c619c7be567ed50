/*
 * Draws a floating bubble over a building or a patrolling monster, showing either wrapped text or
 * an icon, and passes a tap on to what it floats over. SetText and SetIcon each show one half of
 * the bubble and hide the other, so the later call wins. SetIcon and the placement both read the
 * target and the monster flag kept by the base class, so these have to be set before an icon is
 * chosen. OnFrame advances an animated icon, while OnLateFrame moves the bubble over its target
 * and turns it by the camera. PlayEffect ends the display by swapping both halves for the closing
 * effect.
 */
#include "city/screens/ScreenHandler_FeedbackUI.h"

#include "app/archives/SovoAssetBundleManager.h"
#include "app/archives/SovoAssetBundleType.h"
#include "app/caches/AssetCaches.h"
#include "app/sound/SovoSound.h"
#include "base/Utf.h"
#include "city/ambience/PatrolHandler.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/buildings/kinds/DormHandler.h"
#include "city/buildings/kinds/GemFactoryHandler.h"
#include "city/buildings/kinds/HouseHandler.h"
#include "datatables/texts/TextManager.h"
#include "engine/animation/Animator.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/WorldRenderers.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"
#include "foundation/UIUtility.h"
#include "ui/Shown.h"

TORV_COMPONENT(ScreenHandler_FeedbackUI);

namespace {

constexpr engine::Color kWarningText{0.9f, 0.2f, 0.16f, 1};
// Lifts in world units along y. A building's bubble gets kBubbleLift on top of its height, and the
// dorm and booth lifts are added to that rather than replacing it.
constexpr float kBubbleLift = 1;
constexpr float kMonsterLift = 2;
constexpr float kDormLift = 0.5f;
constexpr float kBoothLift = 3.2f;
constexpr engine::Vec3 kDormIconScale{3, 3, 1};
constexpr engine::Vec3 kGemIconScale{2, 2, 1};

}  // namespace

void ScreenHandler_FeedbackUI::Describe(engine::Fields& fields) {
  FloatUIHandler::Describe(fields);
  fields.Add("BubbleIcon", BubbleIcon)
      .Add("BubbleText", BubbleText)
      .Add("Icon", Icon)
      .Add("TxtMesh", TxtMesh)
      .Add("IsFrameAni", IsFrameAni)
      .Add("FrameAniPeriod", FrameAniPeriod)
      .Add("CloseEff", CloseEff)
      .Add("IconScale", IconScale);
  fields.Action("ClickIcon", this, &ScreenHandler_FeedbackUI::ClickIcon);
}

// The closing effect starts hidden and stays so until PlayEffect shows it.
void ScreenHandler_FeedbackUI::OnCreate() {
  FloatUIHandler::OnCreate();
  m_UITransform = &Object();
  m_Timer = 0;
  SetShown(CloseEff, false);
}

// --- words ------------------------------------------------------------------------------------------------

bool ScreenHandler_FeedbackUI::IsChinese() {
  const TextManager::LANGUAGE language = TextManager::GetInstance().currentLanguage();
  return language == TextManager::CN || language == TextManager::TCN;
}

// Lengths are counted in decoded characters, not UTF-8 bytes, so a multi-byte character is never
// cut in half. The returned index is a position in those characters too, and Wrap applies it to
// its own decoded copy.
ScreenHandler_FeedbackUI::Line ScreenHandler_FeedbackUI::AutoNewLine(const std::string& input, int maxChars,
                                                                     bool chinese) {
  const std::u32string chars = base::DecodeUtf8(input);
  const auto m = static_cast<size_t>(std::max(1, maxChars));
  if (chars.size() <= m) return {input, -1};
  if (chinese) return {base::EncodeUtf8(chars.substr(0, m)) + "\n", static_cast<int>(m)};
  // The search starts at index m, one past the last character that fits, so a word that ends
  // exactly at the limit stays on the line. With "hello brave world" and 11, the space at 11 is
  // found and the line is "hello brave".
  const size_t space = chars.rfind(U' ', m);
  if (space == std::u32string::npos) return {base::EncodeUtf8(chars.substr(0, m)), static_cast<int>(m)};
  // The break replaces the space: it is left out of this line, and the index steps over it so the
  // next line doesn't begin with a blank.
  return {base::EncodeUtf8(chars.substr(0, space)) + "\n", static_cast<int>(space) + 1};
}

// Takes lines off the front until fewer than maxChars characters remain, then adds that remainder
// unbroken. Thirty Chinese characters at 13 a line give 13, 13 and 4. The limit must be positive,
// because the loop ends on a remainder shorter than it.
std::string ScreenHandler_FeedbackUI::Wrap(const std::string& txt, int maxChars, bool chinese) {
  std::string result;
  std::u32string rest = base::DecodeUtf8(txt);
  do {
    const Line line = AutoNewLine(base::EncodeUtf8(rest), maxChars, chinese);
    result += line.text;
    // An index of -1 means the line took everything, so the rest is emptied. This ends the loop
    // when the remainder is exactly maxChars long.
    rest = line.index < 0 ? std::u32string() : rest.substr(static_cast<size_t>(line.index));
  } while (static_cast<int>(rest.size()) >= maxChars);
  return result + base::EncodeUtf8(rest);
}

// The limit and the break rule both follow the language at the time of the call, and the finished
// text isn't wrapped again if the language changes later.
void ScreenHandler_FeedbackUI::SetText(const std::string& txt, bool red) {
  SetShown(BubbleText, true);
  SetShown(BubbleIcon, false);
  if (!TxtMesh) return;
  TxtMesh->SetText(Wrap(txt, MAX_CHAR_PER_LINE(), IsChinese()));
  TxtMesh->SetColor(red ? kWarningText : engine::Color::Black());
}

// --- icon -------------------------------------------------------------------------------------------------

void ScreenHandler_FeedbackUI::SetIcon(const std::string& icon) {
  SetShown(BubbleIcon, true);
  SetShown(BubbleText, false);
  // Without a target building the id is 0, and the choice then rests on the monster flag.
  const int id = m_TargetHandler ? m_TargetHandler->BId() : 0;
  auto* frame = BubbleIcon ? BubbleIcon->GetComponent<engine::SpriteRenderer>() : nullptr;
  // These two get a fixed scale below; without this flag the still-picture path at the end would
  // overwrite it with IconScale.
  const bool keepsIconScale =
      id == static_cast<int>(eBuildingID::GemFactory) || id == static_cast<int>(eBuildingID::MonsterBooth);
  if (m_IsMonster || id == static_cast<int>(eBuildingID::House)) {
    if (frame)
      frame->SetSprite(UIUtility::Sprite("frame6", static_cast<int>(SovoAssetBundleType::SpriteCity)));
  } else if (id == static_cast<int>(eBuildingID::MonsterDorm) ||
             id == static_cast<int>(eBuildingID::MonsterBooth) ||
             id == static_cast<int>(eBuildingID::GemFactory)) {
    if (frame)
      frame->SetSprite(UIUtility::Sprite("frame3", static_cast<int>(SovoAssetBundleType::SpriteCity)));
    if (auto* animator = BubbleIcon->GetComponent<engine::Animator>()) animator->SetEnabled(false);
    if (id == static_cast<int>(eBuildingID::GemFactory)) {
      // The gem workshop shows its icon without a frame, so the frame picture set just above is
      // taken away again.
      if (frame) frame->SetSprite(nullptr);
      if (Icon) Icon->Object().SetLocalScale(kGemIconScale);
    } else {
      if (Icon) Icon->Object().SetLocalScale(kDormIconScale);
      if (auto* box = BubbleIcon->GetComponent<engine::BoxCollider>()) box->SetSize(box->Size() * 2);
    }
  }
  // A monster's icon is looked up among the consumables, a building's among the city sprites.
  const SovoAssetBundleType bundle =
      m_IsMonster ? SovoAssetBundleType::SpriteConsumable : SovoAssetBundleType::SpriteCity;
  if (IsFrameAni) {
    m_Sprites.clear();
    // A bundle whose root has a hash supplies the whole frame list. Otherwise the single sprite of
    // that name becomes a list of one, and OnFrame can run unchanged.
    if (!SovoAssetBundleManager::Instance().GetBundle(bundle).Root().Hash().empty()) {
      m_Sprites = SpriteCache::GetSprites(icon, bundle);
    } else if (std::shared_ptr<engine::Sprite> single = UIUtility::Sprite(icon, static_cast<int>(bundle))) {
      m_Sprites.push_back(single);  // the packaged picture is one frame
    }
    // Index and timer restart together, since the old index could lie beyond the end of a shorter
    // new list.
    m_SpriteIdx = 0;
    m_Timer = 0;
    if (Icon) Icon->SetSprite(m_Sprites.empty() ? nullptr : m_Sprites.front());
    return;
  }
  if (Icon) {
    Icon->SetSprite(UIUtility::Sprite(icon, static_cast<int>(bundle)));
    if (!keepsIconScale) Icon->Object().SetLocalScale({IconScale, IconScale, 2});
  }
}

// Shows the next frame once FrameAniPeriod has passed and wraps to the first after the last. An
// empty list returns early, which also keeps the modulo from dividing by zero.
void ScreenHandler_FeedbackUI::OnFrame() {
  if (!IsFrameAni || m_Sprites.empty() || !Icon) return;
  m_Timer += GetTime().DeltaTime();
  if (m_Timer < FrameAniPeriod) return;
  // The excess is dropped, not carried over: with a period of 0.5, a step taken at 0.52 starts
  // again from 0. A long frame therefore advances the animation by one picture at most.
  m_Timer = 0;
  m_SpriteIdx = (m_SpriteIdx + 1) % m_Sprites.size();
  Icon->SetSprite(m_Sprites[m_SpriteIdx]);
}

// --- placement --------------------------------------------------------------------------------------------

float ScreenHandler_FeedbackUI::ExtraHeight(int buildingId) {
  if (buildingId == static_cast<int>(eBuildingID::MonsterDorm)) return kDormLift;
  if (buildingId == static_cast<int>(eBuildingID::MonsterBooth)) return kBoothLift;
  return 0;
}

// Places the bubble anew each late frame, so it follows a moving monster. A booth 4 high puts it
// at 4 + 1 + 3.2 = 8.2 above the building's position.
void ScreenHandler_FeedbackUI::OnLateFrame() {
  FloatUIHandler::OnLateFrame();
  if (!m_TargetTransform || !m_Camera) return;
  engine::Vec3 at = m_TargetTransform->Position();
  if (m_IsMonster) {
    // Over the monster's body: twice its collider's radius at the collider's height scale, and a little more.
    const float body =
        m_SphereCollider ? 2 * m_SphereCollider->Object().LossyScale().y * m_SphereCollider->Radius() : 0;
    // With radius 0.5 and a height scale of 2 the body counts 2, so the bubble floats 4 above the
    // monster's position; without a collider just kMonsterLift remains.
    at = at + engine::Vec3{0, body + kMonsterLift, 0};
  } else if (BuildingHandler* building = m_TargetHandler.Get()) {
    at = at + engine::Vec3{0, building->Height() + kBubbleLift + ExtraHeight(building->BId()), 0};
  }
  Object().SetPosition(at);
  engine::SceneObject& eye = m_Camera->Object();
  // The bubble faces a point ahead of the camera along its view, not the camera itself.
  Object().LookAt(eye.Position() + eye.Forward() * kLookAhead);
}

// --- taps -------------------------------------------------------------------------------------------------

void ScreenHandler_FeedbackUI::ClickIcon() {
  // Monsters are handled first because they are reached through the target's PatrolHandler, not
  // through a building id.
  if (m_IsMonster) {
    if (auto* patrol = m_TargetTransform ? m_TargetTransform->GetComponent<PatrolHandler>() : nullptr)
      patrol->CollectIconClicked();
    return;
  }
  BuildingHandler* building = m_TargetHandler.Get();
  if (!building) return;
  SovoSound& sound = SovoSound::Instance();
  // The id picks the branch and the cast then confirms the class. A failed cast skips the owner's
  // call, but the sound still plays.
  switch (static_cast<eBuildingID>(building->BId())) {
    case eBuildingID::House:
      if (auto* house = dynamic_cast<HouseHandler*>(building)) house->ClickFeedbackBubble();
      sound.PlaySound(SoundDefine::general_feedback_bubble_001, nullptr, SovoSound::SoundType::UI, 0);
      break;
    case eBuildingID::MonsterDorm:
      if (auto* dorm = dynamic_cast<DormHandler*>(building)) dorm->ClickIcon();
      sound.PlaySound(SoundDefine::general_button_select_001, nullptr, SovoSound::SoundType::UI, 0);
      break;
    case eBuildingID::MonsterBooth:
      BuildingHandlerManager::instance().PlaceMonsterScreen(building);
      sound.PlaySound(SoundDefine::general_button_select_001, nullptr, SovoSound::SoundType::UI, 0);
      break;
    case eBuildingID::GemFactory:
      if (auto* factory = dynamic_cast<GemFactoryHandler*>(building)) factory->ClickIcon();
      sound.PlaySound(SoundDefine::general_button_select_001, nullptr, SovoSound::SoundType::UI, 0);
      break;
    default:
      break;
  }
}

void ScreenHandler_FeedbackUI::PlayEffect() {
  SetShown(BubbleIcon, false);
  SetShown(BubbleText, false);
  SetShown(CloseEff, true);
}

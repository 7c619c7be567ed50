/*
 * Drives one floating battle number or word: its text and colours, its motions and its affinity
 * icon. ShowForDuration and ShowSideBackAttack write the label and then start motions, which are
 * no more than a running flag and a clock until StepMotions advances them each frame along their
 * curves. Colour and shake run as engine tweens instead. Each motion clears its ready flag on
 * starting and sets it on ending. Instances are reused, so Init comes once and each showing has to
 * reset what the last one left behind.
 */
#include "battle/screens/floating/DamageNumberFloatUI.h"

#include <string>

#include "battle/control/ATBattleManager.h"
#include "battle/screens/ScreenHandler_ATBattleUI.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ClientUtils.h"
#include "ui/CanvasGroupRevealer.h"

TORV_COMPONENT(DamageNumberFloatUI);

using AILib::eSovoAffinityRelation;
using AILib::eSovoDamageType;

namespace {

constexpr engine::Color kCriticalYellow{1, 0.92156863f, 0.015686275f, 1};
constexpr engine::Color kDotBlue{0, 0, 1, 1};
constexpr engine::Color kOwnRed{1, 0, 0, 1};
constexpr engine::Color kHealGreen{0, 1, 0, 1};
constexpr engine::Color kOutlineBlack{0, 0, 0, 1};

std::string Text(std::string_view key) {
  return TextManager::GetInstance().GetText(key);
}

// Colours a piece of text by itself, so that one label can hold a word and a number in different
// colours.
std::string Tagged(const engine::Color& color, std::string_view text) {
  return ClientUtils::GetColorText(color, text);
}

}  // namespace

void ShakeData::Describe(engine::Fields& fields) {
  fields.Add("bShake", bShake).Add("time", time).Add("XShakeStrenge", XShakeStrenge);
  fields.Add("vibrato", vibrato).Add("randomness", randomness).Add("delayTime", delayTime);
}

void DamageNumberFloatUI::Describe(engine::Fields& fields) {
  FloatUI::Describe(fields);
  fields.Add("m_NumberText", m_NumberText)
      .Add("m_NumberOutlineText", m_NumberOutlineText)
      .Add("m_Revealer", m_Revealer)
      .Add("m_ShowDuration", m_ShowDuration)
      .Add("FontSize", FontSize);
  fields.Add("AffinityGuard", AffinityGuard).Add("AffinityBreak", AffinityBreak);
  fields.Add("m_MissColorOne", m_MissColorOne)
      .Add("m_MissColorTwo", m_MissColorTwo)
      .Add("m_MissFriend", m_MissFriend)
      .Add("m_Shielded", m_Shielded);
  fields.Add("m_ScaleCurve", m_ScaleCurve)
      .Add("m_AlphaCurve", m_AlphaCurve)
      .Add("m_PositionYCurve", m_PositionYCurve)
      .Add("m_PositionXCurve", m_PositionXCurve);
  fields.Add("m_ShakeData", m_ShakeData)
      .Add("bDoColor", bDoColor)
      .Add("m_ToColor", m_ToColor)
      .Add("time", time);
  fields.Add("m_AdvantageColor", m_AdvantageColor)
      .Add("m_DisadvantageColor", m_DisadvantageColor)
      .Add("m_AdvantageColorEnemy", m_AdvantageColorEnemy)
      .Add("m_DisadvantageColorEnemy", m_DisadvantageColorEnemy);
  fields.Add("RelationTime", RelationTime).Add("m_ColorAnimationCurve", m_ColorAnimationCurve);
  fields.Add("AffinityScaleOffset", AffinityScaleOffset).Add("AffinityPosOffset", AffinityPosOffset);
}

void DamageNumberFloatUI::Init() {
  FloatUI::Init();
  if (m_NumberText) {
    m_NumberGroup = m_NumberText->Object().GetComponent<engine::CanvasGroup>();
    // The label's own outline is the number's outline effect when the layout gives it one.
    if (!m_NumberOutlineText && m_NumberText->Outline()) m_NumberOutlineText = m_NumberText;
  }
  ApplyFontSize();
  if (m_Revealer) m_Revealer->Init(false);
}

void DamageNumberFloatUI::ApplyFontSize() {
  ScreenHandler_ATBattleUI* hud = ScreenHandler_ATBattleUI::Instance.Get();
  if (!hud || !m_NumberText) return;
  // Cut to a whole size: a FontSize of 30 with a DamageTextSize of 1.25 gives 37. It is worked out
  // again on each showing, so a reused number picks up a changed DamageTextSize.
  m_NumberText->SetFontSize(float(int32_t(float(FontSize) * hud->DamageTextSize)));
}

void DamageNumberFloatUI::OnFrame() {
  DoUpdate();
}

void DamageNumberFloatUI::DoUpdate() {
  StepMotions(GetTime().DeltaTime());
  FloatUI::DoUpdate();
}

engine::Vec3 DamageNumberFloatUI::GetScreenPosition(engine::Vec3 worldPos) {
  // Replaces the height of the followed point, so numbers over tall and short monsters start from
  // the same level.
  worldPos.y = kAnchorHeight;
  return FloatUI::GetScreenPosition(worldPos);
}

void DamageNumberFloatUI::ShowForDuration(const AILib::AmmoParam& ammoParam, bool isHeal, int32_t value,
                                          bool mIsDefense, float duration) {
  ApplyFontSize();
  m_IsDefense = mIsDefense;
  // Zero stands for the number's own default. The motions do not read this value: they last as
  // long as their curves.
  if (duration == 0) duration = m_ShowDuration;
  m_LastDuration = duration;
  if (m_NumberText) m_NumberText->SetColor(engine::Color::White());
  m_eSovoAffinityRelationType = eSovoAffinityRelation::None;
  // The last fade wrote its final alpha into the outline colour, so the outline must be made
  // opaque black again.
  if (m_NumberOutlineText)
    m_NumberOutlineText->SetOutline(true, kOutlineBlack, m_NumberOutlineText->OutlineWidth());

  // Without a manager the battle counts as a player attack and the flag is left as it came.
  ATBattleManager* manager = ATBattleManager::instance();
  const ATTACK_DEFENSE_TYPE banner =
      manager ? manager->GetAttackerDefenseType() : ATTACK_DEFENSE_TYPE::PLAYER_ATTACK;
  // In a defence the player's monsters are the defenders: turn the flag round so that it always means the
  // player's opponent.
  if (banner == ATTACK_DEFENSE_TYPE::PLAYER_DEFENSE || banner == ATTACK_DEFENSE_TYPE::FIRST_BATTLE)
    m_IsDefense = !m_IsDefense;

  const std::string number = std::to_string(value);
  // In a player attack a monster flagged as defender is the opponent and gets a white number. In a
  // player defence the same flag has been turned to false, and the number is red.
  const bool opponent = m_IsDefense;
  if (m_NumberText) {
    engine::Label& label = *m_NumberText;
    switch (ammoParam.m_DamageType) {
      case eSovoDamageType::None:
      case eSovoDamageType::Normal:
      case eSovoDamageType::Splash:
        label.SetText(number);
        label.SetColor(opponent ? engine::Color::White() : kOwnRed);
        // Just the plain damage types keep their relation. For the others it stays None, and
        // PlayDamageColorTween then does nothing.
        m_eSovoAffinityRelationType = ammoParam.m_affinityRelation;
        break;
      case eSovoDamageType::Critical:
        label.SetText(Tagged(kCriticalYellow, Text("Battle_Msg_Critical") + " ") +
                      Tagged(opponent ? engine::Color::White() : kOwnRed, number));
        break;
      case eSovoDamageType::DOT:
        label.SetText(Tagged(opponent ? kDotBlue : kOwnRed, number));
        break;
      case eSovoDamageType::Blocked:
        label.SetText(Tagged(m_MissColorOne, Text("Battle_Msg_Blocked") + " ") +
                      Tagged(opponent ? m_MissColorTwo : m_MissFriend, number));
        break;
      case eSovoDamageType::Shielded:
        // A shielded hit shows its word without the value.
        label.SetText(Tagged(m_Shielded, Text("Battle_Msg_Shielded") + " "));
        break;
      default:  // Ignored: the label keeps what it showed
        break;
    }
    // Replaces whatever text the damage type chose, so a critical heal shows its green number
    // without the critical word.
    if (isHeal) label.SetText(Tagged(kHealGreen, number));
  }
  Show(ammoParam.m_DamageType, isHeal, false);
}

// The damage type decides which motions run: direct hits rise, fade and scale, DOT and blocked
// ones skip the scaling, and shielded ones drift sideways while fading.
void DamageNumberFloatUI::Show(eSovoDamageType damageType, bool isHeal, bool isDefense) {
  (void)isDefense;
  switch (damageType) {
    case eSovoDamageType::None:
    case eSovoDamageType::Normal:
    case eSovoDamageType::Critical:
    case eSovoDamageType::Splash:
      StartRise();
      StartFade();
      StartScale();
      break;
    case eSovoDamageType::DOT:
    case eSovoDamageType::Blocked:
      StartRise();
      StartFade();
      break;
    case eSovoDamageType::Shielded:
      ShowSideAttackSide();
      StartFade();
      break;
    default:
      break;
  }
  if (bDoColor) StartColorTween();
  // A heal rises and fades whatever its type, even one that started nothing above. For a shielded
  // heal the rise replaces the drift, as both use m_Position.
  if (isHeal) {
    StartRise();
    StartFade();
  }
  if (m_ShakeData.bShake) Shake();
}

void DamageNumberFloatUI::ShowSideBackAttack(const AILib::AmmoParam& ammoParam, float duration) {
  (void)duration;
  ApplyFontSize();
  // Limits the word to the first attack index with at least one hit, so the later attacks of a
  // series do not repeat it.
  if (ammoParam.m_AttackIndex != 0 || ammoParam.m_HitCount < 1) return;
  if (m_NumberText) {
    // Any direction but Back reads as a side attack; the caller has to sort out frontal hits
    // first.
    const bool back = ammoParam.m_DamageDirection == AILib::eDamageDirection::Back;
    m_NumberText->SetText(Text(back ? "Battle_Msg_BackAttack" : "Battle_Msg_SideAttack"));
  }
  StartRise();
  StartScale();
  StartFade();
  if (m_ShakeData.bShake) Shake();
}

void DamageNumberFloatUI::ShowSideAttackSide() {
  StartDrift();
}

// Rise and drift share one clock and m_Drive, so whichever starts later takes over the position.
void DamageNumberFloatUI::StartRise() {
  m_Position = {true, 0};
  m_Drive = eDrive::eRise;
  bPosReady = false;
}

void DamageNumberFloatUI::StartDrift() {
  m_Position = {true, 0};
  m_Drive = eDrive::eDrift;
  bPosReady = false;
}

void DamageNumberFloatUI::StartScale() {
  m_Scale = {true, 0};
  bScaleReady = false;
  // StepMotions drives x and y and keeps z, so this is what brings z back to one.
  if (m_NumberText) m_NumberText->Object().SetLocalScale(engine::Vec3::One());
}

void DamageNumberFloatUI::StartFade() {
  m_Alpha = {true, 0};
  bAlphaReady = false;
}

void DamageNumberFloatUI::SetAlpha(float alpha) {
  if (m_NumberGroup) m_NumberGroup->SetAlpha(alpha);
  // The outline has a colour of its own and is given the same alpha as the group, so that both
  // fade together.
  if (m_NumberOutlineText) {
    engine::Label& outlined = *m_NumberOutlineText;
    outlined.SetOutline(true, outlined.OutlineColor().WithAlpha(alpha), outlined.OutlineWidth());
  }
}

// The three motions have separate clocks and end independently, each when its own curve is used
// up. The clocks also run without a label, so the ready flags are still set and the number does
// not stay busy.
void DamageNumberFloatUI::StepMotions(float delta) {
  engine::SceneObject* label = m_NumberText ? &m_NumberText->Object() : nullptr;
  if (m_Position.running) {
    m_Position.elapsed += delta;
    const engine::AnimationCurve& curve = m_Drive == eDrive::eRise ? m_PositionYCurve : m_PositionXCurve;
    if (label) {
      // Starts from the current position, so that a rise changes y alone and keeps x and z.
      engine::Vec3 at = label->LocalPosition();
      if (m_Drive == eDrive::eRise) {
        at.y = curve.Evaluate(m_Position.elapsed);
      } else {
        at.x = curve.Evaluate(m_Position.elapsed);
        at.y = kDriftHeight;
      }
      label->SetLocalPosition(at);
    }
    if (m_Position.elapsed >= curve.Length()) {
      m_Position.running = false;
      bPosReady = true;
    }
  }
  if (m_Scale.running) {
    m_Scale.elapsed += delta;
    if (label) {
      const float s = m_ScaleCurve.Evaluate(m_Scale.elapsed);
      label->SetLocalScale({s, s, label->LocalScale().z});
    }
    if (m_Scale.elapsed >= m_ScaleCurve.Length()) {
      m_Scale.running = false;
      bScaleReady = true;
    }
  }
  if (m_Alpha.running) {
    // With no curve the fade ends at once and the alpha stays untouched, instead of taking
    // whatever an empty curve yields.
    if (m_AlphaCurve.IsEmpty()) {
      m_Alpha.running = false;
      bAlphaReady = true;
    } else {
      m_Alpha.elapsed += delta;
      SetAlpha(m_AlphaCurve.Evaluate(m_Alpha.elapsed));
      if (m_Alpha.elapsed >= m_AlphaCurve.Length()) {
        m_Alpha.running = false;
        bAlphaReady = true;
      }
    }
  }
}

void DamageNumberFloatUI::StartColorTween() {
  // Two live tweens would both write the label's colour, so the old one is ended first.
  if (m_ColorTween) m_ColorTween->Kill();
  m_ColorTween.reset();
  if (!m_NumberText) return;
  // Started from Show, this replaces the label colour that ShowForDuration chose, such as the red
  // for the player's own monsters.
  m_NumberText->SetColor(engine::Color::White());
  m_ColorTween = engine::ColorTo(*m_NumberText, m_ToColor, time);
}

void DamageNumberFloatUI::PlayDamageColorTween() {
  const bool advantage = m_eSovoAffinityRelationType == eSovoAffinityRelation::Advantage;
  const bool disadvantage = m_eSovoAffinityRelationType == eSovoAffinityRelation::Disadvantage;
  if ((!advantage && !disadvantage) || !m_NumberText) return;
  if (m_ColorTween) m_ColorTween->Kill();
  // The colours named Enemy serve the player's own monsters here. An m_IsDefense of true means the
  // opponent after the turn in ShowForDuration and selects the other pair.
  engine::Color from = advantage ? m_AdvantageColorEnemy : m_DisadvantageColorEnemy;
  if (m_IsDefense) from = advantage ? m_AdvantageColor : m_DisadvantageColor;
  m_NumberText->SetColor(from);
  auto tween = engine::ColorTo(*m_NumberText, engine::Color::White(), RelationTime);
  if (!m_ColorAnimationCurve.IsEmpty()) tween->SetEase(m_ColorAnimationCurve);
  m_ColorTween = tween;
}

void DamageNumberFloatUI::Shake() {
  if (!m_NumberText) return;
  // The shake moves the label's parent, because StepMotions writes the label's own position every
  // frame and would wipe the shake out.
  engine::SceneObject* holder = m_NumberText->Object().Parent();
  if (!holder) return;
  // Killed before the flag is cleared, since the old shake's OnKill handler sets bShakeReady to
  // true.
  if (m_ShakeTween) m_ShakeTween->Kill();
  bShakeReady = false;
  // A shake that was cut short can leave the holder off centre; without this the offset would
  // carry over into the next one.
  holder->SetLocalPosition(engine::Vec3::Zero());
  const float strength = m_ShakeData.XShakeStrenge;
  m_ShakeTween = engine::ShakePosition(*holder, m_ShakeData.time, {strength, strength, strength},
                                       m_ShakeData.vibrato, m_ShakeData.randomness, true);
  // The tween can outlive the number, so its handlers hold a Ref and test it rather than use a
  // bare pointer.
  engine::Ref<DamageNumberFloatUI> self(this);
  m_ShakeTween->SetDelay(m_ShakeData.delayTime);
  m_ShakeTween->OnComplete([self] {
    if (self) self->bShakeReady = true;
  });
  // A killed shake counts as finished too; otherwise the flag would stay false with nothing left
  // to set it.
  m_ShakeTween->OnKill([self] {
    if (self) self->bShakeReady = true;
  });
}

void DamageNumberFloatUI::Replay() {
  StartRise();
  StartScale();
  StartFade();
  PlayDamageColorTween();
  // Both colour tweens share m_ColorTween, so with bDoColor set this one ends the affinity tween
  // just started.
  if (bDoColor) StartColorTween();
  if (m_ShakeData.bShake) Shake();
}

void DamageNumberFloatUI::Fade(CanvasGroupRevealer& revealer) {
  (void)revealer;
  m_LastDuration = 0;
  if (m_Revealer) m_Revealer->HidePanel();
}

int32_t DamageNumberFloatUI::AffinityRelation(AILib::eAffinity attacker, AILib::eAffinity target) {
  using AILib::eAffinity;
  // Each element beats the next one round the cycle.
  auto beats = [](eAffinity a, eAffinity b) {
    return (a == eAffinity::Water && b == eAffinity::Fire) || (a == eAffinity::Fire && b == eAffinity::Air) ||
           (a == eAffinity::Air && b == eAffinity::Earth) ||
           (a == eAffinity::Earth && b == eAffinity::Lightning) ||
           (a == eAffinity::Lightning && b == eAffinity::Water);
  };
  // Water against Fire gives 1 and Fire against Water gives -1. Equal elements and pairs that are
  // not neighbours in the cycle, such as Water and Earth, give 0.
  if (beats(attacker, target)) return 1;
  if (beats(target, attacker)) return -1;
  return 0;
}

void DamageNumberFloatUI::ShowAffinityIndicator(AILib::eAffinity attacker, AILib::eAffinity target) {
  if (!AffinityBreak || !AffinityGuard) return;
  const int32_t relation = AffinityRelation(attacker, target);
  // A reused number may still carry the icon of its last hit, so an even matchup hides both.
  if (relation == 0) {
    AffinityBreak->SetActive(false);
    AffinityGuard->SetActive(false);
    return;
  }
  StartTask(PlaceAffinityIcon(relation));
}

engine::Task DamageNumberFloatUI::PlaceAffinityIcon(int32_t relation) {
  // Marks this call as the latest. If two calls come in one frame and take 5 and 6, the first
  // wakes up, finds 6 and stops, leaving the icon to the second.
  const uint64_t show = ++m_AffinityShow;
  co_await engine::NextFrame();  // the label has its new size by then
  if (show != m_AffinityShow || !AffinityBreak || !AffinityGuard) co_return;
  engine::SceneObject& icon = relation > 0 ? *AffinityBreak : *AffinityGuard;
  engine::SceneObject& other = relation > 0 ? *AffinityGuard : *AffinityBreak;
  float width = 0;
  if (m_NumberText) {
    const std::optional<engine::Vec2> preferred = m_NumberText->PreferredSize();
    // Without a preferred size the width counts as 0 and the icon sits at AffinityPosOffset alone.
    width = preferred ? preferred->x : 0;
  }
  // Half the width reaches the right edge of a text centred on the anchor: a width of 80 and an x
  // offset of 10 put the icon at 50.
  if (auto* rect = icon.GetComponent<engine::RectTransform>())
    rect->SetAnchoredPosition({width * 0.5f + AffinityPosOffset.x, AffinityPosOffset.y});
  icon.SetLocalScale({AffinityScaleOffset, AffinityScaleOffset, 1});
  icon.SetActive(true);
  other.SetActive(false);
}

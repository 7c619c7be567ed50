// The crate presentation of the shop: the portal with a lighting ball a result, each result in turn on the
// display stage (a new monster rises and shows its tier, one the player had turns into its cards), then the
// results overlay. The reply handler has already added what the crate gave; this only shows it.

#include <algorithm>
#include <random>
#include <string>

#include "app/archives/SovoAssetBundleType.h"
#include "app/caches/SovoPrefabLoader.h"
#include "app/sound/SoundDefine.h"
#include "app/sound/SovoSound.h"
#include "app/tutorial/TutorialManager.h"
#include "battle/agents/PreviewSpawn.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "collection/model/CardManager.h"
#include "collection/model/Cards.h"
#include "datatables/texts/TextManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "foundation/SovoLayerManager.h"
#include "foundation/UIUtility.h"
#include "render/GlobalObjs.h"
#include "render/StudioLight.h"
#include "shop/crates/DisplayEffectCtrl.h"
#include "shop/crates/DrawResultUICtrl.h"
#include "shop/crates/EntryEffectCtrl.h"
#include "shop/currency/CurrencyManager.h"
#include "shop/screens/ShopData.h"
#include "shop/store/ShopManager.h"
#include "simulation/brain/SovoAIEnums.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "simulation/facade/SovoFacadeRecords.h"
#include "ui/Shown.h"
#include "ui/boxes/MsgBox.h"

using namespace TorvProtocol;

namespace {

// Object names and paths this presentation looks up by text. The two camera paths are searched
// inside the portal and the display stage, so they must match how those objects are laid out.
constexpr const char* kPortalTemplate = "fx_big_portal";
constexpr const char* kDisplayEffect = "fx_monster_store";
constexpr const char* kResultOverlay = "DrawResultUI";
constexpr const char* kPortalCamera = "Camera";
constexpr const char* kStageCamera = "Stage/Camera";
constexpr const char* kFailedText = "Shop_Draw_Failed";

// Length of an untouched portal. ShowEntry copies it into m_EntryDuration for each opening,
// because a tap shortens that field.
constexpr float kEntrySeconds = 10.0f;
// What is left of the portal after a tap, so that its final look stays up for a moment before the
// stage takes over.
constexpr float kSkippedEntryRest = 0.05f;
constexpr float kSwitchSeconds = 1.0f;
constexpr float kMonsterSeconds = 2.3f;
constexpr float kEffectSeconds = 2.1f;
// Counted from the last reset of m_Timer, not from the card's appearance, since entering ShowCard
// leaves the timer running. After a monster's 2.3 seconds the card stays 1.2 more. A card stack
// that skips the monster arrives with about 1.0 on the timer and stays about 2.5.
constexpr float kCardSeconds = 3.5f;
constexpr float kMaxReadiness = 75.0f;
// Rarities 1 and 2 get the plain success sound in ShowEffect, 3 and above the grander one.
constexpr int32_t kFirstGrandRarity = 3;
// Only whether this is above zero reaches the render texture, as its depth flag.
constexpr int kDepthBits = 16;
// The cost id that means diamonds, the same number as kJumpDiamonds. GiveBackOpening returns any
// other cost id as a stack of cards.
constexpr int32_t kDiamondCost = 61;

// Searching backwards from position 0 can match only at the very start, so "Toon/Lit" passes and
// "Custom/Toon/Lit" does not. A material without a shader counts as not toon.
bool IsToonShader(const engine::Material& material) {
  const auto& shader = material.GetShader();
  return shader && shader->Name().rfind("Toon/", 0) == 0;
}

// Plays on the city audio source. SwitchToDisplay stops the source it gets from the same call,
// which cuts off the portal's rolling sound.
void PlayUiSound(SoundDefine sound) {
  SovoSound& sounds = SovoSound::Instance();
  sounds.PlaySound(sound, sounds.LoadCityAudioSource(), SovoSound::SoundType::UI, 0);
}

// The frame sprite's base name of a result card; empty for a kind without a frame.
std::string FrameName(eShopResultType resultType, int32_t cardType, int32_t rarity) {
  switch (resultType) {
    case eShopResultType::TrainerCard:
    case eShopResultType::Monster:
    case eShopResultType::GeneralCardFromMonster:
      // Rarity picks the frame here, so 3 gives "card_03". The number is not range checked, so
      // callers have to pass a rarity that has a frame.
      return "card_0" + std::to_string(rarity);
    // General cards take their frame from the card type alone; their rarity is ignored.
    case eShopResultType::GeneralCard:
      switch (static_cast<eCardType>(cardType)) {
        case eCardType::MonsterAttrCard:
        case eCardType::TrainerAttrCard:
          return "card_01";
        case eCardType::GeneCard:
          return "card_04";
        case eCardType::MasterCard:
        case eCardType::MasterCardShard:
          return "card_02";
        case eCardType::GeneCardShard:
          return "card_03";
        default:
          return "";
      }
  }
  return "";
}

}  // namespace

// --- the state machine ---

void ShopData::SetState(eShopState state) {
  // The state is stored before its enter action because that action may itself call SetState, as
  // ShowMonster does for a card. The inner call then runs to its end first, and m_State holds the
  // later state when control returns here.
  m_State = state;
  EnterState(state);
  // Cleared only after the enter action, so a tap affects the state it leads to, and any state
  // entered from within that action, but not the steps that follow by timer.
  m_IsSkip = false;
}

bool ShopData::IsLastOne() const {
  // With 5 results the last one is index 4. Before the first SwitchToDisplay the index is -1.
  return m_ResultsNum == m_ResultIndex + 1;
}

bool ShopData::OnLastRow() const {
  return m_ResultsNum == 1 || IsLastOne();
}

const ShopResultListData* ShopData::RowOnShow() const {
  // Null before the first result has been reached and when the index is past the rows, so callers
  // have to check it.
  if (m_ResultIndex < 0 || static_cast<size_t>(m_ResultIndex) >= m_ResultListDatas.size()) return nullptr;
  return &m_ResultListDatas[static_cast<size_t>(m_ResultIndex)];
}

void ShopData::EnterState(eShopState state) {
  switch (state) {
    case eShopState::Idle:
      // Entering Idle forgets the noted spend, so a refund has to come before it. The portal,
      // stage and overlay are only hidden here and are reused by the next opening;
      // DestroyPresentation is what removes them.
      m_OpeningSpend.reset();
      SetShown(m_ClickBg, false);
      if (m_EntryUniverse) {
        if (auto* entry = m_EntryUniverse->GetComponent<EntryEffectCtrl>()) entry->HideFancyEffect();
        m_EntryUniverse->SetActive(false);
      }
      SetShown(m_DrawDisplayEfcCtrl, false);
      SetShown(m_CardModel, false);
      HideMonsterModel();
      SetShown(m_DrawResultUICtrl, false);
      break;
    case eShopState::WaitDataReady:
      MsgBox::Instance().OpenWaitingHint();
      // Drops the flag left by an earlier reply, so the portal cannot start until ParseCrateResult
      // has accepted the new one.
      m_ServerDataReady = false;
      m_OpeningSpend.reset();  // the purchase notes its spend after this
      break;
    case eShopState::ShowEntry:
      SetShown(m_ClickBg, true);
      ShowEntry();
      PlayUiSound(SoundDefine::general_gacha_altar_rolling);
      m_Timer = 0;
      MsgBox::Instance().CloseWaitingHint();
      break;
    case eShopState::SwitchToDisplay:
      // ParseCrateResult leaves the index at -1, so the first pass shows row 0. It must advance
      // before RowOnShow is read below.
      ++m_ResultIndex;
      if (engine::AudioSource* source = SovoSound::Instance().LoadCityAudioSource()) source->Stop();
      HideMonsterModel();
      // The portal and the stage cameras draw into the same texture, so the portal is switched off
      // before the stage is shown.
      if (m_EntryUniverse) m_EntryUniverse->SetActive(false);
      if (const ShopResultListData* row = RowOnShow()) ShowDisplayUniverse(*row);
      m_Timer = 0;
      break;
    case eShopState::ShowMonster:
      ShowMonsterModel();
      // Creating the monster may have moved on already (a card without a monster goes to its card).
      if (m_State == eShopState::ShowMonster && m_ResultsNum > 1) ShowResultUI(DrawResultUICtrl::kPlaying);
      break;
    case eShopState::ShowEffect: {
      // Without a stage the effect counts as rarity 1, and the timer still carries the sequence
      // on.
      const int32_t rarity = m_DrawDisplayEfcCtrl ? m_DrawDisplayEfcCtrl->MonsterRarity() : 1;
      if (m_DrawDisplayEfcCtrl) m_DrawDisplayEfcCtrl->ShowTier(true, rarity);
      PlayUiSound(rarity < kFirstGrandRarity ? SoundDefine::general_button_success_002
                                             : SoundDefine::general_TeamManage_new_skill);
      m_StartTimer = true;
      m_Timer = 0;
      break;
    }
    case eShopState::ShowCard:
      PlayUiSound(SoundDefine::general_gacha_card_rarity_002);
      HideMonsterModel();
      // The skip flag is still set when a tap led here, so the stage can be told to shorten the
      // card's turn.
      if (m_DrawDisplayEfcCtrl) m_DrawDisplayEfcCtrl->ShowCard(m_IsSkip);
      m_StartTimer = true;
      // A tap that reaches the last card goes straight on to the results, so the player need not
      // tap again. With 5 results this happens at index 4; at index 2 the card is shown and its
      // timer runs.
      if (m_IsSkip && OnLastRow()) {
        m_StartTimer = false;
        SetState(eShopState::Result);
      }
      break;
    case eShopState::Result: {
      const bool singleNewMonster = m_ResultsNum == 1 && !m_ResultListDatas.empty() &&
                                    m_ResultListDatas.front().ResultType == eShopResultType::Monster;
      // A single new monster stays on the stage behind its result; anything else leaves the stage.
      if (!singleNewMonster) HideMonsterModel();
      // SkipAll can arrive from an earlier row, so the index is moved to the last one and
      // IsLastOne holds from here on.
      m_ResultIndex = m_ResultsNum - 1;
      if (m_DrawDisplayEfcCtrl) m_DrawDisplayEfcCtrl->ShowTier(false, 0);
      ShowResultUI(m_ResultsNum == 1 ? DrawResultUICtrl::kOne : DrawResultUICtrl::kList);
      if (m_ResultsNum > 1 && m_DrawDisplayEfcCtrl) m_DrawDisplayEfcCtrl->ToIdle();
      break;
    }
  }
}

void ShopData::UpdatePresentation() {
  // One clock serves all states. It also runs while idle, so a state that measures from its own
  // start has to set it to 0 on entering.
  m_Timer += GetTime().DeltaTime();
  switch (m_State) {
    case eShopState::Idle:
    case eShopState::Result:
      break;
    case eShopState::WaitDataReady:
      CheckPortalLoaded();
      // Both the reply and the portal object are needed, in either order. The portal is created in
      // the line above if it is still pending, so a reply that is already in can start the show in
      // the same frame.
      if (m_ServerDataReady && m_EntryUniverse) SetState(eShopState::ShowEntry);
      break;
    case eShopState::ShowEntry:
      if (m_Timer >= m_EntryDuration) SetState(eShopState::SwitchToDisplay);
      break;
    case eShopState::SwitchToDisplay:
      if (m_Timer >= kSwitchSeconds) SetState(eShopState::ShowMonster);
      break;
    case eShopState::ShowMonster:
      // m_StartTimer is set once the monster step has been prepared and cleared before the change
      // of state, so one timeout causes one change.
      if (m_StartTimer && m_Timer >= kMonsterSeconds) {
        m_StartTimer = false;
        // A new monster goes on to its tier effect; one the player already had turns into its
        // card.
        SetState(m_NewMonster ? eShopState::ShowEffect : eShopState::ShowCard);
      }
      break;
    case eShopState::ShowEffect:
    case eShopState::ShowCard:
      if (m_StartTimer && m_Timer >= (m_State == eShopState::ShowEffect ? kEffectSeconds : kCardSeconds)) {
        m_StartTimer = false;
        // Either leaves for the results or loops back to SwitchToDisplay, which moves on to the
        // next row.
        SetState(OnLastRow() ? eShopState::Result : eShopState::SwitchToDisplay);
      }
      break;
  }
}

// --- taps and the overlay's buttons ---

void ShopData::OnClickSkip() {
  switch (m_State) {
    case eShopState::ShowEntry:
      if (m_EntryUniverse)
        if (auto* entry = m_EntryUniverse->GetComponent<EntryEffectCtrl>()) entry->SetToFinalStatus();
      // Brings the end forward instead of changing state at once: a tap at 3.2 seconds ends the
      // portal at 3.25. Another tap before then counts the short rest anew.
      m_EntryDuration = m_Timer + kSkippedEntryRest;
      break;
    case eShopState::SwitchToDisplay:
      m_IsSkip = true;
      SetState(eShopState::ShowMonster);
      break;
    case eShopState::ShowMonster:
      m_IsSkip = true;
      // A monster the player had still gets its card step, with the skip flag set. A new monster
      // has no card, so the tap passes over its tier effect to the next row or the results.
      if (!m_NewMonster)
        SetState(eShopState::ShowCard);
      else
        SetState(OnLastRow() ? eShopState::Result : eShopState::SwitchToDisplay);
      break;
    case eShopState::ShowCard:
      m_IsSkip = true;
      SetState(OnLastRow() ? eShopState::Result : eShopState::SwitchToDisplay);
      break;
    // Taps do nothing while waiting for the reply, during the tier effect, on the results and when
    // idle.
    default:
      break;
  }
}

void ShopData::SkipAll() {
  SetState(eShopState::Result);
}

void ShopData::ClickConfirm() {
  // The presentation is put away before the tutorial hears of it, so whatever the tutorial does
  // next finds the shop idle.
  SetState(eShopState::Idle);
  if (TabType == eShopTab::eMonster)
    TutorialManager::Instance()->TriggerFinish(eTutorialFinishCond::DrawMonsterEnd, -1);
  else if (TabType == eShopTab::eCard)
    TutorialManager::Instance()->TriggerFinish(eTutorialFinishCond::DrawTCEnd, -1);
}

void ShopData::ClickDoAgain() {
  // Ignored until the whole tutorial is finished. After that it makes an ordinary purchase of the
  // crate still named by SelItemId.
  if (!TutorialManager::Instance()->AllFinished()) return;
  if (TabType == eShopTab::eMonster)
    OnPurchaseMonsterCrate(SelItemId);
  else if (TabType == eShopTab::eCard)
    OnPurchaseRuneChest(SelItemId);
}

// --- the reply ---

bool ShopData::GiveBackOpening() {
  if (!m_OpeningSpend) return false;
  const OpeningSpend spend = *m_OpeningSpend;
  // Cleared before anything is returned, so a second call finds nothing and the same spend cannot
  // be given back twice.
  m_OpeningSpend.reset();
  if (spend.Free) {
    ShopManager& shop = *ShopManager::Instance();
    // The note does not hold the crate's id, so TabType and SelItemId must still be those of the
    // opening when the refusal arrives.
    GachaData* crate =
        TabType == eShopTab::eCard ? shop.GetCardGachaData(SelItemId) : shop.GetMonsterGachaData(SelItemId);
    if (crate) crate->CurFreeChances += 1;
  } else if (spend.CostId == kDiamondCost) {
    // For an opening noted with cost id 61 and price 300, 300 diamonds are added back to the
    // current balance. A price of 5 in another item returns a stack of 5 through AddCards.
    CurrencyManager::Instance()->SetDiamonds(CurrencyManager::Instance()->Diamonds() + spend.Price);
  } else if (spend.Price > 0) {
    CardManager::Instance().AddCards(GeneralCardData{spend.CostId, spend.Price});
  }
  return true;
}

void ShopData::FailOpening() {
  // The waiting hint is closed here because a failed opening does not reach ShowEntry, which
  // closes it otherwise.
  MsgBox::Instance().CloseWaitingHint();
  MsgBox::Instance().OpenMsgBox(eMsgStyle::OK, "Error", TextManager::GetInstance().GetText(kFailedText), {},
                                {});
  SetState(eShopState::Idle);
}

void ShopData::ParseCrateResult(int32_t status, const std::optional<std::vector<GeneralCardData>>& gCards,
                                const std::optional<std::vector<MonsterToCardData>>& mCards,
                                const std::optional<std::vector<TrainerCardData>>& tCards,
                                const std::optional<std::vector<MonsterData>>& monsters,
                                const std::optional<CrateData>& cData) {
  // A refusal, a crate the tab has no record of and a crate that gave nothing have nothing to play: the
  // player learns so and the shop takes taps again.
  if (status != 1) {
    // Must come before FailOpening, whose change to Idle discards the noted spend.
    GiveBackOpening();
    FailOpening();
    return;
  }
  m_OpeningSpend.reset();  // granted: the server charged what the purchase spent here
  m_GeneralCards = gCards.value_or(std::vector<GeneralCardData>{});
  m_MonGeneralCards = mCards.value_or(std::vector<MonsterToCardData>{});
  m_TrainerCards = tCards.value_or(std::vector<TrainerCardData>{});
  m_Monsters = monsters.value_or(std::vector<MonsterData>{});
  // A reply without crate data looks up id 0. Tabs other than the two crate tabs get no record,
  // and both cases end in the error box if nothing is found.
  const int32_t id = cData ? cData->Id : 0;
  const GachaData* crate = TabType == eShopTab::eMonster ? ShopManager::Instance()->GetMonsterGachaData(id)
                           : TabType == eShopTab::eCard  ? ShopManager::Instance()->GetCardGachaData(id)
                                                         : nullptr;
  if (!crate) {
    FailOpening();
    return;
  }
  m_ResultListDatas = CrateResultRows(gCards, mCards, monsters);
  // One before the first row, because SwitchToDisplay advances the index before it reads a row.
  m_ResultIndex = -1;
  m_ResultsNum = static_cast<int32_t>(m_ResultListDatas.size());
  if (m_ResultsNum == 0) {
    FailOpening();
    return;
  }
  UIUtility::ShuffleList(m_ResultListDatas);
  // Has to follow the shuffle, which would otherwise scatter the order it sets.
  PutNewMonstersFirst(m_ResultListDatas);
  // Set last, once rows, count and index are complete, because UpdatePresentation starts the
  // portal on this flag.
  m_ServerDataReady = true;
}

// --- the portal ---

void ShopData::PreloadUniverse() {
  if (m_EntryUniverse || m_PortalLoadPending) return;
  // Only marks the portal as wanted. The object is made by CheckPortalLoaded, which
  // UpdatePresentation calls while waiting for a reply. After DestroyPresentation this must run
  // again, or the next wait has no portal to go on with.
  m_PortalLoadPending = true;
}

void ShopData::CheckPortalLoaded() {
  if (!m_PortalLoadPending) return;
  // Cleared first, so one request makes one portal. It is created inactive and stays hidden until
  // ShowEntry.
  m_PortalLoadPending = false;
  engine::SceneObject& made = GetScene().Instantiate(kPortalTemplate);
  made.SetActive(false);
  m_EntryUniverse = &made;
}

void ShopData::DropPendingLoads() {
  m_PortalLoadPending = false;
}

void ShopData::ShowEntry() {
  if (TabType != eShopTab::eMonster && TabType != eShopTab::eCard) return;
  if (!m_EntryUniverse) return;
  // Active first: the balls' delayed lighting runs on the scene's own component.
  m_EntryUniverse->SetActive(true);
  auto* entry = m_EntryUniverse->GetComponent<EntryEffectCtrl>();
  if (entry) entry->ShowFancyEffect(m_ResultListDatas);
  // Restores the full length, which a tap during an earlier opening may have cut short.
  m_EntryDuration = kEntrySeconds;
  engine::SceneObject* cameraObject = m_EntryUniverse->Find(kPortalCamera);
  m_3DCam = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
  if (entry) entry->SetAniSpeed(1);
  ViewThrough(m_3DCam.Get());
}

// --- the display stage ---

void ShopData::ViewThrough(engine::Camera* camera) {
  if (!camera || !m_ClickBg) return;
  auto* view = m_ClickBg->GetComponent<engine::UIImage>();
  if (!view) return;
  // Kept at 1 or more, so a window reporting no size does not lead to an empty texture.
  const int width = std::max(1, engine::Screen::Width());
  const int height = std::max(1, engine::Screen::Height());
  // One screen-sized texture is shared by the portal and the stage and kept between rows. The size
  // is compared only when a camera is connected, so a window resized in the middle of a step is
  // matched at the next step.
  if (!m_PresentationTex)
    m_PresentationTex = std::make_shared<engine::RenderTexture>(width, height, kDepthBits > 0);
  else if (m_PresentationTex->Width() != width || m_PresentationTex->Height() != height)
    m_PresentationTex->Resize(width, height);
  camera->SetTargetTexture(m_PresentationTex);
  StudioLight::Give(*camera);
  view->SetTexture(m_PresentationTex);
}

void ShopData::ShowDisplayUniverse(const ShopResultListData& row) {
  // The stage is made for the first row and kept; later rows only run Init again with their own
  // data. If it cannot be made, the row goes on without a stage.
  if (!m_DrawDisplayEfcCtrl) {
    engine::SceneObject* made =
        SovoPrefabLoader::GetEffect(kDisplayEffect, engine::Vec3{0, 0, 0}, engine::Quat::Identity(), nullptr);
    m_DrawDisplayEfcCtrl = made ? made->GetComponent<DisplayEffectCtrl>() : nullptr;
  }
  if (!m_DrawDisplayEfcCtrl) return;
  m_DrawDisplayEfcCtrl->Object().SetActive(true);
  if (engine::SceneObject* camera = m_DrawDisplayEfcCtrl->Object().Find(kStageCamera))
    ViewThrough(camera->GetComponent<engine::Camera>());
  m_DrawDisplayEfcCtrl->Init(row);
}

void ShopData::ShowMonsterModel() {
  // Openings on the card tab have no monster step and go directly to the card.
  if (TabType != eShopTab::eMonster) {
    SetState(eShopState::ShowCard);
    return;
  }
  const ShopResultListData* row = RowOnShow();
  if (!row) return;
  // A card stack has no monster to raise: it shows as its card at once.
  if (row->ResultType == eShopResultType::GeneralCard || row->ResultType == eShopResultType::TrainerCard) {
    m_NewMonster = false;
    SetState(eShopState::ShowCard);
    return;
  }
  if (row->MId < 1) return;
  // Decides the rest of this row's path, both for the timer and for a tap: tier effect when true,
  // card when false.
  m_NewMonster = row->ResultType == eShopResultType::Monster;
  if (m_DrawDisplayEfcCtrl) m_DrawDisplayEfcCtrl->ShowMonster(m_IsSkip);

  // Each showing draws a readiness from 0 up to 75 for the preview, from the scene's own random
  // source.
  std::uniform_real_distribution<float> readiness(0.0f, kMaxReadiness);
  const float drawn = readiness(GetScene().Random());
  AILib::SpawningInfo spawn = PreviewSpawningInfo(row->MId, drawn);
  // Set after the preview record is built, so the monster appears with the stars of this result.
  spawn.m_RNum = row->Stars;
  AILib::SovoContextObject* context = SovoOstraLibInterface::Instance().ContextObjOrNull();
  // Without a simulation context no monster is created, but the timer below still starts, so the
  // sequence continues over an empty stage.
  engine::SceneObject* made = context ? SovoAILibOstraAgent::CreateAI(spawn) : nullptr;
  if (made) {
    made->SetActive(true);
    made->SetLayerRecursively(SovoLayerManager::Instance().UI3DLayer());
    if (m_DrawDisplayEfcCtrl && m_DrawDisplayEfcCtrl->MonsterRoot)
      made->SetParent(m_DrawDisplayEfcCtrl->MonsterRoot.Get(), false);
    made->SetLocalPosition(engine::Vec3{0, 0, 0});
    made->SetLocalRotation(engine::Quat::Identity());
    made->SetLocalScale(engine::Vec3{1, 1, 1});
    m_MonsterAgent = made->GetComponent<SovoAILibOstraAgent>();
    for (engine::Renderer* renderer : made->GetComponentsInChildren<engine::Renderer>(true)) {
      const std::shared_ptr<engine::Material> shared = renderer->SharedMaterial();
      // Only renderers with a toon shader are switched to the outlined one; the others keep their
      // own.
      if (!shared || !IsToonShader(*shared)) continue;
      renderer->GetMaterial()->SetShader(GlobalObjs::ToonLitCustomAmbientWithOutline);
    }
    if (m_MonsterAgent)
      AILib::SovoAILibInterface::Instance().PreviewState(
          context, m_MonsterAgent->IdForAILib(), AILib::eSovoAIState::ATB_Idle_Prepare_To_Ready,
          m_NewMonster ? AILib::eSovoAIState::ATB_Prepare_To_Ready
                       : AILib::eSovoAIState::ATB_Idle_Prepare_To_Ready,
          AILib::eSovoAIState::ATB_Idle_Prepare_To_Ready);
  }
  // The monster's 2.3 seconds count from here. The card paths above return earlier and so keep the
  // time already on the clock.
  m_StartTimer = true;
  m_Timer = 0;
}

void ShopData::HideMonsterModel() {
  // Does nothing without a monster and clears the reference afterwards, so the states can call it
  // freely, as Idle, SwitchToDisplay, ShowCard and Result do.
  if (m_MonsterAgent) GetScene().Destroy(m_MonsterAgent->Object());
  m_MonsterAgent = nullptr;
}

// --- the results overlay ---

void ShopData::ShowResultUI(int32_t mode) {
  // Created under the screen on first use and then kept; each call sets its mode and hands it the
  // full list of rows again.
  if (!m_DrawResultUICtrl) {
    engine::SceneObject& made = GetScene().Instantiate(kResultOverlay, &Object());
    m_DrawResultUICtrl = made.GetComponent<DrawResultUICtrl>();
  }
  if (!m_DrawResultUICtrl) return;
  m_DrawResultUICtrl->Object().SetActive(true);
  m_DrawResultUICtrl->SetMode(mode, m_ResultListDatas);
}

std::shared_ptr<engine::Sprite> ShopData::GetFrame(eShopResultType resultType, int32_t cardType,
                                                   int32_t rarity, bool back) {
  const std::string name = FrameName(resultType, cardType, rarity);
  // An empty name means the kind has no frame. For the back, "back" is appended directly, as in
  // "card_03back".
  if (name.empty()) return nullptr;
  return UIUtility::Sprite(back ? name + "back" : name, int(SovoAssetBundleType::SpriteCard));
}

void ShopData::SetOneResult(engine::SceneObject* obj, const ShopResultListData* row) {
  if (!obj) return;
  obj->SetActive(row != nullptr);
  if (!row) return;
  if (engine::SceneObject* title = obj->Find("TitleText"))
    if (auto* label = title->GetComponent<engine::Label>())
      label->SetText(TextManager::GetInstance().GetText(row->Name));
  // Without an icon both the picture and the frame further down are left untouched.
  if (row->Icon)
    if (engine::SceneObject* icon = obj->Find("PictureMask/Icon"))
      if (auto* image = icon->GetComponent<engine::UIImage>()) image->SetSprite(row->Icon);
  const bool monster = row->ResultType == eShopResultType::Monster;
  if (engine::SceneObject* number = obj->Find("NumText")) {
    // A new monster is a single one and shows no count; card results show theirs, such as "X10".
    number->SetActive(!monster);
    if (auto* label = number->GetComponent<engine::Label>()) label->SetText("X" + std::to_string(row->Num));
  }
  for (int star = 1; star <= 8; ++star)
    if (engine::SceneObject* mark = obj->Find("Star" + std::to_string(star))) mark->SetActive(false);
  // Results without a monster id count as rarity 1, which gives trainer cards the frame "card_01".
  const int32_t rarity = row->MId >= 1 ? MonsterRarityOf(row->MId) : 1;
  if (row->Icon)
    if (engine::SceneObject* frame = obj->Find("cardIMG"))
      if (auto* image = frame->GetComponent<engine::UIImage>())
        image->SetSprite(GetFrame(row->ResultType, row->CardType, rarity, false));
  static constexpr const char* kRarityMarks[] = {"ssr/n", "ssr/r", "ssr/sr", "ssr/ssr"};
  // The marks are in rising order from rarity 1, so a new monster of rarity 3 lights only
  // "ssr/sr". Cards light none.
  for (size_t i = 0; i < std::size(kRarityMarks); ++i)
    if (engine::SceneObject* mark = obj->Find(kRarityMarks[i]))
      mark->SetActive(monster && static_cast<int32_t>(i) + 1 == rarity);
}

// --- leaving ---

void ShopData::DestroyPresentation() {
  // Goes first because the monster hangs under the stage, which is destroyed below.
  HideMonsterModel();
  if (m_EntryUniverse) GetScene().Destroy(*m_EntryUniverse);
  m_EntryUniverse = nullptr;
  // This camera belongs to the portal just destroyed, so the reference goes with it.
  m_3DCam = nullptr;
  if (m_DrawDisplayEfcCtrl) GetScene().Destroy(m_DrawDisplayEfcCtrl->Object());
  m_DrawDisplayEfcCtrl = nullptr;
  if (m_DrawResultUICtrl) GetScene().Destroy(m_DrawResultUICtrl->Object());
  m_DrawResultUICtrl = nullptr;
  if (m_CardModel) GetScene().Destroy(*m_CardModel);
  m_CardModel = nullptr;
  m_PresentationTex.reset();
  // A portal still pending is dropped too, so none is created for a screen that has been left.
  DropPendingLoads();
}

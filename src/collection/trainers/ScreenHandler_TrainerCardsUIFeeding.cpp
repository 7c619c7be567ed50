// The trainer cards screen's feeding mode: picking materials, the preview and its animated bar, the
// confirmation window, and what the answer shows.

#include "collection/trainers/ScreenHandler_TrainerCardsUI.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/Format.h"
#include "collection/model/CardManager.h"
#include "collection/trainers/TrainerCardsScreenParts.h"
#include "collection/trainers/TrainerWidgets.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/ClientUtils.h"
#include "net/facade/NetworkGame.h"
#include "shop/currency/CurrencyManager.h"
#include "ui/GlissaTweens.h"
#include "ui/UIText.h"

using namespace trainercards;

// --- feeding ---

std::vector<std::shared_ptr<TrainerCard>> ScreenHandler_TrainerCardsUI::SelUpgradesSlaves() const {
  // The result follows the map, so it is sorted by uid; the order of picking is kept separately in
  // m_selectedSlaveCardStack.
  std::vector<std::shared_ptr<TrainerCard>> out;
  for (const auto& [uid, card] : m_dicUpgradeSlaves)
    out.push_back(card);
  return out;
}

void ScreenHandler_TrainerCardsUI::onClickUpgrade() {
  if (Step() == kTutorialFirstSlotStep) return;
  if (!m_curFocusTrainer) return;
  // The master has to be set before the calls below: switchUpgrading puts its name in the
  // instruction, and refreshUpgradeData returns at once without it.
  m_upgradeMaster = m_curFocusTrainer;
  switchUpgrading(true);
  RefreshTrainerView(m_curCategory, m_curMonsterInfo, nullptr);
  const int32_t exp = m_upgradeMaster->ServerData() ? m_upgradeMaster->ServerData()->Exp : 0;
  const int32_t star = m_upgradeMaster->Star();
  // Base, shown and target start out equal, so updateUpgradeInfo finds no difference and the bar
  // rests until a material is picked. The base then stays fixed as the starting point of the
  // preview.
  m_baseExpData.RefreshData(static_cast<float>(exp), star);
  m_curExpData.RefreshData(static_cast<float>(exp), star);
  m_tarExpData.RefreshData(static_cast<float>(exp), star);
  refreshUpgradeData();
  ShowText(m_TextCurLevel.Get(), std::to_string(m_baseExpData.Level));
  if (m_ExpBar) m_ExpBar->SetColor(GetSliderColorByLv(m_curExpData.Level));
  refreshAttribute();
  refreshUpgradeExpInfo();
}

void ScreenHandler_TrainerCardsUI::switchUpgrading(bool on) {
  // The flag is set first because ShowEquipButtons, called further down, reads it to hide both
  // equip buttons while feeding.
  m_bIsUpgrading = on;
  Show(m_BrowseLayout, !on);
  Show(m_FeedLayout, on);
  Show(m_UpgradeArrow, on);
  ShowLabel(m_TextUpgradedLv, on);
  Show(m_FaithInfo, on);
  Show(m_ExpBarRoot, on);
  Show(m_FeedTips, on);
  Show(m_BasicInfo, !on);
  if (m_ExpBarPad) m_ExpBarPad->Object().SetActive(false);
  // The stacked colours describe the level-ups of one preview, so they are dropped on entering and
  // on leaving the mode.
  m_expBarPadColorStack.clear();
  // This reaches the rows already on screen; rows added later take the mode from m_bIsUpgrading in
  // fillTrainerDetail.
  for (TrainerValueSlot* row : m_curAttributeList)
    row->SetIsUpgrading(on);
  ShowEquipButtons();
  if (on) {
    ShowText(m_TextInstruction.Get(),
             base::Format(Words("TC_Label_Instruction"), m_upgradeMaster ? m_upgradeMaster->Name() : ""));
    ShowText(m_TextMaterialCount.Get(), "0/" + std::to_string(MaxMaterials()));
  } else if (m_Tooltip) {
    m_Tooltip->HideTooltip();
  }
}

void ScreenHandler_TrainerCardsUI::PickOrDrop(TrainerUICardSlot& slot) {
  const std::shared_ptr<TrainerCard>& card = slot.BoundTCInfo();
  if (!card || card == m_upgradeMaster) return;
  // A second click drops the card. This is tested before the limits below, so a pick can be taken
  // back even when the count is full or the target level is at its maximum.
  if (m_dicUpgradeSlaves.contains(card->UId)) {
    slot.SetIsSelectedForUpgrading(false);
    DropMaterial(card);
    return;
  }
  if (static_cast<int32_t>(m_dicUpgradeSlaves.size()) >= MaxMaterials()) {
    Toast(base::Format(Words("TC_Warning_MaxSelected"), MaxMaterials()));
    return;
  }
  // The test uses the target, not the level the bar shows, so picking stops as soon as the chosen
  // materials reach the maximum, even while the bar is still climbing.
  if (m_tarExpData.Level == m_tarExpData.MaxLv) {
    Toast(base::Format(Words("TC_Warning_MaxExp"), MaxMaterials()));
    return;
  }
  // The tooltip comes before the lock and equipped checks, so a card refused by them still shows
  // its details.
  if (m_Tooltip) m_Tooltip->ToggleShowTooltip(card);
  if (IsLocked(*card)) {
    Toast(Words("TC_MSG_FavoriteTC"));
    return;
  }
  if (card->Equiped) {
    Toast(Words("TC_Warning_Equipped"));
    return;
  }
  // The map and the pick order hold the same cards: the map answers whether a uid is picked, the
  // vector tells which pick is the latest. Anything that adds or removes a pick must change both.
  m_dicUpgradeSlaves[card->UId] = card;
  slot.SetIsSelectedForUpgrading(true);
  refreshUpgradeData();
  m_selectedSlaveCardStack.push_back(card);
}

void ScreenHandler_TrainerCardsUI::DropMaterial(const std::shared_ptr<TrainerCard>& card) {
  m_dicUpgradeSlaves.erase(card->UId);
  refreshUpgradeData();
  // The dropped card leaves the pick order wherever it stood, so the tooltip never shows a card not picked.
  std::erase(m_selectedSlaveCardStack, card);
  // The tooltip falls back to the latest remaining pick: after picking A, B, C, dropping C shows
  // B, while dropping A shows C.
  ShowTopPickTooltip();
}

void ScreenHandler_TrainerCardsUI::ShowTopPickTooltip() {
  if (!m_Tooltip) return;
  if (m_selectedSlaveCardStack.empty())
    m_Tooltip->HideTooltip();
  else
    m_Tooltip->ToggleShowTooltip(m_selectedSlaveCardStack.back());
}

void ScreenHandler_TrainerCardsUI::refreshUpgradeData() {
  if (!m_upgradeMaster) return;
  // The gain is summed afresh from all picks instead of adjusted per click, so picking and
  // dropping cannot drift apart. With a base of 100 and materials worth 30 and 50 the target is
  // 180. Only the target moves here; updateUpgradeInfo then brings the shown value towards it.
  float gain = 0;
  for (const auto& [uid, card] : m_dicUpgradeSlaves)
    gain += TrainerProgression::getTotalExp(*card);
  m_tarExpData.RefreshData(m_baseExpData.TotalExp + gain, m_upgradeMaster->Star());
  const int32_t have = CurrencyManager::Instance()->Faith();
  const int32_t need =
      TrainerProgression::getRequiredFaithByStarAndExp(m_upgradeMaster->Star(), static_cast<int32_t>(gain));
  const std::string dual = ClientUtils::GetStandardDualValueStringWithColor(have, need);
  ShowText(m_TextFaith.Get(), dual);
  ShowText(m_TextConfirmFaith.Get(), dual);
  if (m_BtnConfirmCheck) {
    // The check button is grey when faith falls short, and also when nothing is picked, even if
    // the cost is covered.
    if (have < need) {
      SetButtonGrey(m_BtnConfirmCheck.Get(), true);
    } else {
      SetButtonGrey(m_BtnConfirmCheck.Get(), m_dicUpgradeSlaves.empty());
    }
  }
  ShowText(m_TextMaterialCount.Get(),
           std::to_string(m_dicUpgradeSlaves.size()) + "/" + std::to_string(MaxMaterials()));
}

void ScreenHandler_TrainerCardsUI::updateUpgradeInfo(float deltaTime) {
  const float diff = m_curExpData.TotalExp - m_tarExpData.TotalExp;
  if (diff == 0) return;
  // The bar covers 0.4 of the current level's span per second. With CurMaxExp 200 and a frame of
  // 0.05 s the step is 200 * 0.05 * 0.4 = 4. A span of 0 is replaced by 100, as the step would
  // otherwise be 0 and the bar would stall.
  const float step =
      (m_curExpData.CurMaxExp != 0 ? m_curExpData.CurMaxExp : 100.0f) * deltaTime * m_fLerpingSpd;
  // The step is capped at the remaining distance so the bar does not overshoot and swing back:
  // with 3 left and a step of 4, it moves 3.
  const float move = std::min(std::fabs(diff), step);
  const int32_t before = m_curExpData.Level;
  const float total = m_curExpData.TotalExp + (diff < 0 ? move : -move);
  m_curExpData.RefreshData(total, m_upgradeMaster ? m_upgradeMaster->Star() : 1);
  // On a level-up the pad takes the colour of the level just left, and the colour it had is
  // stacked if it was visible. Going from 5 to 6 gives pad 5 and bar 6, with nothing stacked;
  // going on to 7 stacks colour 5 and gives pad 6 and bar 7.
  if (m_curExpData.Level > before) {
    if (m_ExpBarPad && m_ExpBarPad->Object().ActiveSelf())
      m_expBarPadColorStack.push_back(m_ExpBarPad->GetColor());
    if (m_ExpBarPad) {
      m_ExpBarPad->Object().SetActive(true);
      m_ExpBarPad->SetColor(GetSliderColorByLv(m_curExpData.Level - 1));
    }
    if (m_ExpBar) m_ExpBar->SetColor(GetSliderColorByLv(m_curExpData.Level));
    refreshAttribute();
    refreshUpgradeExpInfo();
  } else if (m_curExpData.Level < before) {
    // Falling back undoes this in reverse: from 7 to 6 the pad gets colour 5 back from the stack,
    // and from 6 to 5 the stack is empty, so the pad is hidden.
    if (!m_expBarPadColorStack.empty()) {
      if (m_ExpBarPad) {
        m_ExpBarPad->SetColor(m_expBarPadColorStack.back());
        m_ExpBarPad->Object().SetActive(true);
      }
      m_expBarPadColorStack.pop_back();
    } else if (m_ExpBarPad) {
      m_ExpBarPad->Object().SetActive(false);
    }
    if (m_ExpBar) m_ExpBar->SetColor(GetSliderColorByLv(m_curExpData.Level));
    refreshAttribute();
    refreshUpgradeExpInfo();
  } else {
    // Within one level only the bar and its numbers move; the attribute rows compare whole levels
    // and need no redraw.
    refreshUpgradeExpInfo();
  }
}

void ScreenHandler_TrainerCardsUI::refreshUpgradeExpInfo() {
  if (m_ExpSlider) {
    m_ExpSlider->SetRange(0, m_curExpData.CurMaxExp);
    m_ExpSlider->SetValue(m_curExpData.CurExp, false);
  }
  ShowText(m_TextUpgradedLv.Get(), std::to_string(m_curExpData.Level));
  // The remainder is cut to a whole number: 150 less 42.5 leaves 107.5 and shows 107.
  ShowText(m_TextNextLv.Get(),
           Words("BattleResult_Label_NextLevel") +
               std::to_string(static_cast<int32_t>(m_curExpData.CurMaxExp - m_curExpData.CurExp)));
}

void ScreenHandler_TrainerCardsUI::refreshAttribute() {
  // The rows compare the base level with the level the bar has reached, not with the target, so
  // their values change in step with the animation.
  for (TrainerValueSlot* row : m_curAttributeList)
    row->RefreshByLv(m_baseExpData.Level, m_curExpData.Level);
}

engine::Color ScreenHandler_TrainerCardsUI::GetSliderColorByLv(int32_t level) const {
  if (m_ColorExpInterpolate.empty()) return engine::Color::White();
  const auto count = static_cast<int32_t>(m_ColorExpInterpolate.size());
  // Colours repeat when levels outnumber them, and the added count keeps the index from going
  // negative. With three colours, levels 1 and 4 both give index 0, and level 0 gives (-1 + 3) % 3
  // = 2.
  const int32_t at = ((level - 1) % count + count) % count;
  return m_ColorExpInterpolate[static_cast<size_t>(at)];
}

void ScreenHandler_TrainerCardsUI::onClickShowConfirmWindow() {
  Show(m_ConfirmWindow, true);
  if (m_Tooltip) m_Tooltip->HideTooltip();
  // Slots from the last opening go back to the cache before any are taken, so each is reused
  // before a new one is cloned. With three slots cached and five materials, two are cloned.
  for (TrainerUICardSlot* slot : m_slaveTcSlotsShown) {
    slot->Object().SetActive(false);
    m_slaveTcSlotCache.push_back(slot);
  }
  m_slaveTcSlotsShown.clear();
  for (const auto& [uid, card] : m_dicUpgradeSlaves) {
    TrainerUICardSlot* slot = nullptr;
    if (!m_slaveTcSlotCache.empty()) {
      slot = m_slaveTcSlotCache.back();
      m_slaveTcSlotCache.pop_back();
    } else if (m_ConfirmSlotTemplate) {
      slot = engine::Clone(m_ConfirmSlotTemplate->Object(), m_ConfirmSlotRoot.Get())
                 .GetComponent<TrainerUICardSlot>();
    }
    if (!slot) continue;
    slot->Object().SetActive(true);
    // Reused slots keep their old place among the siblings, so each is moved to the end as it is
    // filled, which lays the materials out in uid order.
    slot->Object().SetAsLastSibling();
    slot->RefreshSlot(card);
    slot->Object().SetName("Material" + std::to_string(card->UId));
    slot->SetIsSelected(false);
    slot->SetIsSelectedForUpgrading(false);
    slot->SetIsDisabled(false);
    m_slaveTcSlotsShown.push_back(slot);
  }
}

void ScreenHandler_TrainerCardsUI::onClickConfirmUpgrade() {
  // The window closes whatever follows, including when the request is not sent because there is no
  // master, no material or another feeding under way.
  Show(m_ConfirmWindow, false);
  if (!m_upgradeMaster || m_dicUpgradeSlaves.empty()) return;
  // One feeding at a time: the master and the materials of one under way are not what the screen shows.
  if (NetworkGame::IsUpgradeTrainerUnderWay()) return;
  std::vector<int32_t> uids;
  for (const auto& [uid, card] : m_dicUpgradeSlaves)
    uids.push_back(uid);
  // Only uids are sent. The picks and the mode stay as they are until OnUpgradeSuccess or a cancel
  // clears them.
  NetworkGame::RequestUpgradeTrainer(m_upgradeMaster->UId, uids);
  refreshUpgradeData();
  // The tutorial condition is triggered on sending, without waiting for the answer.
  TutorialManager::Instance()->TriggerFinish(eTutorialFinishCond::UpgradeTrainer, -1);
}

void ScreenHandler_TrainerCardsUI::onClickCloseConfirmWindow() {
  Show(m_ConfirmWindow, false);
}

void ScreenHandler_TrainerCardsUI::ClearFeeding() {
  // This drops the picks and the master but leaves m_bIsUpgrading alone, so a caller ending the
  // mode has to call switchUpgrading(false) as well.
  m_upgradeMaster = nullptr;
  m_dicUpgradeSlaves.clear();
  m_selectedSlaveCardStack.clear();
  if (m_Tooltip) m_Tooltip->HideTooltip();
}

void ScreenHandler_TrainerCardsUI::onClickCancelUpgrade() {
  switchUpgrading(false);
  std::shared_ptr<TrainerCard> master = m_upgradeMaster;
  // The former master is passed as the card to select, so this comes before ClearFeeding lets go
  // of it.
  RefreshTrainerView(m_curCategory, m_curMonsterInfo, master);
  ClearFeeding();
}

void ScreenHandler_TrainerCardsUI::OnUpgradeSuccess(const TrainerProgression::FeedResult& feed) {
  // A copy is taken because ClearFeeding resets m_upgradeMaster, while the refresh at the end
  // still needs the card to select.
  std::shared_ptr<TrainerCard> master = m_upgradeMaster;
  // The answer may belong to an earlier feeding. If card 7 was sent, the mode cancelled and card 9
  // chosen as master, the answer for 7 is not the one shown, and the feeding of 9 goes on with
  // whatever picks remain.
  const bool shown = master && master->UId == feed.MasterUid;
  if (m_bIsUpgrading && shown) switchUpgrading(false);
  if (shown) {
    ClearFeeding();
  } else {
    master = CardManager::Instance().GetTrainerCard(feed.MasterUid);
    // The cards fed are gone: a feeding begun since keeps only the picks still held.
    std::erase_if(m_dicUpgradeSlaves,
                  [](const auto& entry) { return !CardManager::Instance().GetTrainerCard(entry.first); });
    std::erase_if(m_selectedSlaveCardStack,
                  [](const auto& card) { return !CardManager::Instance().GetTrainerCard(card->UId); });
    // A feeding begun since on one of the cards fed has no master left: it ends as a cancel would.
    if (m_upgradeMaster && !CardManager::Instance().GetTrainerCard(m_upgradeMaster->UId)) {
      if (m_bIsUpgrading) switchUpgrading(false);
      ClearFeeding();
    }
  }
  // Another feeding is still in progress, so the view is redrawn without selecting the fed card or
  // playing its effect over the preview.
  if (m_bIsUpgrading) {
    RefreshTrainerView(m_curCategory, m_curMonsterInfo, nullptr);
    return;
  }
  RefreshTrainerView(m_curCategory, m_curMonsterInfo, master);
  Show(m_UpgradeEft, true);
  // An effect left from an earlier answer is stopped first, since its own ending would hide
  // m_UpgradeEft in the middle of the new one.
  StopTask(m_EffectTask);
  m_EffectTask = StartTask(upgradeEffect());
}

engine::Task ScreenHandler_TrainerCardsUI::upgradeEffect() {
  // The detail fills its rows one a frame; their effects start once they are all there.
  while (IsRunning(m_DetailTask))
    co_await engine::NextFrame();
  for (TrainerValueSlot* row : m_curAttributeList)
    row->ShowUpgradeEft();
  co_await engine::Seconds(m_UpgradeEftDuration);
  Show(m_UpgradeEft, false);
  if (m_TextCurLevel) {
    if (auto* tween = m_TextCurLevel->Object().GetComponent<GlissaScale>()) tween->Play();
  }
  m_EffectTask = {};
}

/*
 * Fills the rows of the battle-log screen from protocol records and passes their taps back to that
 * screen. An entry keeps a copy of its record, writes the texts and hands both teams to its
 * monster icons, which look up portrait, class and rarity in the data tables. Later steps read the
 * kept copy: the replay test takes its age and version from it, and the loot rows take the drops
 * of the entry the screen holds as selected. An entry can be filled again with another record, so
 * a fill also hides or resets what the new record lacks.
 */
#include "campaign/logs/BattleLogRows.h"

#include <algorithm>
#include <exception>
#include <string>

#include "app/archives/SovoAssetBundleType.h"
#include "base/Format.h"
#include "campaign/BattleLogManager.h"
#include "campaign/logs/BattleLogUI.h"
#include "campaign/pvp/PvpPlayerDetailPanel.h"
#include "collection/model/Cards.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/SovoDataBundleHash.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/Constants.h"
#include "foundation/GameTime.h"
#include "foundation/UIUtility.h"
#include "textidx/BattleLogs.h"
#include "textidx/Collection.h"
#include "ui/MenuManager.h"

TORV_COMPONENT(MonsterBattleLogIcon);
TORV_COMPONENT(ScrollListItemBattleLog);
TORV_COMPONENT(ScrollListItemLogLoot);
TORV_COMPONENT(ScrollListItemLootIcon);

namespace {

// Write and Show both accept null, so a row with an unbound part still fills the parts it has.
void Write(engine::Label* label, std::string text) {
  if (label) label->SetText(std::move(text));
}

void Show(engine::Component* part, bool shown) {
  if (part) part->Object().SetActive(shown);
}

// "+" and the number above 0, else the number as it stands (with its minus sign).
std::string Signed(int32_t value) {
  return value > 0 ? "+" + std::to_string(value) : std::to_string(value);
}

}  // namespace

// --- a monster of an entry ---------------------------------------------------------------------------------

void MonsterBattleLogIcon::Describe(engine::Fields& fields) {
  fields.Add("m_BG", m_BG).Add("m_Border", m_Border).Add("m_Icon", m_Icon).Add("m_Stars", m_Stars);
  fields.Add("m_Profession", m_Profession).Add("m_Affinity", m_Affinity).Add("m_Level", m_Level);
  fields.Add("m_StarOnSprite", m_StarOnSprite).Add("m_StarOffSprite", m_StarOffSprite);
  fields.Add("m_EnemyBorder", m_EnemyBorder).Add("m_AllyBorder", m_AllyBorder);
  fields.Add("m_EnemyBG", m_EnemyBG).Add("m_AllyBG", m_AllyBG).Add("m_RarityBgSprites", m_RarityBgSprites);
}

// The background and border are set whether or not a monster exists, so a place that held a
// monster before goes back to the plain look of its side.
void MonsterBattleLogIcon::Prepare(bool monsterExists, bool isEnemy) {
  Show(m_Icon.Get(), monsterExists);
  for (const engine::Ref<engine::UIImage>& star : m_Stars)
    Show(star.Get(), monsterExists);
  Show(m_Profession.Get(), monsterExists);
  Show(m_Level.Get(), monsterExists);
  Show(m_Affinity.Get(), monsterExists);
  if (m_BG) m_BG->SetSprite(isEnemy ? m_EnemyBG : m_AllyBG);
  if (m_Border) m_Border->SetSprite(isEnemy ? m_EnemyBorder : m_AllyBorder);
}

void MonsterBattleLogIcon::SetData(const TorvProtocol::MonsterForLog* log, bool isEnemy) {
  if (!log) {
    Prepare(false, isEnemy);
    return;
  }
  // Prepare has to run before SetRarity: it puts the side's background on m_BG, which SetRarity
  // then replaces with the rarity's. In the other order the rarity background would be lost.
  Prepare(true, isEnemy);
  // The lookup can throw for an id the tables lack, when the parts are already switched on.
  // ShowTeam catches that and calls SetData again with null, which hides them.
  const ConfigLib::TableMonsterListData& row =
      ConfigLib::ConfigLibInterface::Instance().GetMonsterListData(log->Id);
  Write(m_Level.Get(),
        base::Format(TextManager::GetInstance().GetText(TextIdx::Monster_Level_Format), log->Level));
  SetStar(log->Star);
  if (m_Icon) m_Icon->SetSprite(UIUtility::Sprite(row.m_Icon, int(SovoAssetBundleType::SpriteMonster)));
  if (m_Profession) m_Profession->SetSprite(UIUtility::GetMonsterClassSp(row.m_MonsterClass));
  UIUtility::SetMonsterAffinity(m_Affinity.Get(), row.m_Affinity);
  SetRarity(row.m_Rarity);
}

// Lights the first `star` images: with five images and star 3, indices 0 to 2 get the lit sprite
// and 3 and 4 the unlit one. Zero lights none, and a number above the image count lights them all.
void MonsterBattleLogIcon::SetStar(int32_t star) {
  for (size_t i = 0; i < m_Stars.size(); ++i)
    if (m_Stars[i]) m_Stars[i]->SetSprite(int32_t(i) < star ? m_StarOnSprite : m_StarOffSprite);
}

void MonsterBattleLogIcon::SetRarity(int32_t rarity) {
  // Rarity counts from 1 and the sprites from 0, so rarity 3 takes index 2. Values outside the
  // range go to the nearest end: 0 gives index 0, and 7 gives index 3. With fewer sprites than
  // rarities, the side's background stays.
  const size_t index = size_t(std::clamp(rarity, 1, kRarities) - 1);
  if (m_BG && index < m_RarityBgSprites.size()) m_BG->SetSprite(m_RarityBgSprites[index]);
}

// --- an entry ----------------------------------------------------------------------------------------------

void ScrollListItemBattleLog::Describe(engine::Fields& fields) {
  fields.Add("TxtOppName", TxtOppName).Add("TxtAName", TxtAName).Add("TxtOppTotalRep", TxtOppTotalRep);
  fields.Add("TxtOppLevel", TxtOppLevel).Add("TxtTime", TxtTime).Add("TxtAddRep", TxtAddRep);
  fields.Add("m_TextWIn", m_TextWIn).Add("m_TextMedals", m_TextMedals).Add("ImgAIcon", ImgAIcon);
  fields.Add("m_AtkIcon", m_AtkIcon).Add("m_DefIcon", m_DefIcon);
  fields.Add("m_LeftMonsters", m_LeftMonsters).Add("m_RightMonsters", m_RightMonsters);
  fields.Add("btnOptions", btnOptions);
  fields.Action("OnClickOptions", this, &ScrollListItemBattleLog::OnClickOptions);
  fields.Action("OnClickLoot", this, &ScrollListItemBattleLog::OnClickLoot);
}

void ScrollListItemBattleLog::SetData(const TorvProtocol::BattleLogData& mCurData, bool isDef) {
  // The copy lets the options box, the replay test and the loot rows use the record after this
  // call, whatever becomes of the list it came from.
  m_CurData = mCurData;
  const bool won = mCurData.Win == 1;
  const int32_t title =
      isDef ? (won ? TextIdx::BattleLog_Label_DefenseWon : TextIdx::BattleLog_Label_DefenseLost)
            : (won ? TextIdx::BattleLog_Label_AttackWon : TextIdx::BattleLog_Label_AttackLost);
  Write(m_TextWIn.Get(), TextManager::GetInstance().GetText(title));
  Write(m_TextMedals.Get(), Signed(mCurData.Medal));

  // The player's side is always on the left, drawn as allies.
  if (isDef) {
    // The icons keep their places from the previous fill, so an entry that changes from an attack
    // to a defence needs them ordered again.
    LeftRight(m_DefIcon.Get(), m_AtkIcon.Get());
    ShowTeam(m_LeftMonsters, mCurData.DMon, false);
    ShowTeam(m_RightMonsters, mCurData.AMon, true);
  } else {
    LeftRight(m_AtkIcon.Get(), m_DefIcon.Get());
    ShowTeam(m_LeftMonsters, mCurData.AMon, false);
    ShowTeam(m_RightMonsters, mCurData.DMon, true);
  }

  Write(TxtOppName.Get(), mCurData.Name.value_or(""));
  const std::string alliance = mCurData.AName.value_or("");
  // Without an alliance the label and its icon are hidden together. The label's old text may stay,
  // since it is written again before it is next shown with a name.
  Show(TxtAName.Get(), !alliance.empty());
  Show(ImgAIcon.Get(), !alliance.empty());
  if (!alliance.empty()) Write(TxtAName.Get(), alliance);
  Write(TxtOppTotalRep.Get(), std::to_string(mCurData.TotalRep));
  Write(TxtOppLevel.Get(), std::to_string(mCurData.Level));
  // A record stamped ahead of this clock would give a negative age; it is shown as zero seconds.
  const int32_t elapsed = GameTime::GetEscapedTimeSec(GameTime::SecondToMilSec(mCurData.Time));
  Write(TxtTime.Get(), GameTime::SecondToString(std::max(0, elapsed)) + " ago");
  Write(TxtAddRep.Get(), Signed(mCurData.AddRep));
}

void ScrollListItemBattleLog::ShowTeam(const std::vector<engine::Ref<MonsterBattleLogIcon>>& icons,
                                       const std::optional<std::vector<TorvProtocol::MonsterForLog>>& team,
                                       bool isEnemy) {
  // The loop runs over the places, not the team, so places past the team's end are emptied too.
  // With three icons and a team of two, the third gets null; an absent team empties all three.
  for (size_t i = 0; i < icons.size() && i < kMonstersShown; ++i) {
    if (!icons[i]) continue;
    const TorvProtocol::MonsterForLog* monster = team && i < team->size() ? &(*team)[i] : nullptr;
    // The catch sits inside the loop, so one unknown monster costs only its own place and the rest
    // of the team still shows.
    try {
      icons[i]->SetData(monster, isEnemy);
    } catch (const std::exception& error) {
      // A monster this client's tables lack (a log from a newer version) shows as an empty place.
      engine::LogWarning("Battle log: no monster {} to show: {}", monster ? monster->Id : 0, error.what());
      icons[i]->SetData(nullptr, isEnemy);
    }
  }
}

bool ScrollListItemBattleLog::CanReplay() const {
  if (!m_CurData) return false;
  // The limit of 1,728,000 seconds is 20 days of 86,400. The comparison is strict, so a log
  // exactly 20 days old can no longer be replayed.
  const int32_t age = GameTime::GetEscapedTimeSec(GameTime::SecondToMilSec(m_CurData->Time));
  // The program version and the data hash are joined by a dot and must match the record's text
  // exactly. A missing hash still leaves the dot, so a record without a version, read as empty
  // text, never matches.
  const std::string current =
      std::string(Constants::EXE_VERSION_STR) + "." + SovoDataBundleHash::Instance().HashValue().value_or("");
  return age < kReplayLifetimeSeconds && m_CurData->Version.value_or("") == current;
}

void ScrollListItemBattleLog::LeftRight(engine::RectTransform* left, engine::RectTransform* right) {
  if (!left || !right) return;
  const engine::Vec3 l = left->Object().LocalPosition();
  const engine::Vec3 r = right->Object().LocalPosition();
  // Only the x values change hands, and only when the order is wrong: left at 120 and right at
  // -120 become -120 and 120, and a second call changes nothing. Local positions compare properly
  // only while both icons share a parent.
  if (l.x <= r.x) return;
  left->Object().SetLocalPosition({r.x, l.y, l.z});
  right->Object().SetLocalPosition({l.x, r.y, r.z});
}

void ScrollListItemBattleLog::OnClickOptions() {
  BattleLogUI* screen = MenuManagerTorv::Instance()->FindMenu<BattleLogUI>();
  if (!screen) return;
  // OnSetButton comes first because it stores this entry's record in the manager, where the box's
  // visit and revenge buttons read it. The box is then switched on, and last moved beside this
  // entry.
  screen->OnSetButton(this);
  if (screen->OptionBox) {
    screen->OnClickSetOpitionsBox(&screen->OptionBox->Object());
    screen->OptionBox->OnRepositionThePopup(this);
  }
}

void ScrollListItemBattleLog::OnClickLoot() {
  if (BattleLogUI* screen = MenuManagerTorv::Instance()->FindMenu<BattleLogUI>()) screen->ClickLoot(this);
}

// --- loot rows ---------------------------------------------------------------------------------------------

void ScrollListItemLogLoot::Describe(engine::Fields& fields) {
  ScrollListItem::Describe(fields);
  fields.Add("ImgIcon", ImgIcon).Add("TxtNum", TxtNum);
}

void ScrollListItemLogLoot::OnUpdateInfo(int Index) {
  BattleLogUI* screen = MenuManagerTorv::Instance()->FindMenu<BattleLogUI>();
  const ScrollListItemBattleLog* entry = screen ? screen->SelItem() : nullptr;
  // ClickLoot selects the entry before it builds these rows. With no selected entry, or one
  // without drops, the row is left as it is.
  if (!entry || !entry->m_CurData || !entry->m_CurData->Drops) return;
  const std::vector<TorvProtocol::GeneralCardData>& drops = *entry->m_CurData->Drops;
  // The sign is tested before the cast, since a negative index cast to size_t would become a huge
  // number.
  if (Index < 0 || size_t(Index) >= drops.size()) return;
  const TorvProtocol::GeneralCardData& drop = drops[size_t(Index)];
  if (ImgIcon) ImgIcon->SetSprite(Consumable(drop.Id).Icon());
  Write(TxtNum.Get(), "x" + std::to_string(drop.Num));
}

void ScrollListItemLootIcon::Describe(engine::Fields& fields) {
  ScrollListItem::Describe(fields);
  fields.Add("ImgIcon", ImgIcon);
}

void ScrollListItemLootIcon::OnUpdateInfo(int Index) {
  const PvpPlayerDetailPanel* details = PvpPlayerDetailPanel::Instance;
  if (!details) return;
  // The list is held in a local of its own, so the references into it stay valid for the whole
  // call.
  const std::vector<TorvProtocol::GeneralCardData> loot = details->GetLootList();
  if (Index < 0 || size_t(Index) >= loot.size()) return;
  if (ImgIcon) ImgIcon->SetSprite(Consumable(loot[size_t(Index)].Id).Icon());
}

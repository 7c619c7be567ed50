/*
 * Fills the screen shown when a replay from the battle logs ends. RefreshUI combines the replay's
 * result, the selected log entry with its opponent and the player's own account, and the log's
 * defence flag decides which of the two people goes in the attacker's column. The teams come from
 * the running battle manager, so RefreshUI has to be called while that battle still exists;
 * without it every slot counts as empty. The click handlers ask for the same replay again or
 * switch the game to building mode.
 */
#include "campaign/results/ScreenHandler_ReplayResultUI.h"

#include <memory>
#include <string>

#include "app/archives/SovoAssetBundleType.h"
#include "app/modes/Bootstrap.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/control/ATBattleManager.h"
#include "battle/control/BattleTeam.h"
#include "campaign/BattleLogManager.h"
#include "collection/ui/MonsterSlotBase.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "foundation/UIUtility.h"
#include "net/accounts/AccountManager.h"
#include "net/facade/NetworkGame.h"
#include "simulation/facade/SovoFacadeRecords.h"
#include "textidx/BattleLogs.h"
#include "ui/MenuManager.h"

TORV_COMPONENT(ScreenHandler_ReplayResultUI);
TORV_SCREEN(ScreenHandler_ReplayResultUI, "ReplayUI");

namespace {

// Positions in TitleBgs, so the layout has to list the winning ribbon first and the losing one
// second.
constexpr size_t kWon = 0;
constexpr size_t kLost = 1;
// Positions in both AttackIcons and DefenseIcons, which must keep the same order: attacker's
// column, then defender's.
constexpr size_t kBesideAttacker = 0;
constexpr size_t kBesideDefender = 1;

// One person's column, whether player or opponent. RefreshUI builds one of each and then picks
// their roles.
struct Side {
  std::string name, alliance, avatar;
};

void Write(engine::Label* label, const std::string& text) {
  if (label) label->SetText(text);
}

// A list shorter than the index or an unbound entry is passed over, so a layout with fewer objects
// still works.
void ShowAt(const std::vector<engine::Ref<engine::SceneObject>>& objects, size_t index, bool shown) {
  if (index < objects.size() && objects[index]) objects[index]->SetActive(shown);
}

void Fill(const Side& side, engine::Label* name, engine::Label* alliance, engine::UIImage* avatar) {
  Write(name, side.name);
  Write(alliance, side.alliance);
  // An avatar without a picture keeps the layout's placeholder rather than showing a blank square.
  if (!avatar) return;
  // The picture's name is the prefix plus the stored avatar: avatar "7" looks up "avatar_7".
  if (auto sprite = UIUtility::Sprite("avatar_" + side.avatar, int(SovoAssetBundleType::SpriteAvatar)))
    avatar->SetSprite(std::move(sprite));
}

// Slot i shows monster i of the team when it has one; every slot takes the side's border.
void FillTeam(const std::vector<engine::Ref<MonsterSlotBase>>& slots, const BattleTeam* team,
              bool enemyBorder) {
  for (size_t i = 0; i < slots.size() && i < ScreenHandler_ReplayResultUI::kTeamSlots; ++i) {
    MonsterSlotBase* slot = slots[i].Get();
    if (!slot) continue;
    // Null when there is no battle, when the team is shorter than the slots, or when its entry is
    // empty. A team of two fills slots 0 and 1 and leaves slot 2 with null.
    const ATBMonsterInfo* info =
        team && i < team->MonsterInfos().size() ? team->MonsterInfos()[i].Get() : nullptr;
    if (info) slot->SetData(info->MonsterInfoData(), {}, enemyBorder);
    // A place the team leaves empty shows no level, stars or badges of its own.
    for (const engine::Ref<engine::SceneObject>& badges : slot->m_HideList)
      if (badges) badges->SetActive(info != nullptr);
    // Set for empty places too, because they skip the SetData call that also receives the side.
    slot->SetBorderColor(enemyBorder);
    // Only the player's own empty places are drawn as vacant; the opponent's keep just the border
    // and the hidden badges.
    if (!info && !enemyBorder) slot->ShowVacant();
  }
}

}  // namespace

void ScreenHandler_ReplayResultUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("TextTitle", TextTitle);
  fields.Add("AvatarAttacker", AvatarAttacker)
      .Add("UserNameAttacker", UserNameAttacker)
      .Add("UserAllianceAttacker", UserAllianceAttacker)
      .Add("MonstersAttacker", MonstersAttacker);
  fields.Add("AvatarDefender", AvatarDefender)
      .Add("UserNameDefender", UserNameDefender)
      .Add("UserAllianceDefender", UserAllianceDefender)
      .Add("MonstersDefender", MonstersDefender);
  fields.Add("TitleBgs", TitleBgs).Add("AttackIcons", AttackIcons).Add("DefenseIcons", DefenseIcons);
  fields.Action("ClickPlayAgain", this, &ScreenHandler_ReplayResultUI::ClickPlayAgain);
  fields.Action("ClickExit", this, &ScreenHandler_ReplayResultUI::ClickExit);
}

void ScreenHandler_ReplayResultUI::RefreshUI(const AILib::GameResult& gameResult) {
  const BattleLogManager& logs = *BattleLogManager::Instance();
  const bool won = gameResult.m_Win;
  const bool defence = logs.IsDef();
  // With no entry selected a blank one stands in, so the opponent's name and alliance come out
  // empty instead of the read failing.
  const TorvProtocol::BattleLogData entry = logs.SelItem().value_or(TorvProtocol::BattleLogData{});
  const AccountInfo& account = AccountManager::instance().AccountInfo();
  const Side opponent{entry.Name.value_or(""), entry.AName.value_or(""), logs.SelItemAvatar};
  const Side player{account.mNickName(), account.mAllianceName(), account.mAvatar};

  int32_t title = 0;
  if (defence) {
    title = won ? TextIdx::Replay_Title_DefenseFell : TextIdx::Replay_Title_DefenseHeld;
  } else {
    title = won ? TextIdx::Replay_Title_AttackWon : TextIdx::Replay_Title_AttackLost;
  }
  Write(TextTitle.Get(), TextManager::GetInstance().GetText(title));
  // The sword marks the player and the shield the opponent, whichever side each fought on.
  ShowAt(AttackIcons, kBesideAttacker, !defence);
  ShowAt(AttackIcons, kBesideDefender, defence);
  ShowAt(DefenseIcons, kBesideAttacker, defence);
  ShowAt(DefenseIcons, kBesideDefender, !defence);
  const Side& attacker = defence ? opponent : player;
  const Side& defender = defence ? player : opponent;
  Fill(attacker, UserNameAttacker.Get(), UserAllianceAttacker.Get(), AvatarAttacker.Get());
  Fill(defender, UserNameDefender.Get(), UserAllianceDefender.Get(), AvatarDefender.Get());
  // The replay's result is the attacker's; the ribbon's colour is the outcome for the player whose log it
  // is, so a city that fell is never shown on the winning colour.
  const bool playerWon = defence ? !won : won;
  ShowAt(TitleBgs, kWon, playerWon);
  ShowAt(TitleBgs, kLost, !playerWon);

  ATBattleManager* battle = ATBattleManager::Instance();
  // The ally team always goes in the attacker's column, so the teams are not swapped as the names
  // are. Only the border follows the player: on a defence log the attackers get the enemy border
  // and the defenders the player's.
  FillTeam(MonstersAttacker, battle ? battle->Ally().get() : nullptr, defence);
  FillTeam(MonstersDefender, battle ? battle->Enemy().get() : nullptr, !defence);
}

// Without a selected entry the press does nothing.
void ScreenHandler_ReplayResultUI::ClickPlayAgain() {
  const std::optional<TorvProtocol::BattleLogData>& entry = BattleLogManager::Instance()->SelItem();
  if (entry) NetworkGame::RequestGetReplayData(entry->Id.value_or(""));
}

void ScreenHandler_ReplayResultUI::ClickExit() {
  if (Bootstrap* root = Bootstrap::Instance()) root->SelectMode(eGameMode::Building);
}

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "protocol/records/PvpRecords.h"
#include "ui/lists/ScrollList.h"

namespace engine {
class Button;
class Label;
class RectTransform;
class SceneObject;
struct Sprite;
class UIImage;
}  // namespace engine

// The pieces of the battle-log screen: one entry of the list, the monster icons it holds and the rows of
// looted items.

// One monster of a log entry: its portrait on a background of its rarity, framed as an ally or an enemy,
// with its level, stars, class and element.
class MonsterBattleLogIcon : public engine::Component {
 public:
  static constexpr int32_t kRarities = 4;

  void Describe(engine::Fields& fields) override;

  // An absent monster leaves only the empty frame of its side.
  void SetData(const TorvProtocol::MonsterForLog* log, bool isEnemy);
  void Prepare(bool monsterExists, bool isEnemy);
  void SetStar(int32_t star);
  void SetRarity(int32_t rarity);

  engine::Ref<engine::UIImage> m_BG;
  engine::Ref<engine::UIImage> m_Border;
  engine::Ref<engine::UIImage> m_Icon;
  std::vector<engine::Ref<engine::UIImage>> m_Stars;
  engine::Ref<engine::UIImage> m_Profession;
  engine::Ref<engine::UIImage> m_Affinity;
  engine::Ref<engine::Label> m_Level;
  std::shared_ptr<engine::Sprite> m_StarOnSprite;
  std::shared_ptr<engine::Sprite> m_StarOffSprite;
  std::shared_ptr<engine::Sprite> m_EnemyBorder;
  std::shared_ptr<engine::Sprite> m_AllyBorder;
  std::shared_ptr<engine::Sprite> m_EnemyBG;
  std::shared_ptr<engine::Sprite> m_AllyBG;
  std::vector<std::shared_ptr<engine::Sprite>> m_RarityBgSprites;
};

// One battle of the log: who won, the opponent, both teams with the player's always on the left, the
// reputation and medal change and how long ago it was. Its options button opens the options box beside it.
class ScrollListItemBattleLog : public engine::Component {
 public:
  // A replay older than this is gone from the server.
  static constexpr int32_t kReplayLifetimeSeconds = 1'728'000;
  static constexpr size_t kMonstersShown = 3;

  void Describe(engine::Fields& fields) override;

  void SetData(const TorvProtocol::BattleLogData& mCurData, bool isDef);
  // Younger than the replay lifetime and recorded by this version of the game over these data.
  bool CanReplay() const;
  // Puts `left` on the left of `right` by swapping their places when it stands to the right.
  static void LeftRight(engine::RectTransform* left, engine::RectTransform* right);
  // The entry's options and loot buttons.
  void OnClickOptions();
  void OnClickLoot();

  engine::Ref<engine::Label> TxtOppName;
  engine::Ref<engine::Label> TxtAName;
  engine::Ref<engine::Label> TxtOppTotalRep;
  engine::Ref<engine::Label> TxtOppLevel;
  engine::Ref<engine::Label> TxtTime;
  engine::Ref<engine::Label> TxtAddRep;
  engine::Ref<engine::Label> m_TextWIn;
  engine::Ref<engine::Label> m_TextMedals;
  engine::Ref<engine::UIImage> ImgAIcon;
  engine::Ref<engine::RectTransform> m_AtkIcon;
  engine::Ref<engine::RectTransform> m_DefIcon;
  std::vector<engine::Ref<MonsterBattleLogIcon>> m_LeftMonsters;
  std::vector<engine::Ref<MonsterBattleLogIcon>> m_RightMonsters;
  engine::Ref<engine::Button> btnOptions;
  std::optional<TorvProtocol::BattleLogData> m_CurData;

 private:
  static void ShowTeam(const std::vector<engine::Ref<MonsterBattleLogIcon>>& icons,
                       const std::optional<std::vector<TorvProtocol::MonsterForLog>>& team, bool isEnemy);
};

// An item looted in the battle whose loot panel is open: its icon and count.
class ScrollListItemLogLoot : public ScrollListItem {
 public:
  void Describe(engine::Fields& fields) override;
  void OnUpdateInfo(int Index) override;

  engine::Ref<engine::UIImage> ImgIcon;
  engine::Ref<engine::Label> TxtNum;
};

// An item a raid on the opponent of the PvP details may loot: its icon alone.
class ScrollListItemLootIcon : public ScrollListItem {
 public:
  void Describe(engine::Fields& fields) override;
  void OnUpdateInfo(int Index) override;

  engine::Ref<engine::UIImage> ImgIcon;
};

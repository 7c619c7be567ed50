#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/graphics/Color.h"
#include "engine/scene/Ref.h"
#include "ui/lists/ScrollList.h"

namespace TorvProtocol {
struct R_GetOneMonster;
}  // namespace TorvProtocol

namespace engine {
class Button;
class Label;
class SceneObject;
struct Sprite;
class UIImage;
}  // namespace engine

class ChatUI;
class MonsterInfo;
class MonsterSlotBase;

// One row of the chat lists: a message, an application, a reinforcement request, a recruitment post or a
// replay, with the actions of its kind. It fills itself once, when its list adds it; its ages then follow
// the clock while it is near the screen.
class ScrollListItemAllianceChatEntery : public ScrollListItem {
 public:
  static constexpr float kShownAbove = 0;
  static constexpr float kShownBelow = 1500;
  static constexpr size_t kShortMessage = 35;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFrame() override;
  void OnUpdateInfo(int index) override;

  engine::Button* ActivateLendButton();
  void ActivateLendButtonToLendMonster();
  void ActivateLendButtonToLoadAlliance();
  void OpenMonsterLib();
  void LoadAlliance();
  void OnRunReplay();
  void OnAccept();
  void OnRefuse();
  void OnPoster();
  void RequestGetOneMonsterInfo();
  void Response_GetOneMonsterInfo(TorvProtocol::R_GetOneMonster& reply);
  void LendMonsterSucceed(int32_t monsterId);
  std::string ShownName() const;

  // The posted-ago text of a span in seconds, in the player's language.
  static std::string PeriodText(int64_t seconds);

  engine::Ref<engine::UIImage> itemAvatar;
  engine::Ref<engine::Label> itemuserName;
  engine::Ref<engine::Label> itemUserLevel;
  engine::Ref<engine::Label> itemMessage;
  engine::Ref<engine::Label> itemTime;
  engine::Ref<engine::Label> itemExpired;
  engine::Ref<engine::Label> itemUpdaeNotification;
  engine::Ref<engine::SceneObject> lendButton;
  engine::Ref<engine::Label> lendButtonLabel;
  engine::Ref<engine::SceneObject> joinRequestButtons;
  engine::Ref<engine::SceneObject> replayButton;
  engine::Ref<engine::UIImage> itemLendMonsterSlot;
  engine::Ref<MonsterSlotBase> itemLendMonsterSample;  // copied into the slot image to show a monster
  engine::Ref<engine::SceneObject> itemContent;
  engine::Ref<ChatUI> theAllianceChatController;
  engine::Ref<MonsterSlotBase> monsterSlot;  // the copy showing a settled request's lent monster

  bool isAllianceChat = false;
  bool isTimedMessage = false;
  int32_t itemChatIndex = 0;
  int32_t itemChatID = 0;
  int32_t itemRequestID = 0;
  int32_t itemUserID = 0;
  int32_t itemMonsterID = 0;
  int32_t MonsterBoothLv = 0;
  int32_t chatEnteryType = 0;
  int32_t itemFullfilledByID = 0;
  int32_t recruitTargetID = 0;
  std::string replayTargetID;
  bool isExpired = false;
  float Y = 0;

 private:
  int64_t m_TimesWrittenAt = 0;
  // The expiry label's own colour, a warning, for requests; a global row's label tells its age instead and
  // takes the posted-ago label's colour.
  std::optional<engine::Color> m_ExpiryColor;
  ChatUI* Chat() const;
  // Writes the posted-ago texts again when the clock has moved on since they were written.
  void RewriteTimes();
  void ShowLentMonster(int32_t id, int32_t level, int32_t star, int32_t awaken);
  MonsterSlotBase* PlaceMonsterSlotCopy();
  void ShowInSlot(MonsterSlotBase& slot, std::shared_ptr<MonsterInfo> monster);
};

// A monster the player may pick to lend: on a slot of the lending picker, or a cell of a chat list.
class ScrollListItemMyMonsters : public ScrollListItem {
 public:
  void Describe(engine::Fields& fields) override;
  void OnUpdateInfo(int index) override;
  void OnClicked();

  std::shared_ptr<engine::Sprite> itemLogo;
  int32_t monsterID = 0;
  int32_t monsterSourceID = 1;
  int32_t monsterStatus = 0;
  int32_t monsterLevel = 0;
  bool bCanLend = true;
  bool inPicker = false;  // an entry of the lending picker's slot, not of a list
  engine::Ref<engine::SceneObject> m_BlackBg;
};

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "ui/ScreenHandlerUIBase.h"
#include "ui/lists/ScrollList.h"

namespace engine {
class Button;
class CanvasGroup;
class InputField;
class Label;
class RectTransform;
class SceneObject;
struct Sprite;
class UIImage;
}  // namespace engine

namespace TorvProtocol {
struct R_AllianceGetInfoByID;
struct R_GetUserInfoInDetail;
struct R_SetUserAvatar;
struct R_SetUserDescription;
}  // namespace TorvProtocol

class PlayerDetailsUI;
class ScrollListItemTrainerUnlockSlot;
class TextLoc;

// One avatar of the chooser: its picture and the avatar number it sets.
class ScrollListItemPlayerIcon : public ScrollListItem {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  // Shows avatar entry `i` of the panel, while the panel is open.
  void OnUpdateInfo(int i) override;
  // The entry's button: the panel sets this avatar.
  void OnClick();

  engine::Ref<PlayerDetailsUI> thePlayerData;
  int32_t itemIndex = 0;  // the avatar number
  engine::Ref<engine::UIImage> itemLogo;
};

// One player's profile as the server reports it: name, user id, avatar, level and title, reputation, the
// description, the city's name and level, population and happiness. The player's own profile also shows the
// experience ring and the trainers the population unlocks, and lets the player choose an avatar and write a
// description; another player's offers a visit of his city. Closing it keeps it for the next opening.
//
// The own flag holds only for the account's own user id: a caller that passes it for another player (the
// main screen in a visited city) gets that player's profile as another's, which no one can edit.
class PlayerDetailsUI : public ScreenHandlerUI5 {
 public:
  // The avatars a player can choose: avatar_0 to avatar_<kAvatarCount - 1>.
  static constexpr int32_t kAvatarCount = 12;
  // Trainer rows added to the strip a frame.
  static constexpr size_t kTrainerRowsPerFrame = 5;
  // The longest alliance name shown whole; a longer one is cut.
  static constexpr size_t kAllianceNameLength = 17;

  struct PlayerIconData {
    std::shared_ptr<engine::Sprite> iconSprite;
    int32_t iconIndex = 0;
  };

  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override;
  CloseAction GetCloseAction() override { return CloseAction::Disable; }

  // Shows a player: sends the details request and hides the panel until its reply.
  void OnUpdatePlayerInfo(int32_t UId, bool isOwnInfo);
  void RequestGetUserInfoByID(int32_t UId);
  void Response_GetUserInfoByID(TorvProtocol::R_GetUserInfoInDetail& reply);
  void OnUpdateAllianceButton(bool isMyAlliance);
  void showAllianceContent(bool bShow);
  void RequestAllianceGetInfoByID(int32_t aid);
  void Response_AllianceGetInfoByID(TorvProtocol::R_AllianceGetInfoByID& reply);

  void OnPressCity();
  void OnPressAlliance();
  void OnPressMyAlliance();
  void OnShowPlayerIconsPanel();
  // The chooser's own close: the choices it sent stand.
  void OnClosePlayerIconsPanel();
  void OnSetAvatar(ScrollListItemPlayerIcon& item);
  void RequestSetUserAvatar(int32_t avatar);
  void Response_SetUserAvatar(TorvProtocol::R_SetUserAvatar& reply);
  void OnCommitPlayerDescription();
  void RequestSetUserDescription();
  void Response_SetUserDescription(TorvProtocol::R_SetUserDescription& reply);
  void CloseScreen();

  // The avatar picture of an avatar number, from the avatar archive; null (and logged) when there is none.
  static std::shared_ptr<engine::Sprite> AvatarSprite(int32_t avatar);

  bool m_bIsOwnInfo = false;
  int32_t playerUid = 0;
  int32_t currentpPlayerAid = 0;
  // Set by the openers that come from the chat and alliance screens, and the leaderboards; not read here.
  bool isPlayerDetailsInheritance = false;
  bool isLeaderboardInheritance = false;

  engine::Ref<engine::SceneObject> m_Content;  // everything the panel shows, hidden while a request is out
  engine::Ref<engine::Label> playerName;
  engine::Ref<engine::Label> playerUId;
  engine::Ref<engine::Label> playerRep;
  engine::Ref<engine::Label> playerLevel;
  engine::Ref<TextLoc> playerTitle;
  engine::Ref<engine::Label> playerCityName;
  engine::Ref<engine::Label> playerCityLevel;
  engine::Ref<engine::Label> playerPopulationValue;
  engine::Ref<engine::Label> playerHappinessValue;
  engine::Ref<engine::Label> playerAllianceName;
  engine::Ref<engine::UIImage> playerAvatar;
  engine::Ref<engine::UIImage> playerAllianceIcon;
  engine::Ref<engine::SceneObject> playerAllianceIconGroup;
  engine::Ref<engine::UIImage> playerLevelRadialSlider;
  std::shared_ptr<engine::Sprite> thereXPBackground;
  std::shared_ptr<engine::Sprite> noXPBackground;
  engine::Ref<engine::InputField> playerStatus;
  engine::Ref<engine::Button> cityButton;
  engine::Ref<engine::Button> allianceButton;
  engine::Ref<engine::Button> myAllianceButton;
  engine::Ref<engine::SceneObject> BtnGroupRoot;
  engine::Ref<engine::SceneObject> TrainerUnlockInfoRoot;
  engine::Ref<engine::RectTransform> TrainerScrollRoot;
  engine::Ref<ScrollListItemTrainerUnlockSlot> TrainerSlotTemplate;
  engine::Ref<engine::SceneObject> playersIconSelectionPanel;
  engine::Ref<ScrollList> m_IconList;  // the chooser's list of avatar entries
  std::vector<PlayerIconData> availablePlayerIcons;
  std::shared_ptr<engine::Sprite> choosenAvatar;

 private:
  engine::Task RebuildTrainerStrip();
  void SetShown(engine::SceneObject* object, bool shown);
  void ShowContent(bool shown);

  engine::TaskId m_StripTask;
  bool m_StripPlaced = false;
  float m_StripStart = 0;  // the strip's anchored x before any move
};

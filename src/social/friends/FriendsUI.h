#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Button;
class InputField;
class Label;
class LayoutElement;
class RectTransform;
class SceneObject;
class UIImage;
}  // namespace engine

class CanvasGroupRevealer;
class FriendData;

// The friends screen: the friends panel (requests over friends) and the player search it opens. The rows'
// names are other players' words and are shown as plain text.

// One incoming request: accept or ignore. It hears only the answer to its own requester.
class FriendRequestItemUI : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnDestroy() override;

  const std::string& FriendName() const { return m_FriendName; }
  // Also writes the row's text.
  void SetFriendName(std::string name);
  void SendAcceptRequest();
  void SendRefuseRequest();
  void OnAcceptFriendSuccess(int32_t fuid);
  void OnRefuseFriendSuccess(int32_t fuid);
  void OnAcceptRefuseFailure(int32_t fuid, const std::string& message);
  void TurnOffNetworkElements();

  engine::Ref<engine::Button> m_AcceptBtn;
  engine::Ref<engine::Button> m_IgnoreBtn;
  engine::Ref<engine::Label> m_RequestTitle;
  engine::Ref<engine::Label> m_RequestBody;
  engine::Ref<engine::UIImage> m_FriendIcon;
  int32_t m_Fuid = 0;
  engine::Ref<CanvasGroupRevealer> m_NetworkSpinnerAccept;
  engine::Ref<CanvasGroupRevealer> m_NetworkSpinnerIgnore;
  engine::Ref<engine::LayoutElement> m_LayoutElement;

 private:
  std::string m_FriendName;
};

// One friend.
class FriendItemUI : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  engine::Ref<engine::Label> m_FriendName;
  engine::Ref<engine::Label> m_AllianceName;
  engine::Ref<engine::Label> m_AllianceTitle;
  engine::Ref<engine::Label> m_Rank;
  engine::Ref<engine::Label> m_Reputation;
  engine::Ref<engine::UIImage> m_FriendIcon;
  engine::Ref<engine::Label> m_Level;
  int32_t m_Uid = 0;
  engine::Ref<engine::LayoutElement> m_LayoutElement;
  engine::Ref<CanvasGroupRevealer> m_Revealer;
};

// One player a search found, with the button that asks him to be a friend.
class PlayerSearchItemUI : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnDestroy() override;
  void OnAddButtonClicked();
  void RequestFriendSent();

  engine::Ref<engine::Label> m_FriendName;
  engine::Ref<engine::Label> m_AllianceName;
  engine::Ref<engine::Label> m_AllianceTitle;
  engine::Ref<engine::UIImage> m_FriendIcon;
  engine::Ref<engine::Label> m_Level;
  int32_t m_Uid = 0;
  engine::Ref<engine::LayoutElement> m_LayoutElement;
  engine::Ref<CanvasGroupRevealer> m_Revealer;
  engine::Ref<engine::Button> m_AddButton;
};

// The friends panel: fetches both lists when it opens (at most every 30 s) and fills the friend rows 25 a
// second while it shows.
class FriendsListController : public engine::Component {
 public:
  static constexpr float kSyncSeconds = 30;
  static constexpr float kRowsPerSecond = 25;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnDestroy() override;
  void OnFrame() override;

  void OnOpenStart(CanvasGroupRevealer& revealer);
  void PopulateRequestList();
  void PopulateFriendsList();
  void ShowEmptyLineIfAlone();
  void ClearContent(CanvasGroupRevealer& revealer);
  void ClearFriendItemsUI();
  void ClearFriendRequestItemsUI();
  void SetIntoContent(engine::SceneObject& row, bool setAsLastSibling);

  engine::Ref<engine::RectTransform> m_ScrollviewContent;
  engine::Ref<engine::SceneObject> m_PendingRequestsHeaderTemplate;
  engine::Ref<FriendRequestItemUI> m_FriendRequestItemTemplate;
  engine::Ref<engine::SceneObject> m_FriendListHeaderTemplate;
  engine::Ref<FriendItemUI> m_FriendItemTemplate;
  engine::Ref<engine::Button> SearchBtn;
  engine::Ref<CanvasGroupRevealer> m_Revealer;
  std::vector<engine::Ref<FriendRequestItemUI>> m_FriendRequestItemUIs;
  std::vector<engine::Ref<FriendItemUI>> m_FriendItemUIs;
  std::vector<FriendData> m_FriendDataQueue;
  size_t m_FriendItemUIsIdx = 0;
  engine::Ref<engine::SceneObject> m_PendingRequestsHeader;
  engine::Ref<engine::SceneObject> m_FriendListHeader;
  engine::Ref<engine::SceneObject> m_EmptyLine;  // shown while there is neither a friend nor a request
  float timeSinceLastAdd = 0;
  float m_LastServerSyncTime = -kSyncSeconds;

 private:
  bool m_Synced = false;
  void AddHeight(float height);
  void FillRow();
};

// The player search: a nickname field and a search button over the players found.
class SearchPlayerController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnDestroy() override;

  void OnOpenStart(CanvasGroupRevealer& revealer);
  void OnSearchBtnClicked();
  void RequestSearchPlayer(CanvasGroupRevealer& revealer);
  void PopulateSearchResults(const std::vector<FriendData>& results);
  void OnSearchFailed(const std::string& message);
  void ClearContent();
  void SetIntoContent(engine::SceneObject& row, bool setAsLastSibling);

  engine::Ref<engine::RectTransform> m_ScrollviewContent;
  engine::Ref<PlayerSearchItemUI> m_PlayerSearchItemTemplate;
  engine::Ref<engine::InputField> SearchInputField;
  engine::Ref<engine::Label> SearchStatusText;
  engine::Ref<CanvasGroupRevealer> SearchStatusTextRevealer;
  engine::Ref<engine::Button> SearchBtn;
  engine::Ref<CanvasGroupRevealer> m_Revealer;
  std::vector<engine::Ref<PlayerSearchItemUI>> m_PlayerSearchItemUIs;
};

// The screen that holds both panels; its buttons open the search and close the screen.
class FriendsUI : public ScreenHandlerUI5 {
 public:
  void Describe(engine::Fields& fields) override;
  // Kept when closed, with its rows and the time of its last fetch.
  CloseAction GetCloseAction() override { return CloseAction::Disable; }
  void OnScreenShow() override;
  void OnClickSearch();
  void OnCloseSearch();
  void OnClickBack();

  engine::Ref<CanvasGroupRevealer> m_Revealer;
  engine::Ref<CanvasGroupRevealer> m_SearchRevealer;
};

// Holds nothing; kept for the screen's data slot.
class FriendsData : public engine::Component {};

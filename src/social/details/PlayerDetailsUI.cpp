/*
 * Shows one player's profile and, when it is the account's own, lets him change his avatar and
 * description. Opening hides the content and asks the server for the player; the reply fills the
 * labels, starts the trainer strip for the own profile and, for a player in an alliance, sends a
 * second request that fills in the emblem and name. The own-profile flag is set at opening and
 * steers both the reply and the avatar picker. The ids of the player and his alliance are kept
 * from the replies, because the buttons and the description request work from them later.
 */
#include "social/details/PlayerDetailsUI.h"

#include <algorithm>

#include "app/archives/SovoAssetBundleType.h"
#include "app/modes/Bootstrap.h"
#include "base/Utf.h"
#include "city/scene/CityStatsManager.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "collection/unlock/TrainerUnlockUI.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextLoc.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/UIUtility.h"
#include "net/accounts/AccountManager.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/session/ProfileCommands.h"
#include "protocol/social/AllianceCommands.h"
#include "social/alliance/ScreenHandler_AllianceUI.h"
#include "ui/MenuManager.h"
#include "ui/boxes/MsgBox.h"

TORV_COMPONENT(PlayerDetailsUI);
TORV_COMPONENT(ScrollListItemPlayerIcon);
TORV_SCREEN(PlayerDetailsUI, "PlayerDetailsUI");

namespace {

// Status values as the avatar and description replies carry them. The avatar reply treats anything
// but kSaved as no change, while kRefused is told apart just for the log.
constexpr int32_t kSaved = 1;
constexpr int32_t kRefused = 2;

// Greys the picture along with the click, so that an unusable button also looks it. A null button
// is passed over, which lets callers hand in a reference that was not assigned.
void SetUsable(engine::Button* button, bool usable) {
  if (!button) return;
  button->SetInteractable(usable);
  if (auto* image = button->GetComponent<engine::UIImage>()) image->SetGray(!usable);
}

// Queues a command whose reply goes to the panel while it exists.
template <class C, class Handler>
void Send(std::shared_ptr<C> command, PlayerDetailsUI& panel, Handler handler) {
  // The reply arrives after this function has returned, so the callback holds a Ref that can be
  // tested instead of a bare pointer to the panel.
  engine::Ref<PlayerDetailsUI> self(&panel);
  command->m_pFunc = [self, handler](TorvRequest& reply) {
    // The cast to a reference throws std::bad_cast when the reply is not a C, so the command type
    // and the handler's parameter must match.
    if (self) (self.Get()->*handler)(dynamic_cast<C&>(reply));
  };
  NetworkEngine::instance().AddGameRequest(command, true);
}

}  // namespace

// --- an avatar entry ---------------------------------------------------------------------------------------

void ScrollListItemPlayerIcon::Describe(engine::Fields& fields) {
  ScrollListItem::Describe(fields);
  fields.Add("thePlayerData", thePlayerData).Add("itemIndex", itemIndex).Add("itemLogo", itemLogo);
  fields.Action("OnClick", this, &ScrollListItemPlayerIcon::OnClick);
}

void ScrollListItemPlayerIcon::OnCreate() {
  if (thePlayerData) parentListCapacity = static_cast<int32_t>(thePlayerData->availablePlayerIcons.size());
}

// Here i is a position in the panel's icon list, not an avatar number. The two differ once a
// picture is missing: with pictures for 0, 1 and 3, position 2 shows avatar 3 and itemIndex
// becomes 3, the number that a click sends to the server.
void ScrollListItemPlayerIcon::OnUpdateInfo(int i) {
  if (!thePlayerData || !thePlayerData->UIEnabled()) return;
  const auto& icons = thePlayerData->availablePlayerIcons;
  if (i < 0 || static_cast<size_t>(i) >= icons.size()) return;
  if (itemLogo) itemLogo->SetSprite(icons[static_cast<size_t>(i)].iconSprite);
  itemIndex = icons[static_cast<size_t>(i)].iconIndex;
}

// The row hands over itself, since the panel needs both its picture and its avatar number.
void ScrollListItemPlayerIcon::OnClick() {
  if (thePlayerData) thePlayerData->OnSetAvatar(*this);
}

// --- the panel ---------------------------------------------------------------------------------------------

void PlayerDetailsUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_Content", m_Content);
  fields.Add("playerName", playerName).Add("playerUId", playerUId).Add("playerRep", playerRep);
  fields.Add("playerLevel", playerLevel)
      .Add("playerTitle", playerTitle)
      .Add("playerCityName", playerCityName);
  fields.Add("playerCityLevel", playerCityLevel)
      .Add("playerPopulationValue", playerPopulationValue)
      .Add("playerHappinessValue", playerHappinessValue);
  fields.Add("playerAllianceName", playerAllianceName).Add("playerAvatar", playerAvatar);
  fields.Add("playerAllianceIcon", playerAllianceIcon)
      .Add("playerAllianceIconGroup", playerAllianceIconGroup);
  fields.Add("playerLevelRadialSlider", playerLevelRadialSlider)
      .Add("thereXPBackground", thereXPBackground)
      .Add("noXPBackground", noXPBackground);
  fields.Add("playerStatus", playerStatus)
      .Add("cityButton", cityButton)
      .Add("allianceButton", allianceButton);
  fields.Add("myAllianceButton", myAllianceButton).Add("BtnGroupRoot", BtnGroupRoot);
  fields.Add("TrainerUnlockInfoRoot", TrainerUnlockInfoRoot)
      .Add("TrainerScrollRoot", TrainerScrollRoot)
      .Add("TrainerSlotTemplate", TrainerSlotTemplate);
  fields.Add("playersIconSelectionPanel", playersIconSelectionPanel).Add("m_IconList", m_IconList);
  fields.Add("m_bIsOwnInfo", m_bIsOwnInfo)
      .Add("isPlayerDetailsInheritance", isPlayerDetailsInheritance)
      .Add("isLeaderboardInheritance", isLeaderboardInheritance);
  fields.Action("OnPressCity", this, &PlayerDetailsUI::OnPressCity);
  fields.Action("OnPressAlliance", this, &PlayerDetailsUI::OnPressAlliance);
  fields.Action("OnPressMyAlliance", this, &PlayerDetailsUI::OnPressMyAlliance);
  fields.Action("OnShowPlayerIconsPanel", this, &PlayerDetailsUI::OnShowPlayerIconsPanel);
  fields.Action("OnClosePlayerIconsPanel", this, &PlayerDetailsUI::OnClosePlayerIconsPanel);
  fields.Action("OnCommitPlayerDescription", this, &PlayerDetailsUI::OnCommitPlayerDescription);
  fields.Action("CloseScreen", this, &PlayerDetailsUI::CloseScreen);
}

// Avatar 7 is looked up as "avatar_7". The result is null when there is no such picture, so
// callers test it before use.
std::shared_ptr<engine::Sprite> PlayerDetailsUI::AvatarSprite(int32_t avatar) {
  const std::string name = "avatar_" + std::to_string(avatar);
  std::shared_ptr<engine::Sprite> sprite = UIUtility::Sprite(name, int(SovoAssetBundleType::SpriteAvatar));
  if (!sprite) engine::LogError("No avatar picture {}", name);
  return sprite;
}

void PlayerDetailsUI::OnScreenInit() {
  // The avatars on offer: each number whose picture the avatar archive holds.
  availablePlayerIcons.clear();
  // Missing numbers leave no gap in the list, which is why the avatar number is stored beside its
  // sprite.
  for (int32_t avatar = 0; avatar < kAvatarCount; ++avatar) {
    if (std::shared_ptr<engine::Sprite> sprite = AvatarSprite(avatar))
      availablePlayerIcons.push_back({std::move(sprite), avatar});
  }
  // The template serves just as the source of clones; RebuildTrainerStrip switches each clone on
  // itself.
  if (TrainerSlotTemplate) TrainerSlotTemplate->Object().SetActive(false);
  SetShown(playersIconSelectionPanel.Get(), false);
}

void PlayerDetailsUI::SetShown(engine::SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// With a CanvasGroup the hidden content also stops taking input and lets clicks through. Without
// one the whole object is switched off instead.
void PlayerDetailsUI::ShowContent(bool shown) {
  // Faded rather than switched off, so that its labels take their texts while it waits.
  if (!m_Content) return;
  if (auto* group = m_Content->GetComponent<engine::CanvasGroup>()) {
    group->SetAlpha(shown ? 1.0f : 0.0f);
    group->SetInteractable(shown);
    group->SetBlocksRaycasts(shown);
  } else {
    m_Content->SetActive(shown);
  }
}

void PlayerDetailsUI::OnUpdatePlayerInfo(int32_t UId, bool isOwnInfo) {
  // Only the account's own profile is the player's to edit, whoever opens it.
  const bool own = isOwnInfo && UId == AccountManager::instance().AccountInfo().mUId();
  RequestGetUserInfoByID(UId);
  // The labels still hold the previous player's texts, so the content stays hidden until
  // Response_GetUserInfoByID shows it again.
  ShowContent(false);

  SetShown(myAllianceButton ? &myAllianceButton->Object() : nullptr, own);
  SetShown(allianceButton ? &allianceButton->Object() : nullptr, !own);
  if (playerAvatar) {
    if (auto* button = playerAvatar->GetComponent<engine::Button>()) button->SetInteractable(own);
  }
  SetShown(cityButton ? &cityButton->Object() : nullptr, !own);
  SetShown(TrainerUnlockInfoRoot.Get(), own);
  SetShown(BtnGroupRoot.Get(), !own);
  SetShown(playersIconSelectionPanel.Get(), false);
  // Read again when the reply comes, to choose between the experience ring with the trainer strip
  // and the plain view, and by OnShowPlayerIconsPanel to keep the picker shut on other profiles.
  m_bIsOwnInfo = own;

  engine::UIImage* ring = playerLevelRadialSlider.Get();
  // The ring's background is the image on its parent object, so moving the ring in the scene
  // changes which image gets the sprite.
  auto* ringBack = ring ? ring->Object().Parent() : nullptr;
  engine::UIImage* back = ringBack ? ringBack->GetComponent<engine::UIImage>() : nullptr;
  if (own) {
    if (ring) {
      ring->Object().SetActive(true);
      const ScreenHandler_MainUI* main = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MainUI>();
      // A first value borrowed from the main screen's ring; the reply replaces it with one worked
      // out from the player's experience.
      if (main && main->m_playerExp) ring->SetFillAmount(main->m_playerExp->FillAmount());
    }
    if (back && thereXPBackground) back->SetSprite(thereXPBackground);
    SetUsable(myAllianceButton.Get(), AccountManager::instance().AccountInfo().hasAlliance);
  } else {
    if (ring) ring->Object().SetActive(false);
    if (back && noXPBackground) back->SetSprite(noXPBackground);
  }
  if (playerStatus) playerStatus->SetInteractable(own);
  showAllianceContent(false);
}

void PlayerDetailsUI::RequestGetUserInfoByID(int32_t UId) {
  auto command = std::make_shared<TorvProtocol::R_GetUserInfoInDetail>();
  command->cUid = UId;
  Send(command, *this, &PlayerDetailsUI::Response_GetUserInfoByID);
}

void PlayerDetailsUI::Response_GetUserInfoByID(TorvProtocol::R_GetUserInfoInDetail& reply) {
  ShowContent(true);
  CityStatsManager& stats = *CityStatsManager::getInst();
  if (m_bIsOwnInfo) {
    // A rebuild runs over several frames. One left running from an earlier reply would go on
    // adding rows to the strip that the new one has just emptied, so it is stopped first.
    StopTask(m_StripTask);
    m_StripTask = StartTask(RebuildTrainerStrip());
    if (playerLevelRadialSlider)
      playerLevelRadialSlider->SetFillAmount(stats.GetExpProgress(stats.PlayerExp()));
  } else if (playerLevelRadialSlider) {
    playerLevelRadialSlider->Object().SetActive(false);
  }

  // Kept for OnPressCity and RequestSetUserDescription, which act on the player last received.
  playerUid = reply.sUid;
  if (playerName) playerName->SetText(reply.sNickName.value_or(""));
  if (playerUId) playerUId->SetText(std::to_string(reply.sUid));
  if (playerAvatar) {
    if (std::shared_ptr<engine::Sprite> sprite = AvatarSprite(reply.sAvatar)) playerAvatar->SetSprite(sprite);
  }
  if (playerRep) playerRep->SetText(std::to_string(reply.sReputation));
  if (playerLevel) playerLevel->SetText(std::to_string(reply.sLevel));
  if (playerTitle) {
    playerTitle->newValue(ConfigLib::ConfigLibInterface::Instance().GetPlayerTitleByLevel(reply.sLevel));
    playerTitle->OnRefresh();
  }
  if (playerStatus) {
    // An absent description and an empty one are treated alike: both show the localized default
    // text.
    const std::string description = reply.sDescription.value_or("");
    playerStatus->SetText(description.empty() ? TextManager::GetInstance().GetText("PlayerInfo_DESC_Status")
                                              : description);
  }
  if (playerCityName) playerCityName->SetText(reply.sCityName.value_or(""));
  if (playerCityLevel) playerCityLevel->SetText("LV" + std::to_string(reply.sCityLevel));
  if (playerPopulationValue) playerPopulationValue->SetText(std::to_string(reply.sPopulation));
  if (playerHappinessValue) playerHappinessValue->SetText(std::to_string(reply.sHappiness) + "%");
  MsgBox::Instance().CloseWaitingHint();
  // The player's alliance, when he is in one, shows its emblem and name.
  if (reply.sAId > 0) RequestAllianceGetInfoByID(reply.sAId);
}

// Empties the strip, clones one row per unlock rule in batches, then sizes and shifts the strip.
// It is a coroutine, so the panel's objects can go away at each co_await and the references are
// tested again before further use.
engine::Task PlayerDetailsUI::RebuildTrainerStrip() {
  if (!TrainerScrollRoot || !TrainerSlotTemplate) co_return;
  engine::SceneObject& strip = TrainerScrollRoot->Object();
  auto* fade = strip.GetComponent<engine::CanvasGroup>();
  // The strip is invisible while rows appear batch by batch and while it jumps to its place; the
  // last step fades it back in.
  if (fade) fade->SetAlpha(0);
  // Copied first, so that destroying rows cannot disturb the list being walked.
  const std::vector<engine::SceneObject*> old(strip.Children().begin(), strip.Children().end());
  for (engine::SceneObject* row : old)
    engine::Destroy(*row);

  // Read once, so that all rows are judged by the same population even if it changes between
  // frames.
  const int32_t population = CityStatsManager::getInst()->Population();
  const std::vector<ConfigLib::TrainerUnlockInfo>& rules =
      ConfigLib::ConfigLibInterface::Instance().GetAllTrainerUnlockInfo();
  int firstLocked = -1;
  for (size_t i = 0; i < rules.size(); ++i) {
    // Spreads the cloning over frames. With a batch of 4, the pauses fall before rows 4, 8 and so
    // on; the test for i > 0 avoids one before the first row.
    if (i > 0 && i % kTrainerRowsPerFrame == 0) co_await engine::NextFrame();
    if (!TrainerScrollRoot || !TrainerSlotTemplate) co_return;
    const ConfigLib::TrainerUnlockInfo& rule = rules[i];
    engine::SceneObject& row = engine::Clone(TrainerSlotTemplate->Object(), &strip);
    row.SetActive(true);
    row.SetLocalScale(engine::Vec3::One());
    row.SetLocalPosition(engine::Vec3::Zero());
    // A population equal to PopMin already unlocks the trainer.
    const bool unlocked = population >= rule.PopMin;
    if (auto* slot = row.GetComponent<ScrollListItemTrainerUnlockSlot>())
      slot->RefreshSlot(rule.UnlockTrainerId, rule.PopMin, unlocked);
    // Keeps the first locked row in rule order; it stays -1 when everything is unlocked, and the
    // strip then rests at its start.
    if (!unlocked && firstLocked < 0) firstLocked = static_cast<int>(i);
  }
  co_await engine::NextFrame();
  if (!TrainerScrollRoot) co_return;
  // The first locked trainer stands third from the left, or where it is when it is among the first two.
  int k = firstLocked;
  if (k < 0) k = 0;
  // k is the number of cells to shift by. If the first locked row is 5, k becomes 3 and two
  // unlocked rows remain visible before it.
  if (k > 1) k -= 2;
  // The start is recorded once, before the strip is first moved. Reading it on each rebuild would
  // add the new shift to the previous one.
  if (!m_StripPlaced) {
    m_StripStart = TrainerScrollRoot->AnchoredPosition().x;
    m_StripPlaced = true;
  }
  // Without a grid layout the cell stays 0, so the strip keeps its width and returns to its start.
  float cell = 0;
  if (auto* grid = strip.GetComponent<engine::GridLayout>()) {
    cell = grid->CellSize().x + grid->Spacing().x;
    // The strip is as wide as its rows, so that it scrolls to the last one and no further.
    const engine::Vec2 size = TrainerScrollRoot->SizeDelta();
    // For 12 rules, cells 100 wide and a spacing of 10, the width is 12 * 110 + 10 = 1330.
    TrainerScrollRoot->SetSizeDelta({static_cast<float>(rules.size()) * cell + grid->Spacing().x, size.y});
  }
  engine::Vec2 at = TrainerScrollRoot->AnchoredPosition();
  // Measured from the recorded start: with a start of 20, k = 3 and a cell of 110, x becomes 20 -
  // 330 = -310, however often the strip is rebuilt.
  at.x = m_StripStart - static_cast<float>(k) * cell;
  TrainerScrollRoot->SetAnchoredPosition(at);
  co_await engine::NextFrame();
  if (fade) fade->SetAlpha(1);
}

void PlayerDetailsUI::OnUpdateAllianceButton(bool isMyAlliance) {
  if (myAllianceButton) {
    if (auto* label = myAllianceButton->Object().GetComponentInChildren<TextLoc>(true)) {
      label->newValue(isMyAlliance ? "ViewPlayer_Button_MyAlliance" : "ViewPlayer_Button_Alliance");
      label->OnRefresh();
    }
  }
  showAllianceContent(false);
}

void PlayerDetailsUI::showAllianceContent(bool bShow) {
  SetShown(playerAllianceName ? &playerAllianceName->Object() : nullptr, bShow);
  SetShown(playerAllianceIconGroup.Get(), bShow);
  SetShown(allianceButton ? &allianceButton->Object() : nullptr, bShow);
  SetShown(myAllianceButton ? &myAllianceButton->Object() : nullptr, bShow);
}

void PlayerDetailsUI::RequestAllianceGetInfoByID(int32_t aid) {
  auto command = std::make_shared<TorvProtocol::R_AllianceGetInfoByID>();
  command->cAId = aid;
  Send(command, *this, &PlayerDetailsUI::Response_AllianceGetInfoByID);
}

void PlayerDetailsUI::Response_AllianceGetInfoByID(TorvProtocol::R_AllianceGetInfoByID& reply) {
  // An alliance id of 0 in the reply means that none was found; the emblem and name are then
  // hidden and the button is greyed.
  const bool found = reply.sAId != 0;
  SetShown(playerAllianceIconGroup.Get(), found);
  SetShown(playerAllianceName ? &playerAllianceName->Object() : nullptr, found);
  SetUsable(allianceButton.Get(), found);
  if (!found) return;
  if (playerAllianceIcon) {
    playerAllianceIcon->SetSprite(UIUtility::Sprite("alliance_" + std::to_string(reply.sASymbol),
                                                    int(SovoAssetBundleType::SpriteAlliance)));
  }
  if (playerAllianceName) {
    std::string name = reply.sAName.value_or("");
    // The length is counted in UTF-8 characters, not bytes, so that a long name is not cut in the
    // middle of a multi-byte character.
    if (base::Utf8Length(name) > kAllianceNameLength)
      name = std::string(base::Utf8Prefix(name, kAllianceNameLength));
    playerAllianceName->SetText(std::move(name));
  }
  // OnPressAlliance opens the alliance with this id.
  currentpPlayerAid = reply.sAId;
}

void PlayerDetailsUI::OnPressCity() {
  // The id is stored before the mode changes, so that it is already in place when the Visit mode
  // starts.
  AccountManager::instance().FriendAccountInfo().UId = playerUid;
  if (Bootstrap* root = Bootstrap::Instance()) root->SelectMode(eGameMode::Visit);
}

void PlayerDetailsUI::OnPressAlliance() {
  auto* screen = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_AllianceUI>(true);
  if (!screen) return;
  screen->ShowScreen();
  // Despite the method's name, the argument is the alliance's id, not the player's.
  screen->ShowAllianceByUID(currentpPlayerAid);
}

void PlayerDetailsUI::OnPressMyAlliance() {
  // Opening the own alliance is left to the main screen's icon handler; this panel is removed
  // afterwards, even when there is no main screen.
  if (auto* main = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MainUI>()) main->OnClickAllianceIcon();
  MenuManagerTorv::Instance()->RemoveMenu<PlayerDetailsUI>();
}

void PlayerDetailsUI::OnShowPlayerIconsPanel() {
  if (!m_bIsOwnInfo) return;
  SetShown(playersIconSelectionPanel.Get(), true);
  // The list is filled on the first showing and kept; later showings just switch the panel on.
  if (!m_IconList || !m_IconList->itemsList.empty()) return;
  if (auto* sample = dynamic_cast<ScrollListItemPlayerIcon*>(m_IconList->sampleItem.Get())) {
    // The sample must know the panel and the number of icons before InitTheList runs, because a
    // row without thePlayerData shows nothing and ignores clicks.
    sample->thePlayerData = this;
    sample->parentListCapacity = static_cast<int32_t>(availablePlayerIcons.size());
  }
  m_IconList->InitTheList();
}

void PlayerDetailsUI::OnClosePlayerIconsPanel() {
  SetShown(playersIconSelectionPanel.Get(), false);
}

void PlayerDetailsUI::OnSetAvatar(ScrollListItemPlayerIcon& item) {
  // The picture is held back until the server answers; the profile keeps the old avatar in the
  // meantime.
  if (item.itemLogo) choosenAvatar = item.itemLogo->GetSprite();
  RequestSetUserAvatar(item.itemIndex);
}

void PlayerDetailsUI::RequestSetUserAvatar(int32_t avatar) {
  auto command = std::make_shared<TorvProtocol::R_SetUserAvatar>();
  command->cAvatar = avatar;
  Send(command, *this, &PlayerDetailsUI::Response_SetUserAvatar);
}

void PlayerDetailsUI::Response_SetUserAvatar(TorvProtocol::R_SetUserAvatar& reply) {
  // Any other status leaves the shown avatar untouched. On success the main screen is asked to
  // fetch the player's details again, so that it follows the change.
  if (reply.sStatus != kSaved) return;
  if (playerAvatar && choosenAvatar) playerAvatar->SetSprite(choosenAvatar);
  if (auto* main = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MainUI>())
    main->RequestGetUserInfoInDetail();
}

void PlayerDetailsUI::OnCommitPlayerDescription() {
  RequestSetUserDescription();
}

void PlayerDetailsUI::RequestSetUserDescription() {
  auto command = std::make_shared<TorvProtocol::R_SetUserDescription>();
  command->cUid = playerUid;
  // Sends the field's text as it stands, or an empty string when the field is not assigned.
  command->cDescription = playerStatus ? playerStatus->Text() : std::string();
  Send(command, *this, &PlayerDetailsUI::Response_SetUserDescription);
}

// The outcome is just logged; the text in the field stays as typed in either case.
void PlayerDetailsUI::Response_SetUserDescription(TorvProtocol::R_SetUserDescription& reply) {
  if (reply.sStatus == kSaved) {
    engine::LogInfo("The description is saved");
  } else if (reply.sStatus == kRefused) {
    engine::LogInfo("The description was refused");
  }
}

void PlayerDetailsUI::CloseScreen() {
  MenuManagerTorv::Instance()->CloseMenu<PlayerDetailsUI>(0);
}

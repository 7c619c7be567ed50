/*
 * Fills the scroll-list rows of the mail screens: mail rows from the open mailbox, reward lines
 * from the selected gift or from the last collect-all. A row gets only an index, looks the record
 * up again at each update and stays unchanged when the index is out of range. Clicking a mail row
 * shows the mail on its screen's content page and marks it read in its mailbox. An expired gift is
 * removed instead.
 */
#include "shop/mail/MailRows.h"

#include <algorithm>

#include "app/archives/SovoAssetBundleType.h"
#include "base/Utf.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/GameTime.h"
#include "foundation/UIUtility.h"
#include "shop/mail/GiftMailManager.h"
#include "shop/mail/MailPanels.h"
#include "shop/mail/MailUI.h"
#include "shop/mail/SysMailManager.h"
#include "ui/MenuManager.h"
#include "ui/Shown.h"
#include "ui/boxes/MsgBox.h"

TORV_COMPONENT(ScrollListItemMsg);
TORV_COMPONENT(ScrollListItemSysMsgRwd);
TORV_COMPONENT(ScrollListItemAllMsgRwd);

using TorvProtocol::MailData;
using TorvProtocol::MailRwdData;

namespace {

constexpr int32_t kGiftExpiredText = 613;
constexpr const char* kSysMailIcon = "laba01";
constexpr const char* kUnreadRow = "BG1107";
constexpr const char* kReadRow = "BG1106";
constexpr const char* kRowHighlight = "BG1108";
constexpr int kTrainerCardLine = 1;
constexpr int kStackLine = 0;
constexpr engine::Color kCollectedCount{0.55f, 0.55f, 0.55f, 1};

int CitySprites() {
  return static_cast<int>(SovoAssetBundleType::SpriteCity);
}

// Null for a trainer id the table does not have; the image is then given no sprite.
std::shared_ptr<engine::Sprite> TrainerPicture(int32_t trainerId) {
  const auto* row = ConfigLib::ConfigLibInterface::Instance().GetTableServerTrainerCard(trainerId);
  return row ? UIUtility::Sprite(row->Image, static_cast<int>(SovoAssetBundleType::SpriteTrainer)) : nullptr;
}

std::shared_ptr<engine::Sprite> ItemIcon(int32_t id) {
  const auto* row = ConfigLib::ConfigLibInterface::Instance().GetTableConsumablesData(id);
  return row ? UIUtility::Sprite(row->m_IconSubpath, static_cast<int>(SovoAssetBundleType::SpriteConsumable))
             : nullptr;
}

}  // namespace

// --- ScrollListItemMsg -------------------------------------------------------------------------------------

void ScrollListItemMsg::Describe(engine::Fields& fields) {
  ScrollListItem::Describe(fields);
  fields.Add("TxtTitle", TxtTitle).Add("ImgIcon", ImgIcon).Add("TxtBriefContent", TxtBriefContent);
  fields.Add("TxtTime", TxtTime).Add("BtnMsg", BtnMsg);
}

std::string ScrollListItemMsg::RemoveLineFeeds(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

// Lengths are counted in characters, not bytes, so the cut cannot split a multi-byte one. A
// 25-character body stays whole, while a 26-character one becomes 24 characters and the dots. Each
// line feed becomes one space, so the length holds.
std::string ScrollListItemMsg::BriefContent(std::string_view body) {
  std::string brief(body);
  if (base::Utf8Length(body) > kBriefLength)
    brief = std::string(base::Utf8Prefix(body, kBriefLength - 1)) + "...";
  return RemoveLineFeeds(std::move(brief));
}

void ScrollListItemMsg::OnUpdateInfo(int index) {
  m_SysMail = MailManager::IsSysMailTab();
  // The cast gives both branches the common base type that the conditional needs to yield one
  // reference.
  MailManager& mailbox =
      m_SysMail ? static_cast<MailManager&>(*SysMailManager::Instance()) : *GiftMailManager::Instance();
  const MailManager::MailList& mails = mailbox.AllMails();
  if (index < 0 || size_t(index) >= mails.size() || !mails[size_t(index)]) return;
  // The click handlers below capture this pointer by value, so a row opens the mail it shows even
  // after the mailbox was sorted again or dropped the mail.
  std::shared_ptr<MailData> mail = mails[size_t(index)];

  if (TxtTitle) TxtTitle->SetText(MailUI::TitleOf(*mail));
  // Only the first reward decides the icon, however many the mail carries; a mail without rewards
  // gets the common mail icon.
  if (ImgIcon) {
    if (mail->Rewards.empty())
      ImgIcon->SetSprite(UIUtility::Sprite(kSysMailIcon, CitySprites()));
    else if (mail->Rewards.front().Type != kStackLine)
      ImgIcon->SetSprite(TrainerPicture(mail->Rewards.front().Id));
    else
      ImgIcon->SetSprite(ItemIcon(mail->Rewards.front().Id));
  }
  if (TxtBriefContent) TxtBriefContent->SetText(BriefContent(MailUI::BodyOf(*mail)));
  if (TxtTime) TxtTime->SetText(m_SysMail ? MailUI::AgeText(*mail) : MailUI::TimeLeftText(*mail));

  if (!BtnMsg) return;
  // The same row is filled again for other mails. Without this, handlers would pile up and one
  // click would open the earlier mails too.
  BtnMsg->OnClick.RemoveAll(this);
  if (m_SysMail) {
    BtnMsg->OnClick.Add(this, [this, mail] { OpenSysMail(mail); });
  } else {
    BtnMsg->OnClick.Add(this, [this, mail] { OpenGift(mail); });
  }
  const bool collected = mail->IsRewarded == 1;
  // A system mail is bright until it is read. A gift also stays bright after reading while its
  // reward is uncollected: UnRead false with IsRewarded 0 still gives the unread look.
  const bool bright = mail->UnRead || (!m_SysMail && mail->IsRewarded == 0);
  BtnMsg->SetSpriteState({UIUtility::Sprite(bright ? kUnreadRow : kReadRow, CitySprites()),
                          collected ? nullptr : UIUtility::Sprite(kRowHighlight, CitySprites()), nullptr,
                          nullptr});
}

// The mail is marked read even when the messages page is not registered and nothing can be shown.
void ScrollListItemMsg::OpenSysMail(const std::shared_ptr<MailData>& mail) {
  auto* panel = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_LeftMenuMessageUI>();
  if (panel && panel->m_MailUI) panel->m_MailUI->ShowContentPage(mail);
  SysMailManager::Instance()->ReadMail(mail->Id);
}

void ScrollListItemMsg::OpenGift(const std::shared_ptr<MailData>& mail) {
  GiftUI* screen = ScreenHandler_LeftMenuGiftUI::RegisteredGiftUI();
  // A gift still opens in the very second it expires: with Expired 1000 the difference is 0 at
  // time 1000 and -1 at 1001, when it is refused.
  if (mail->Expired - GameTime::GetSecTime() < 0) {
    MsgBox::Instance().OpenPopupMsg(TextManager::GetInstance().GetText(kGiftExpiredText));
    // Removal comes before the list page is shown, because ShowListPage rebuilds the rows and the
    // total from what the mailbox holds then.
    GiftMailManager::Instance()->RemoveMail(mail);
    if (screen) screen->ShowListPage(true);
    return;
  }
  if (screen) screen->ShowContentPage(mail);
  GiftMailManager::Instance()->ReadMail(mail->Id);
}

// --- reward lines ------------------------------------------------------------------------------------------

void MailRewardLine::Describe(engine::Fields& fields) {
  ScrollListItem::Describe(fields);
  fields.Add("ImgIcon", ImgIcon).Add("ImgBg", ImgBg).Add("ImgType", ImgType).Add("TxtNum", TxtNum);
  fields.Add("StarsRoot", StarsRoot).Add("Stars", Stars);
}

// Rows are reused, so each branch also sets the visibility of the parts that only the other kind
// needs. A line of neither kind leaves the row as it was.
void MailRewardLine::Fill(const MailRwdData& line, bool collected) {
  if (line.Type == kTrainerCardLine) {
    if (ImgIcon) ImgIcon->SetSprite(TrainerPicture(line.Id));
    if (ImgBg) {
      ImgBg->Object().SetActive(true);
      ImgBg->SetSprite(UIUtility::GetTrainerCardBg(line.TcStar));
    }
    SetShown(StarsRoot, true);
    // With TcStar 3 the star objects 0 to 2 are shown and the rest hidden.
    for (size_t star = 0; star < Stars.size(); ++star)
      SetShown(Stars[star], int(star) < line.TcStar);
    if (ImgType) {
      ImgType->Object().SetActive(true);
      ImgType->SetSprite(UIUtility::GetTrainerTypeSp(line.TcType));
    }
    if (TxtNum) TxtNum->Object().SetActive(false);
  } else if (line.Type == kStackLine) {
    if (ImgIcon) ImgIcon->SetSprite(ItemIcon(line.Id));
    if (ImgBg) ImgBg->Object().SetActive(false);
    SetShown(StarsRoot, false);
    if (ImgType) ImgType->Object().SetActive(false);
    if (TxtNum) {
      TxtNum->Object().SetActive(true);
      TxtNum->SetText("x" + std::to_string(line.Num));
      TxtNum->SetColor(collected ? kCollectedCount : engine::Color::White());
    }
  }
}

void ScrollListItemSysMsgRwd::Describe(engine::Fields& fields) {
  MailRewardLine::Describe(fields);
  fields.Add("MailUIController", MailUIController);
}

void ScrollListItemSysMsgRwd::OnUpdateInfo(int index) {
  // A row without a wired screen finds it among its parents and keeps it for later updates.
  if (!MailUIController) MailUIController = Object().GetComponentInParent<GiftUI>();
  if (!MailUIController) return;
  // The selection is set when the content page opens and dropped on the list page, where this row
  // therefore changes nothing.
  const std::shared_ptr<MailData>& gift = MailUIController->SelMailData();
  if (!gift || index < 0 || size_t(index) >= gift->Rewards.size()) return;
  Fill(gift->Rewards[size_t(index)], gift->IsRewarded != 0);
}

void ScrollListItemAllMsgRwd::OnUpdateInfo(int index) {
  const auto& rewards = GiftMailManager::Instance()->AllRewards();
  if (index < 0 || size_t(index) >= rewards.size()) return;
  // These rewards have just been granted, so their counts are drawn in white, not in the grey of a
  // gift collected earlier.
  Fill(rewards[size_t(index)], false);
}

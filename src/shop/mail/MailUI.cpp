/*
 * Drives the list page and the content page of a mail screen and builds the texts that rows and
 * pages show. ShowListPage rebuilds the rows from the mailbox and clears the selection;
 * ShowMailContent swaps the pages and stores the opened mail. Scrolling to the end appends more
 * rows, with m_MailsInListNum as the count of rows built so far. The mailbox is reached through
 * the virtual Mailbox(), so the gift screen can run the same steps on its own.
 */
#include "shop/mail/MailUI.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "base/Format.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/GameTime.h"
#include "shop/mail/SysMailManager.h"
#include "ui/Shown.h"
#include "ui/lists/ScrollList.h"

TORV_COMPONENT(MailUI);

namespace {

constexpr int32_t kAgeText = 526;       // "{0} ago"
constexpr int32_t kTimeLeftText = 531;  // "{0} left"

// A template text filled with the mail's parameters; without any, or when they do not fit it, as it stands.
std::string Filled(const std::string& pattern, const std::optional<std::vector<TorvProtocol::Text>>& params) {
  if (!params || params->empty()) return pattern;
  // The arguments are views into params, which must outlive the formatting. An absent parameter
  // becomes empty text, so that the ones after it keep their positions.
  std::vector<base::FormatArg> args;
  args.reserve(params->size());
  for (const TorvProtocol::Text& param : *params)
    args.emplace_back(param ? std::string_view(*param) : std::string_view());
  try {
    return base::FormatArgs(pattern, args);
  } catch (const base::FormatError&) {
    return pattern;
  }
}

std::string TextOf(int32_t isTemplate, const TorvProtocol::Text& value,
                   const std::optional<std::vector<TorvProtocol::Text>>& params) {
  // Below 1 the value is the text itself; from 1 on it is a key into the text table, and only then
  // are the parameters used.
  if (isTemplate < 1) return value.value_or("");
  return Filled(TextManager::GetInstance().GetText(value.value_or("")), params);
}

int32_t Clamped(int64_t seconds) {
  // Clamping happens in 64 bits, before the cast, so a far-off expiry cannot wrap into a negative
  // time.
  return static_cast<int32_t>(std::clamp<int64_t>(seconds, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace

void MailUI::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("MailListPage", MailListPage).Add("MailContentPage", MailContentPage).Add("MailList", MailList);
  fields.Add("TxtMailNum", TxtMailNum).Add("TxtEmptyMailBox", TxtEmptyMailBox);
  fields.Add("TxtTitle", TxtTitle).Add("TxtContent", TxtContent).Add("TxtTime", TxtTime);
  fields.Action("OnClickBack", this, &MailUI::OnClickBack);
}

void MailUI::OnCreate() {
  // The list's own scroll view: the list may not have started yet to find it itself.
  auto* view = MailList ? MailList->Object().GetComponent<engine::ScrollRect>() : nullptr;
  if (view) view->OnValueChanged.Add(this, &MailUI::OnMailListPosChanged);
}

void MailUI::OnFirstFrame() {
  // No rows are counted yet, so even without a fresh start RefreshMails builds the first six.
  ShowListPage(false);
}

MailManager& MailUI::Mailbox() const {
  return *SysMailManager::Instance();
}

void MailUI::RefreshMails(bool fromStart) {
  MailManager& mailbox = Mailbox();
  const int total = static_cast<int>(mailbox.AllMails().size());
  int rows = std::min(total, MAIL_NUM_REFRESH_ONE_TIME);
  // With 20 mails and 12 rows loaded, 12 are built again; if the mailbox has shrunk to 9, then 9.
  // A list that was empty before falls back to the first six.
  if (!fromStart && m_MailsInListNum > 0) rows = std::min(m_MailsInListNum, total);
  m_MailsInListNum = rows;
  if (MailList) {
    // The sample item carries the row count to the list, so it is set before the list is built
    // again.
    if (MailList->sampleItem) MailList->sampleItem->parentListCapacity = rows;
    MailList->ClearTheList();
    MailList->InitTheList();
  }
  // Lowered last, since the rows now match the mailbox.
  mailbox.SetNeedRefresh(false);
}

void MailUI::ShowListPage(bool fromStart) {
  RefreshMails(fromStart);
  SetShown(MailListPage, true);
  SetShown(MailContentPage, false);
  const size_t total = Mailbox().AllMails().size();
  if (TxtEmptyMailBox) TxtEmptyMailBox->Object().SetActive(total == 0);
  if (TxtMailNum) {
    if (engine::SceneObject* frame = TxtMailNum->Object().Parent()) frame->SetActive(total > 0);
    TxtMailNum->SetText(std::to_string(total));
  }
  m_SelMailData.reset();
}

void MailUI::ShowMailContent(const std::shared_ptr<MailData>& mail) {
  SetShown(MailListPage, false);
  SetShown(MailContentPage, true);
  m_SelMailData = mail;
  // Without a mail the pages are still swapped and the selection is empty, but the labels keep
  // their previous texts.
  if (!mail) return;
  if (TxtTitle) TxtTitle->SetText(TitleOf(*mail));
  if (TxtContent) TxtContent->SetText(BodyOf(*mail));
  if (TxtTime) TxtTime->SetText(AgeText(*mail));
}

void MailUI::ShowContentPage(std::shared_ptr<MailData> mail) {
  ShowMailContent(mail);
  // Raising the flag sorts the mailbox; the rows follow that order when ShowListPage rebuilds them
  // on the way back.
  Mailbox().SetNeedRefresh(true);
}

void MailUI::OnClickBack() {
  // Keeps the number of rows the player had already loaded by scrolling.
  ShowListPage(false);
}

void MailUI::OnMailListPosChanged(engine::Vec2 position) {
  const int total = static_cast<int>(Mailbox().AllMails().size());
  // A vertical position above 0 is short of the list's end. The flag stops a call raised while
  // rows are being added, which would add the same indexes again, as the count moves only after
  // the loop.
  if (m_InRefreshMailList || position.y > 0 || m_MailsInListNum >= total || !MailList) return;
  m_InRefreshMailList = true;
  // With 20 mails and 12 rows this adds indexes 12 to 17, the next time 18 and 19, and after that
  // nothing.
  const int end = std::min(m_MailsInListNum + MAIL_NUM_REFRESH_ONE_TIME, total);
  for (int index = m_MailsInListNum; index < end; ++index)
    MailList->Add(index);
  m_MailsInListNum = end;
  m_InRefreshMailList = false;
}

std::string MailUI::TitleOf(const MailData& mail) {
  return TextOf(mail.IsTemplate, mail.Title, mail.TitleParams);
}

std::string MailUI::BodyOf(const MailData& mail) {
  return TextOf(mail.IsTemplate, mail.Msg, mail.MsgParams);
}

std::string MailUI::AgeText(const MailData& mail) {
  // Mail times are in seconds, while this call takes milliseconds.
  const int32_t age = GameTime::GetEscapedTimeSec(mail.Time * 1000);
  return Filled(TextManager::GetInstance().GetText(kAgeText),
                std::vector<TorvProtocol::Text>{GameTime::SecondToString(age)});
}

std::string MailUI::TimeLeftText(const MailData& mail) {
  const int32_t left = Clamped(mail.Expired - GameTime::GetSecTime());
  return Filled(TextManager::GetInstance().GetText(kTimeLeftText),
                std::vector<TorvProtocol::Text>{GameTime::SecondToString(left)});
}

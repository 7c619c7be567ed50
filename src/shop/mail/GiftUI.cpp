/*
 * Shows the gift mailbox: a list page, a content page with the gift's rewards, and a window for
 * the result of a collect-all. A click on collect checks the limits, marks the selected gift as
 * collected and sends the request. The gift manager later applies the reply and calls back into
 * this screen. Mail objects are shared with that manager, so a mark set on one side is seen on the
 * other.
 */
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/UIUtility.h"
#include "net/facade/NetworkGame.h"
#include "shop/mail/GiftLimits.h"
#include "shop/mail/GiftMailManager.h"
#include "shop/mail/MailUI.h"
#include "ui/Shown.h"
#include "ui/boxes/MsgBox.h"
#include "ui/lists/ScrollList.h"

TORV_COMPONENT(GiftUI);

namespace {

// InitTheList is given no row count, so the number is written to the sample item first. Clearing
// comes before building so that old rows do not stay.
void Rebuild(const engine::Ref<ScrollList>& list, size_t rows) {
  if (!list) return;
  if (list->sampleItem) list->sampleItem->parentListCapacity = static_cast<int32_t>(rows);
  list->ClearTheList();
  list->InitTheList();
}

}  // namespace

void GiftUI::Describe(engine::Fields& fields) {
  MailUI::Describe(fields);
  fields.Add("RwdList", RwdList).Add("BtnCollectRwd", BtnCollectRwd).Add("BtnCollectAll", BtnCollectAll);
  fields.Add("AllRwdsCollectedWindow", AllRwdsCollectedWindow);
  fields.Add("TxtExceedLimitWarning", TxtExceedLimitWarning).Add("TxtNoRwd", TxtNoRwd);
  fields.Add("AllRwdsList", AllRwdsList);
  fields.Action("OnClickCollect", this, &GiftUI::OnClickCollect);
  fields.Action("OnClickCollectAll", this, &GiftUI::OnClickCollectAll);
  fields.Action("OnClickCollectAllConfirmed", this, &GiftUI::OnClickCollectAllConfirmed);
}

void GiftUI::OnFirstFrame() {
  MailUI::OnFirstFrame();
  // The window stays hidden until ShowAllRwdsCollectedWindow opens it.
  SetShown(AllRwdsCollectedWindow, false);
}

MailManager& GiftUI::Mailbox() const {
  return *GiftMailManager::Instance();
}

void GiftUI::ShowListPage(bool fromStart) {
  MailUI::ShowListPage(fromStart);
  if (BtnCollectAll) BtnCollectAll->Object().SetActive(!Mailbox().AllMails().empty());
}

void GiftUI::ShowContentPage(std::shared_ptr<MailData> mail) {
  ShowMailContent(mail);
  RebuildRewards();
  // Without a mail, or with one already collected, the button is grey and does not react.
  SetCollectable(mail && mail->IsRewarded < 1);
  if (mail && TxtTime) TxtTime->SetText(TimeLeftText(*mail));
  Mailbox().SetNeedRefresh(true);
}

void GiftUI::RebuildRewards() {
  Rebuild(RwdList, m_SelMailData ? m_SelMailData->Rewards.size() : 0);
}

void GiftUI::SetCollectable(bool usable) {
  if (!BtnCollectRwd) return;
  auto* image = dynamic_cast<engine::UIImage*>(BtnCollectRwd->TargetGraphic());
  if (usable)
    UIUtility::RestoreColor(image);
  else
    UIUtility::ChangeToGrey(image);
  BtnCollectRwd->SetInteractable(usable);
}

void GiftUI::OnClickCollect() {
  if (!m_SelMailData) return;
  // The check comes before any change, so a gift that does not fit stays uncollected and no
  // request is sent.
  if (ExceedLimit()) {
    const TextManager& texts = TextManager::GetInstance();
    MsgBox::Instance().OpenMsgBox(eMsgStyle::OK, texts.GetText("ACHV_Label_Rewards"),
                                  texts.GetText("General_ConfirmationMSG_ExceedLimitForReward"), {}, {});
    return;
  }
  // The button is switched off before the request goes out, so a second click cannot ask for the
  // same gift again.
  SetCollectable(false);
  // Shown as collected at once; a refusal puts it back (OnCollectRefused).
  m_SelMailData->IsRewarded = 1;
  RebuildRewards();
  NetworkGame::RequestCollectSysRwd(m_SelMailData->Id);
}

void GiftUI::OnCollectRefused(int32_t id) {
  // The answer may arrive when another mail is open. That mail's button must not change; the
  // refused gift has already had its mark reset by the manager.
  if (!m_SelMailData || m_SelMailData->Id != id) return;
  SetCollectable(m_SelMailData->IsRewarded < 1);
  RebuildRewards();
}

void GiftUI::OnClickCollectAll() {
  NetworkGame::RequestCollectAllSysRwd();
}

bool GiftUI::ExceedLimit() const {
  // The limits are read anew on each call, so anything spent or gained since the mail was opened
  // counts.
  return m_SelMailData && GiftLimits::Current().Exceeds(*m_SelMailData);
}

void GiftUI::ShowAllRwdsCollectedWindow(int32_t unCollectedMailNum) {
  SetShown(AllRwdsCollectedWindow, true);
  // The warning appears when at least one mail was left uncollected: 0 hides it, 1 shows it.
  SetShown(TxtExceedLimitWarning, unCollectedMailNum > 0);
  const auto& rewards = GiftMailManager::Instance()->AllRewards();
  SetShown(TxtNoRwd, rewards.empty());
  // The row count comes from the manager's reward lines, which have to be filled before this
  // window opens.
  Rebuild(AllRwdsList, rewards.size());
}

void GiftUI::OnClickCollectAllConfirmed() {
  // The collected gifts have left the mailbox by now, so the page and its collect-all button
  // follow the shortened list.
  ShowListPage(true);
  SetShown(AllRwdsCollectedWindow, false);
}

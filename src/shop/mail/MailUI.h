#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "protocol/records/MailRecords.h"

namespace engine {
class Button;
class Label;
class SceneObject;
}  // namespace engine

class MailManager;
class ScrollList;

// The system-mail screen of the side menu: a list page of one row a mail, built six rows at a time as the
// list is scrolled to its end, and a content page for the opened mail.
class MailUI : public engine::Component {
 public:
  using MailData = TorvProtocol::MailData;

  static constexpr int MAIL_NUM_REFRESH_ONE_TIME = 6;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFirstFrame() override;

  // Builds the rows again: six from the start, else as many as were loaded.
  virtual void RefreshMails(bool fromStart);
  virtual void ShowListPage(bool fromStart);
  virtual void ShowContentPage(std::shared_ptr<MailData> mail);

  // The mail on the content page, or none on the list page.
  const std::shared_ptr<MailData>& SelMailData() const { return m_SelMailData; }
  int MailsInListNum() const { return m_MailsInListNum; }

  void OnClickBack();
  // Loads the next rows once the list is scrolled to its end.
  void OnMailListPosChanged(engine::Vec2 position);

  // A mail's title and body as the player reads them: template keys looked up and filled.
  static std::string TitleOf(const MailData& mail);
  static std::string BodyOf(const MailData& mail);
  // "{0} ago" with the mail's age.
  static std::string AgeText(const MailData& mail);
  // "{0} left" with the time until the gift expires, never below zero.
  static std::string TimeLeftText(const MailData& mail);

  engine::Ref<engine::SceneObject> MailListPage;
  engine::Ref<engine::SceneObject> MailContentPage;
  engine::Ref<ScrollList> MailList;
  engine::Ref<engine::Label> TxtMailNum;  // its parent is the frame hidden with no mail
  engine::Ref<engine::Label> TxtEmptyMailBox;
  engine::Ref<engine::Label> TxtTitle;
  engine::Ref<engine::Label> TxtContent;
  engine::Ref<engine::Label> TxtTime;

 protected:
  virtual MailManager& Mailbox() const;
  // The first steps of the content page, shared with the gift screen.
  void ShowMailContent(const std::shared_ptr<MailData>& mail);

  std::shared_ptr<MailData> m_SelMailData;
  bool m_InRefreshMailList = false;
  int m_MailsInListNum = 0;
};

// The gift-mail screen: the system screen's pages, with the opened gift's reward lines, a collect button
// guarded by the limit check, a collect-all button and the window listing what a collect-all granted.
class GiftUI : public MailUI {
 public:
  void Describe(engine::Fields& fields) override;
  void OnFirstFrame() override;

  void ShowListPage(bool fromStart) override;
  // The system screen's content steps, then the reward lines, the collect button and the time left.
  void ShowContentPage(std::shared_ptr<MailData> mail) override;

  void OnClickCollect();
  void OnClickCollectAll();
  void OnClickCollectAllConfirmed();
  // Whether collecting the shown gift would pass a limit.
  bool ExceedLimit() const;
  void ShowAllRwdsCollectedWindow(int32_t unCollectedMailNum);
  // A collect the server refused: the gift is uncollected again; shown, its button works again.
  void OnCollectRefused(int32_t id);

  engine::Ref<ScrollList> RwdList;
  engine::Ref<engine::Button> BtnCollectRwd;
  engine::Ref<engine::Button> BtnCollectAll;
  engine::Ref<engine::SceneObject> AllRwdsCollectedWindow;
  engine::Ref<engine::SceneObject> TxtExceedLimitWarning;
  engine::Ref<engine::SceneObject> TxtNoRwd;
  engine::Ref<ScrollList> AllRwdsList;

 protected:
  MailManager& Mailbox() const override;

 private:
  void RebuildRewards();
  void SetCollectable(bool usable);
};

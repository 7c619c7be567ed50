#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"
#include "protocol/records/MailRecords.h"
#include "ui/lists/ScrollList.h"

namespace engine {
class Button;
class Label;
class SceneObject;
class UIImage;
}  // namespace engine

class GiftUI;

// One mail in the list of either mail screen: title, icon, the start of the body, its age or the time left,
// and the button that opens it. Which mailbox it shows is the side menu's open tab.
class ScrollListItemMsg : public ScrollListItem {
 public:
  static constexpr size_t kBriefLength = 25;

  void Describe(engine::Fields& fields) override;
  void OnUpdateInfo(int index) override;

  // A body cut to fit a row: past 25 characters its first 24 and "...", line feeds as spaces.
  static std::string BriefContent(std::string_view body);
  static std::string RemoveLineFeeds(std::string text);

  engine::Ref<engine::Label> TxtTitle;
  engine::Ref<engine::UIImage> ImgIcon;
  engine::Ref<engine::Label> TxtBriefContent;
  engine::Ref<engine::Label> TxtTime;
  engine::Ref<engine::Button> BtnMsg;
  bool m_SysMail = false;

 private:
  void OpenSysMail(const std::shared_ptr<TorvProtocol::MailData>& mail);
  void OpenGift(const std::shared_ptr<TorvProtocol::MailData>& mail);
};

// One reward line: a trainer card (its picture, star background, stars and type) or a stack ("x" count).
class MailRewardLine : public ScrollListItem {
 public:
  void Describe(engine::Fields& fields) override;

  engine::Ref<engine::UIImage> ImgIcon;
  engine::Ref<engine::UIImage> ImgBg;
  engine::Ref<engine::UIImage> ImgType;
  engine::Ref<engine::Label> TxtNum;
  engine::Ref<engine::SceneObject> StarsRoot;
  std::vector<engine::Ref<engine::SceneObject>> Stars;

 protected:
  // Fills the row; a stack's count is grey when `collected`.
  void Fill(const TorvProtocol::MailRwdData& line, bool collected);
};

// A reward line of the gift on the gift screen's content page.
class ScrollListItemSysMsgRwd : public MailRewardLine {
 public:
  void Describe(engine::Fields& fields) override;
  void OnUpdateInfo(int index) override;

  engine::Ref<GiftUI> MailUIController;
};

// A line of what the last collect-all granted.
class ScrollListItemAllMsgRwd : public MailRewardLine {
 public:
  void OnUpdateInfo(int index) override;
};

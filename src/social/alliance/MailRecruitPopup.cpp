/*
 * Runs a message popup with two possible titles. OnEnable starts each showing with an empty field
 * and the title isMail calls for, so OnSetIsMail has to run before the popup is shown.
 * TakeRecruitMessage then reads the text and hides the popup.
 */
#include "social/alliance/MailRecruitPopup.h"

#include "datatables/texts/TextManager.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"

TORV_COMPONENT(MailRecruitPopup);

namespace {
engine::Ref<MailRecruitPopup> g_Instance;
}  // namespace

void MailRecruitPopup::Describe(engine::Fields& fields) {
  engine::Component::Describe(fields);
  fields.Add("textMessageInput", textMessageInput).Add("popupTitle", popupTitle).Add("isMail", isMail);
  fields.Action("OnSetIsMail", this, &MailRecruitPopup::OnSetIsMail);
}

MailRecruitPopup* MailRecruitPopup::Instance() {
  return g_Instance.Get();
}

void MailRecruitPopup::OnCreate() {
  g_Instance = this;
  // Both titles are looked up once here, and OnEnable reuses them.
  TITLE_MAIL = TextManager::GetInstance().GetText("Alliance_Button_SendMail");
  TITLE_RECRUIT = TextManager::GetInstance().GetText("Alliance_Button_Recruit");
}

void MailRecruitPopup::OnEnable() {
  if (textMessageInput) textMessageInput->SetText("");
  if (popupTitle) popupTitle->SetText(isMail ? TITLE_MAIL : TITLE_RECRUIT);
}

void MailRecruitPopup::OnDestroy() {
  // A popup that woke later may already hold the place; only the one still registered clears it.
  if (g_Instance.Get() == this) g_Instance = nullptr;
}

void MailRecruitPopup::OnSetIsMail(bool mail) {
  isMail = mail;
}

std::string MailRecruitPopup::Message() const {
  return textMessageInput ? textMessageInput->Text() : std::string();
}

std::optional<std::string> MailRecruitPopup::TakeRecruitMessage() {
  if (isMail) return std::nullopt;
  std::string message = Message();
  if (message.empty()) {
    engine::LogInfo("no recruiting message to send");
    return std::nullopt;
  }
  // The text was copied above, so hiding cannot lose it.
  Object().SetActive(false);
  return message;
}

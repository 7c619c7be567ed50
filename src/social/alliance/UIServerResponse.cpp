/*
 * Fills a small status box. Each fixed title setter passes its own text key to SetTitle, the
 * message key comes from the caller, and both go on to SetKey. Writing texts does not make the box
 * visible; OnSwitchStatus does that.
 */
#include "social/alliance/UIServerResponse.h"

#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "social/alliance/AlliancePanelHelpers.h"

TORV_COMPONENT(UIServerResponse);

using namespace alliancepanel;

void UIServerResponse::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("title", title).Add("message", message).Add("closeButton", closeButton);
  fields.Action("OnSwitchStatus", this, &UIServerResponse::OnSwitchStatus);
}

void UIServerResponse::OnSwitchStatus(bool shown) {
  Object().SetActive(shown);
}

void UIServerResponse::SetTitle(std::string key) {
  SetKey(title, key);
}

void UIServerResponse::OnSetTitleAsCreate() {
  SetTitle("Alliance_Label_Popup_CreatingAlliance");
}
void UIServerResponse::OnSetTitleAsRecruit() {
  SetTitle("Alliance_Label_Popup_RecruitingMemeber");
}
void UIServerResponse::OnSetTitleAsLeave() {
  SetTitle("Alliance_Label_Popup_LeavingAlliance");
}
void UIServerResponse::OnSetTitleAsJoin() {
  SetTitle("Alliance_Label_Popup_JoiningAlliance");
}

// The button is set on each call, so false also takes away a button left by an earlier message.
void UIServerResponse::OnUpdateMessageBox(std::string key, bool showCloseButton) {
  SetKey(message, key);
  Show(closeButton, showCloseButton);
}

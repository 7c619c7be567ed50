/*
 * Asks the server which raids hit the player's city and shows them as a list with totals.
 * GetDefenseNotice sends the request, and its static callback opens the report only if the reply
 * holds at least one raid. SetInfo then builds one slot per raid and adds up the changes. The
 * static uiInst refers to the open report: getInstance fills it on demand and UnLoad empties it,
 * so the next notice starts with a new screen. The three click handlers all end the report, two of
 * them also passing the player on to the main screen.
 */
#include "campaign/logs/DefenseReportUI.h"

#include <algorithm>
#include <limits>
#include <string>

#include "base/Format.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "foundation/ClientUtils.h"
#include "foundation/GameTime.h"
#include "net/facade/NetworkGame.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/battle/PvpCommands.h"
#include "textidx/BattleLogs.h"
#include "ui/MenuManager.h"

TORV_COMPONENT(DefenseReportSlot);
TORV_COMPONENT(DefenseReportUI);
TORV_SCREEN(DefenseReportUI, "DefenseReportUI");

namespace {

// A null label is skipped, so a slot with an unbound label still fills its others.
void WriteLabel(engine::Label* label, std::string text) {
  if (label) label->SetText(std::move(text));
}

ScreenHandler_MainUI* MainScreen() {
  return MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MainUI>();
}

}  // namespace

// --- a raid ------------------------------------------------------------------------------------------------

void DefenseReportSlot::Describe(engine::Fields& fields) {
  fields.Add("m_Name", m_Name).Add("m_Time", m_Time).Add("m_Level", m_Level);
  fields.Add("m_Rep", m_Rep).Add("m_Medal", m_Medal);
}

// Gains get a plus sign, while zero and losses print as std::to_string gives them: a medal change
// of 3 reads "+3", 0 reads "0" and -4 reads "-4". A raid without a nickname leaves the name blank.
void DefenseReportSlot::SetInfo(const TorvProtocol::PVPDefenseInfo& m_Info) {
  WriteLabel(m_Name.Get(), m_Info.NickName.value_or(""));
  WriteLabel(m_Level.Get(), std::to_string(m_Info.Level));
  WriteLabel(m_Medal.Get(),
             m_Info.MChange >= 1 ? "+" + std::to_string(m_Info.MChange) : std::to_string(m_Info.MChange));
  // The reputation carries its own sign: a raid that cost 12 reads "-12" whatever the medals did.
  WriteLabel(m_Rep.Get(), m_Info.RepChange > 0 ? "+" + std::to_string(m_Info.RepChange)
                                               : std::to_string(m_Info.RepChange));
  // A raid stamped later than the current game time counts as 0 seconds ago instead of a negative
  // age. With the clock at 1090 and the raid at 1000, the age is 90 seconds. The age stays 64 bits
  // wide until it is capped below, so the cast to int32_t cannot wrap.
  const int64_t since = std::max<int64_t>(0, GameTime::GetSecTime() - m_Info.Time);
  WriteLabel(m_Time.Get(), base::Format(TextManager::GetInstance().GetText(TextIdx::General_Label_TimeAgo),
                                        GameTime::SecondToString(int32_t(
                                            std::min<int64_t>(since, std::numeric_limits<int32_t>::max())))));
}

// --- the report --------------------------------------------------------------------------------------------

void DefenseReportUI::GetDefenseNotice() {
  auto command = NetworkGame::MakeRequest<TorvProtocol::R_PvpGetDefenseNotice>(&ResponseGetDefenseNotice);
  NetworkEngine::instance().AddGameRequest(command, false);
}

// The callback is static because no report needs to exist when the answer arrives. A missing or
// empty list returns before getInstance, which would otherwise create a screen with nothing to
// show.
void DefenseReportUI::ResponseGetDefenseNotice(TorvRequest& req) {
  const auto& reply = NetworkGame::As<TorvProtocol::R_PvpGetDefenseNotice>(req);
  if (!reply.sDefenes || reply.sDefenes->empty()) return;
  if (DefenseReportUI* report = getInstance()) report->SetInfo(*reply.sDefenes);
}

DefenseReportUI* DefenseReportUI::getInstance() {
  if (!IsLoaded()) Load();
  return uiInst.Get();
}

// Overwrites uiInst without closing what it held, so callers check IsLoaded first, as getInstance
// does.
void DefenseReportUI::Load() {
  uiInst = MenuManagerTorv::Instance()->CreateMenu<DefenseReportUI>(true);
}

bool DefenseReportUI::IsLoaded() {
  return bool(uiInst);
}

// Does nothing when no report is open. The reference is cleared after the close, because CloseMenu
// still needs the pointer it holds.
void DefenseReportUI::UnLoad() {
  if (!uiInst) return;
  MenuManagerTorv::Instance()->CloseMenu(uiInst.Get(), true);
  uiInst = {};
}

void DefenseReportUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("GChangeText", GChangeText)
      .Add("SChangeText", SChangeText)
      .Add("FChangeText", FChangeText)
      .Add("RepChangeText", RepChangeText)
      .Add("goParent", goParent)
      .Add("m_DefenseReportSlot", m_DefenseReportSlot);
  fields.Action("OnClickClose", this, &DefenseReportUI::OnClickClose);
  fields.Action("OnClickOK", this, &DefenseReportUI::OnClickOK);
  fields.Action("OnClickDetails", this, &DefenseReportUI::OnClickDetails);
}

// Old rows are cleared first, so the method can run again on a report that is already open. The
// totals keep their signs, so gains offset losses: gold changes of -120 and 20 show as -100.
void DefenseReportUI::SetInfo(const std::vector<TorvProtocol::PVPDefenseInfo>& m_NoticeList) {
  ClientUtils::ClearTransformChidren(goParent.Get(), false);
  int32_t gold = 0, supplies = 0, faith = 0, reputation = 0;
  engine::SceneObject* slotTemplate = m_DefenseReportSlot ? &m_DefenseReportSlot->Object() : nullptr;
  for (size_t i = 0; i < m_NoticeList.size(); ++i) {
    const TorvProtocol::PVPDefenseInfo& raid = m_NoticeList[i];
    if (auto* row = ClientUtils::GetSlot<DefenseReportSlot>(goParent.Get(), slotTemplate, int(i)))
      row->SetInfo(raid);
    // The sums stand outside the row check: a raid counts in the totals even when no row could be
    // made for it.
    gold += raid.GChange;
    supplies += raid.SChange;
    faith += raid.FChange;
    reputation += raid.RepChange;
  }
  SetText(GChangeText.Get(), gold);
  SetText(SChangeText.Get(), supplies);
  SetText(FChangeText.Get(), faith);
  SetText(RepChangeText.Get(), reputation);
}

// The colour is set on both paths, so a label that showed a loss turns white again for a later
// value of zero or more. The division turns the byte channels into the 0 to 1 range, 246 becoming
// about 0.96.
void DefenseReportUI::SetText(engine::Label* mText, int32_t value) {
  if (!mText) return;
  const engine::Color loss{kLossColour[0] / 255.0f, kLossColour[1] / 255.0f, kLossColour[2] / 255.0f,
                           kLossColour[3] / 255.0f};
  mText->SetColor(value < 0 ? loss : engine::Color::White());
  mText->SetText(std::to_string(value));
}

void DefenseReportUI::OnClickClose() {
  UnLoad();
}

// After UnLoad nothing here touches a member of the report, since closing may end this object; the
// main screen is looked up through the menu manager.
void DefenseReportUI::OnClickOK() {
  UnLoad();
  if (ScreenHandler_MainUI* main = MainScreen()) main->OnClickDefendingMonsterIcon();
}

void DefenseReportUI::OnClickDetails() {
  if (ScreenHandler_MainUI* main = MainScreen()) main->OnClickBattleLogIcon();
  UnLoad();
}

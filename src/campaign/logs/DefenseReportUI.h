#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "protocol/records/PvpRecords.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Label;
class SceneObject;
}  // namespace engine
class TorvRequest;

// One raid of the defence report: who came, their level, the medal and reputation change and how long ago.
class DefenseReportSlot : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void SetInfo(const TorvProtocol::PVPDefenseInfo& m_Info);

  engine::Ref<engine::Label> m_Name;
  engine::Ref<engine::Label> m_Time;
  engine::Ref<engine::Label> m_Level;
  engine::Ref<engine::Label> m_Rep;
  engine::Ref<engine::Label> m_Medal;
};

// The report that greets the player in the city after other players raided it: a row a raid and what they
// took in total, with the way to the defence team and to the battle logs. At most one is open.
class DefenseReportUI : public ScreenHandlerUI5 {
 public:
  // A loss shows in this colour, anything else in white.
  static constexpr uint8_t kLossColour[4] = {246, 99, 72, 255};

  static void GetDefenseNotice();
  static void ResponseGetDefenseNotice(TorvRequest& req);
  static DefenseReportUI* getInstance();
  static void Load();
  static bool IsLoaded();
  static void UnLoad();

  void Describe(engine::Fields& fields) override;
  void SetInfo(const std::vector<TorvProtocol::PVPDefenseInfo>& m_NoticeList);
  static void SetText(engine::Label* mText, int32_t value);
  void OnClickClose();
  void OnClickOK();
  void OnClickDetails();

  static inline engine::Ref<DefenseReportUI> uiInst;
  engine::Ref<engine::Label> GChangeText;
  engine::Ref<engine::Label> SChangeText;
  engine::Ref<engine::Label> FChangeText;
  engine::Ref<engine::Label> RepChangeText;
  engine::Ref<engine::SceneObject> goParent;
  engine::Ref<DefenseReportSlot> m_DefenseReportSlot;
};

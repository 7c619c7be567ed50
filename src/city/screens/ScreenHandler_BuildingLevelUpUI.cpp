/*
 * Shows a short notice of a building's new level and closes itself after DELAY_TIME. InitInfo
 * writes the line, OnScreenShow starts the count, and OnUpdate adds up frame time until the notice
 * closes.
 */
#include "city/screens/ScreenHandler_BuildingLevelUpUI.h"

#include "base/Format.h"
#include "city/buildings/BuildingHandler.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "textidx/Unlocks.h"
#include "ui/MenuManager.h"
#include "ui/UIText.h"

TORV_COMPONENT(ScreenHandler_BuildingLevelUpUI);
TORV_SCREEN(ScreenHandler_BuildingLevelUpUI, "LevelUpUI");

void ScreenHandler_BuildingLevelUpUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("Info", Info);
}

void ScreenHandler_BuildingLevelUpUI::OnScreenInit() {
  FindPart(Info, Object(), "Ribbon/Text");
}

// The line reads the table's model name as a text, the upgrade label and the new level, with nothing between.
void ScreenHandler_BuildingLevelUpUI::InitInfo(BuildingHandler& handler) {
  const TextManager& texts = TextManager::GetInstance();
  std::string name;
  // Without a table row the name stays empty and the line begins with the upgrade label.
  if (const ConfigLib::BuildingCommonData* row =
          ConfigLib::ConfigLibInterface::Instance().GetTableBuildingsData(handler.BId())) {
    name = texts.GetText(row->ConfigFile);
  }
  ShowText(Info.Get(),
           name + texts.GetText(TextIdx::Monster_Label_UpgradeLevel) + base::Format("{0}", handler.Level()));
}

void ScreenHandler_BuildingLevelUpUI::OnScreenShow() {
  ScreenHandlerUI5::OnScreenShow();
  // The count restarts here, so time left over from an earlier showing cannot shorten this one.
  m_CurTime = 0;
  m_Show = true;
}

void ScreenHandler_BuildingLevelUpUI::OnUpdate() {
  ScreenHandlerUI5::OnUpdate();
  if (!m_Show) return;
  m_CurTime += GetTime().DeltaTime();
  if (m_CurTime < DELAY_TIME) return;
  // Cleared before closing, so later updates return early and the close is requested once per
  // showing.
  m_Show = false;
  MenuManagerTorv::Instance()->CloseMenu<ScreenHandler_BuildingLevelUpUI>(0);
}

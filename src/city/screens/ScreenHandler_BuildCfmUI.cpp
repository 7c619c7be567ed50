#include "city/screens/ScreenHandler_BuildCfmUI.h"

#include "city/buildings/BuildingHandler.h"
#include "engine/graphics/Camera.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Selectable.h"

TORV_COMPONENT(ScreenHandler_BuildCfmUI);

void ScreenHandler_BuildCfmUI::Describe(engine::Fields& fields) {
  FloatUIHandler::Describe(fields);
  fields.Add("BtnOk", BtnOk);
  fields.Action("ClickOkButton", this, &ScreenHandler_BuildCfmUI::ClickOkButton);
  fields.Action("ClickCancelButton", this, &ScreenHandler_BuildCfmUI::ClickCancelButton);
}

void ScreenHandler_BuildCfmUI::ClickOkButton() {}

void ScreenHandler_BuildCfmUI::ClickCancelButton() {}

void ScreenHandler_BuildCfmUI::RestoreUI() {}

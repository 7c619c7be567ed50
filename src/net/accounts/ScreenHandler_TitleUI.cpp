#include "net/accounts/ScreenHandler_TitleUI.h"

#include <algorithm>

#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "ui/MenuManager.h"

TORV_COMPONENT(ScreenHandler_TitleUI);
TORV_SCREEN(ScreenHandler_TitleUI, "TitleUI");

namespace {

constexpr int kDownloadingText = 1109;
constexpr int kDecompressingText = 1108;

}  // namespace

void ScreenHandler_TitleUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_Buttons", m_Buttons).Add("m_ProgressRoot", m_ProgressRoot);
  fields.Add("m_ProgressFill", m_ProgressFill).Add("m_Status", m_Status);
  fields.Action("OnClickStart", this, &ScreenHandler_TitleUI::OnClickStart);
}

void ScreenHandler_TitleUI::OnScreenInit() {
  // The bar's fill is a part of the theme's bar.
  if (!m_ProgressFill && m_ProgressRoot) {
    if (engine::SceneObject* fill = m_ProgressRoot->Find("Bar/Fill"))
      m_ProgressFill = fill->GetComponent<engine::UIImage>();
  }
  SetDownloadProgress(m_Value);
  RefreshStatus();
}

void ScreenHandler_TitleUI::OnUpdate() {
  if (!m_CloseRequested) return;
  m_CloseRequested = false;
  MenuManagerTorv::Instance()->CloseMenu(this, false);
}

void ScreenHandler_TitleUI::SetProgress(float progress) {
  SetDownloadProgress(progress);
  if (progress >= 1) m_CloseRequested = true;
}

void ScreenHandler_TitleUI::SetDownloadProgress(float progress) {
  m_Value = std::clamp(progress, 0.0f, 1.0f);
  if (m_ProgressFill) m_ProgressFill->SetFillAmount(m_Value);
}

void ScreenHandler_TitleUI::ShowButtons(bool show) {
  if (m_Buttons) m_Buttons->SetActive(show);
  if (m_ProgressRoot) m_ProgressRoot->SetActive(!show);
}

void ScreenHandler_TitleUI::SetDownloading(int index, int count) {
  m_DownloadIndex = index;
  m_DownloadCount = count;
  RefreshStatus();
}

void ScreenHandler_TitleUI::Downloading(bool on) {
  m_Downloading = on;
  RefreshStatus();
}

void ScreenHandler_TitleUI::Decompressing(bool on) {
  m_Decompressing = on;
  RefreshStatus();
}

void ScreenHandler_TitleUI::RefreshStatus() {
  const TextManager& texts = TextManager::GetInstance();
  if (m_Decompressing) {
    m_StatusText = texts.GetText(kDecompressingText);
  } else if (m_Downloading) {
    m_StatusText = texts.GetText(kDownloadingText) + " (" + std::to_string(m_DownloadIndex + 1) + "/" +
                   std::to_string(m_DownloadCount) + ")";
  } else {
    m_StatusText.clear();
  }
  if (m_Status) {
    m_Status->SetText(m_StatusText);
    m_Status->Object().SetActive(!m_StatusText.empty());
  }
}

void ScreenHandler_TitleUI::OnClickStart() {
  // PENDING(login): log in with the saved e-mail and password hash, else the social id, else the device id,
  // else offer the login buttons
}

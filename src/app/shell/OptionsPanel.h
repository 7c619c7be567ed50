#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "datatables/texts/TextManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Button;
class InputField;
class Label;
class SceneObject;
class Slider;
struct Sprite;
class UIImage;
}  // namespace engine

namespace TorvProtocol {
struct GeneralCardData;
}

class AgentAudioSourceController;
class CanvasGroupRevealer;
class TorvBGM;

// The settings page of the side menu: music and effects, the language, shadows and resolution, the
// invitation page and the social network. Every change is stored and applied at once.
class OptionsPanel : public engine::Component {
 public:
  static OptionsPanel* Instance() { return s_Instance; }

  // The language's label key and the alliance language code it stores.
  struct LanguageRow {
    const char* labelKey;
    int allianceCode;
  };
  static const std::array<LanguageRow, 12> kLanguages;
  // The reward description's number: the "num" text of the list's first entry, or "10".
  static std::string InvitedRewardNum(const std::string& invitedRewardList);
  // Escapes a text for a web address's query, a blank as "%20".
  static std::string UrlEscape(std::string_view text);
  // The e-mail that shares the code: recipient, subject and body, escaped.
  static std::string InvitationMail(std::string_view recipient, std::string_view subject,
                                    std::string_view body);

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroy() override;

  void OnShadowLowClick() { SetShadow(0); }
  void OnShadowMediumClick() { SetShadow(1); }
  void OnShadowHighClick() { SetShadow(2); }
  void OnGameResolusionLowClick() { SetResolution(0); }
  void OnGameResolusionMediumClick() { SetResolution(1); }
  void OnGameResolusionHighClick() { SetResolution(2); }
  void OnChangeMusicValue(float v);
  void OnChangeSfxValue(float v);
  void OnToggleSFX();
  void OnChangeLanguage(int index);
  void OnUpdateLanguageButtonName();
  void OnClickForum();
  void OnClickSocialAchievement();
  void OnPressAbout();
  void OnClickGetInvRwd();
  void OnClickCopyInvCode();
  void OnClickShareInvCodeByEmail();
  void OnClickShareInvCodeByTwitter();
  void OnClickShareInvCodeByFacebook();
  void OnClickFacebookLogin();
  void OnClickFacebookLogout();
  void OnClickFacebookShare();
  // The invitation page over the options, and back.
  void OnClickInvitationPage();
  void OnCloseInvitationPage();
  // The invitee reward has come: the code entry goes and the reward box shows what it gave.
  void InvRwdCollected(const std::vector<TorvProtocol::GeneralCardData>& rewards);

  bool isMusic = false;
  bool isSFX = false;
  TextManager::LANGUAGE userLanguage = TextManager::EN;

  engine::Ref<engine::Label> loadedLanguageName;
  engine::Ref<engine::Label> soundStatusDisplay;
  engine::Ref<engine::Label> sfxStatusDisplay;
  std::vector<engine::Ref<engine::Button>> shadowButtons;
  std::vector<engine::Ref<engine::Button>> gameRes;
  engine::Ref<engine::Button> btnEN, btnFR, btnSP, btnPT, btnIT, btnGM, btnRU, btnCN, btnJP, btnKR, btnTCN,
      btnNA;
  std::shared_ptr<engine::Sprite> enabledButtonSprite;
  std::shared_ptr<engine::Sprite> disabledButtonSprit;
  engine::Ref<engine::Slider> musicSlider;
  engine::Ref<engine::Slider> soundSlider;
  engine::Ref<engine::Slider> SliderBgm;
  engine::Ref<engine::Slider> SliderSfx;
  engine::Ref<CanvasGroupRevealer> InvitationPageRevealer;
  engine::Ref<engine::Label> TxtMyInvCode;
  engine::Ref<engine::Button> BtnCopyInvCode;
  engine::Ref<engine::Label> TxtInvitationDesc;
  engine::Ref<engine::SceneObject> GetInvCodeRwd;
  engine::Ref<engine::InputField> InputIvnCode;
  engine::Ref<engine::Button> BtnGetInvRwd;
  engine::Ref<engine::Label> TxtInvRwdDesc;
  engine::Ref<engine::SceneObject> BtnFacebookLogin;
  engine::Ref<engine::SceneObject> BtnFacebookLogout;
  engine::Ref<engine::SceneObject> BtnFacebookShare;
  engine::Ref<engine::Label> TxtFaceBookName;
  engine::Ref<TorvBGM> BgmAudio;
  // Looked up once; a building rebuilt or a scene's agents gone since leave dead references behind.
  std::vector<engine::Ref<AgentAudioSourceController>> SfxAudio;
  engine::Ref<CanvasGroupRevealer> revealer;
  bool musicVolumeChanged = false;
  bool sfxVolumeChanged = false;

 private:
  void ShowEffectsSwitch();
  void ShowMusicStatus();
  static void ShowSwitch(engine::Ref<engine::Label>& display, bool on);
  void FindSfxAudio();
  void SetShadow(int level);
  void SetResolution(int level);
  void MarkLevel(const std::vector<engine::Ref<engine::Button>>& row, int level);
  void MarkButton(const engine::Ref<engine::Button>& button, bool selected);
  std::array<engine::Ref<engine::Button>*, 12> LanguageButtons();
  void OnPanelOpenStart(CanvasGroupRevealer& panel);
  void OnPanelCloseStart(CanvasGroupRevealer& panel);
  void OnInvitationOpenStart(CanvasGroupRevealer& panel);

  static inline OptionsPanel* s_Instance = nullptr;
};

// The options page of the side menu, with its account button and the language list.
class ScreenHandler_LeftMenuOptionsUI : public ScreenHandlerUI5 {
 public:
  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override;
  // The back key is left to the frame.
  bool HandleDeviceBack() override { return false; }

  void ShowLanguage();
  void HideLanguage();
  void OnClickAccount();

  engine::Ref<CanvasGroupRevealer> m_Panel;
  engine::Ref<OptionsPanel> m_Options;
  engine::Ref<engine::Button> m_AccountBtn;
  bool EnableLanguage = true;
  engine::Ref<CanvasGroupRevealer> LanguagePanel;
  engine::Ref<engine::UIImage> LanguageBtn;
};

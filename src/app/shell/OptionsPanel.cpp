/*
 * Runs the settings page: a sound, language or graphics handler takes the new value, passes it to
 * the objects that use it and repaints its control. OnCreate finds the labels and hooks the
 * events; opening re-reads the sound prefs, and closing saves the prefs and pushes changed volumes
 * to the scene's sources. The invitation page fills its texts as it opens, while OnFrame keeps its
 * confirm button and the social buttons in step with the input and the login state.
 */
#include "app/shell/OptionsPanel.h"

#include <cstdio>

#include "app/launch/ConfigManager.h"
#include "app/shell/InvitedReward.h"
#include "app/shell/ShellScreens.h"
#include "app/shell/WebView.h"
#include "app/sound/SoundDefine.h"
#include "app/sound/SovoSound.h"
#include "app/sound/TorvBGM.h"
#include "base/Format.h"
#include "base/Strings.h"
#include "battle/agents/AgentAudioSourceController.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "city/screens/leftmenu/ScreenHandler_LeftMenuUI.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextLoc.h"
#include "engine/audio/AudioSource.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Device.h"
#include "engine/services/GamesService.h"
#include "engine/services/Services.h"
#include "engine/templates/Fields.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/DebugUtils.h"
#include "foundation/PrefsManager.h"
#include "foundation/UIUtility.h"
#include "net/accounts/AccountManager.h"
#include "net/accounts/FacebookManager.h"
#include "net/facade/NetworkGame.h"
#include "protocol/records/ResourceRecords.h"
#include "render/GameRenderSetting.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/Shown.h"
#include "ui/UIText.h"
#include "ui/boxes/MsgBox.h"

TORV_COMPONENT(OptionsPanel);
TORV_COMPONENT(ScreenHandler_LeftMenuOptionsUI);
TORV_SCREEN(ScreenHandler_LeftMenuOptionsUI, "LeftMenuUI/LeftMenuOptionsUI");

namespace {

// The prefs hold 1 for off and 2 for on, and readers here test for 2 alone, so a stored 0 counts
// as off.
constexpr int kSwitchOff = 1;
constexpr int kSwitchOn = 2;

constexpr int kInvitedRewardText = 552;
constexpr int kInvitationDescText = 553;
constexpr int kMailBodyText = 557;
constexpr int kShareTitleText = 558;
constexpr int kFriendRequestText = 560;
constexpr int kCopiedText = 561;
constexpr int kRewardBoxText = 562;
constexpr int kRewardBoxTitle = 564;
constexpr int kNotLoggedInText = 821;
constexpr std::string_view kInvitationFriendsBonus = "150";

PrefsManager& Prefs() {
  return *PrefsManager::getInst();
}

const TextManager& Texts() {
  return TextManager::GetInstance();
}

// The names stand in the order of the kLanguages rows: index 3 is "PT" here and
// "General_Language_pt" there. A value outside 0 to 11 gives "NA" instead of reading past the
// array.
const char* LanguageName(TextManager::LANGUAGE lan) {
  static constexpr const char* kNames[] = {"EN", "FR", "SP", "PT", "IT",  "GM",
                                           "RU", "CN", "JP", "KR", "TCN", "NA"};
  const int index = static_cast<int>(lan);
  return index >= 0 && index < 12 ? kNames[index] : "NA";
}

}  // namespace

// Indexed by the language's number, so a row cannot move on its own: LanguageButtons and
// LanguageName use the same order. The second value is a separate numbering: SP is row 2 but
// stores 3, and CN is row 7 but stores 9.
const std::array<OptionsPanel::LanguageRow, 12> OptionsPanel::kLanguages = {{
    {"General_Language_en", 0},
    {"General_Language_fr", 1},
    {"General_Language_es", 3},
    {"General_Language_pt", 4},
    {"General_Language_it", 2},
    {"General_Language_de", 5},
    {"General_Language_ru", 6},
    {"General_Language_zh_cn", 9},
    {"General_Language_ja", 7},
    {"General_Language_kr", 8},
    {"General_Language_tw", 10},
    {"General_Language_en", 0},
}};

std::string OptionsPanel::InvitedRewardNum(const std::string& invitedRewardList) {
  return invitedreward::Count(invitedRewardList);
}

// Works byte by byte, so a UTF-8 letter yields one group per byte: "é" becomes "%C3%A9". Signs
// that would split a query are escaped as well, "a&b=c" giving "a%26b%3Dc".
std::string OptionsPanel::UrlEscape(std::string_view text) {
  std::string out;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out += c;
    } else {
      // Room for '%', two hex digits and the closing zero. The unsigned byte keeps the value
      // within 0 to 255; a negative char would print as more than two digits.
      char buffer[4];
      std::snprintf(buffer, sizeof buffer, "%%%02X", byte);
      out += buffer;
    }
  }
  return out;
}

// Each part is escaped on its own and the separators are added after, since escaping the finished
// address would also turn its '?', '&' and '=' into codes. A subject "Hi you" comes out as
// "?subject=Hi%20you".
std::string OptionsPanel::InvitationMail(std::string_view recipient, std::string_view subject,
                                         std::string_view body) {
  return "mailto:" + UrlEscape(recipient) + "?subject=" + UrlEscape(subject) + "&body=" + UrlEscape(body);
}

void OptionsPanel::Describe(engine::Fields& fields) {
  fields.Add("loadedLanguageName", loadedLanguageName).Add("soundStatusDisplay", soundStatusDisplay);
  fields.Add("sfxStatusDisplay", sfxStatusDisplay)
      .Add("shadowButtons", shadowButtons)
      .Add("gameRes", gameRes);
  fields.Add("btnEN", btnEN).Add("btnFR", btnFR).Add("btnSP", btnSP).Add("btnPT", btnPT).Add("btnIT", btnIT);
  fields.Add("btnGM", btnGM).Add("btnRU", btnRU).Add("btnCN", btnCN).Add("btnJP", btnJP).Add("btnKR", btnKR);
  fields.Add("btnTCN", btnTCN).Add("btnNA", btnNA);
  fields.Add("enabledButtonSprite", enabledButtonSprite).Add("disabledButtonSprit", disabledButtonSprit);
  fields.Add("musicSlider", musicSlider).Add("soundSlider", soundSlider);
  fields.Add("SliderBgm", SliderBgm).Add("SliderSfx", SliderSfx);
  fields.Add("InvitationPageRevealer", InvitationPageRevealer).Add("TxtMyInvCode", TxtMyInvCode);
  fields.Add("BtnCopyInvCode", BtnCopyInvCode).Add("TxtInvitationDesc", TxtInvitationDesc);
  fields.Add("GetInvCodeRwd", GetInvCodeRwd)
      .Add("InputIvnCode", InputIvnCode)
      .Add("BtnGetInvRwd", BtnGetInvRwd);
  fields.Add("TxtInvRwdDesc", TxtInvRwdDesc).Add("BtnFacebookLogin", BtnFacebookLogin);
  fields.Add("BtnFacebookLogout", BtnFacebookLogout).Add("BtnFacebookShare", BtnFacebookShare);
  fields.Add("TxtFaceBookName", TxtFaceBookName);
  fields.Action("OnClickInvitationPage", this, &OptionsPanel::OnClickInvitationPage);
  fields.Action("OnCloseInvitationPage", this, &OptionsPanel::OnCloseInvitationPage);
  fields.Action("OnToggleSFX", this, &OptionsPanel::OnToggleSFX);
  fields.Action("OnChangeLanguage", this, &OptionsPanel::OnChangeLanguage);
  fields.Action("OnClickForum", this, &OptionsPanel::OnClickForum);
  fields.Action("OnClickSocialAchievement", this, &OptionsPanel::OnClickSocialAchievement);
  fields.Action("OnPressAbout", this, &OptionsPanel::OnPressAbout);
  fields.Action("OnClickGetInvRwd", this, &OptionsPanel::OnClickGetInvRwd);
  fields.Action("OnClickCopyInvCode", this, &OptionsPanel::OnClickCopyInvCode);
  fields.Action("OnClickShareInvCodeByEmail", this, &OptionsPanel::OnClickShareInvCodeByEmail);
  fields.Action("OnClickShareInvCodeByTwitter", this, &OptionsPanel::OnClickShareInvCodeByTwitter);
  fields.Action("OnClickShareInvCodeByFacebook", this, &OptionsPanel::OnClickShareInvCodeByFacebook);
  fields.Action("OnClickFacebookLogin", this, &OptionsPanel::OnClickFacebookLogin);
  fields.Action("OnClickFacebookLogout", this, &OptionsPanel::OnClickFacebookLogout);
  fields.Action("OnClickFacebookShare", this, &OptionsPanel::OnClickFacebookShare);
}

// The labels are looked up before the stored language is applied, because OnChangeLanguage writes
// to loadedLanguageName. Missing revealers, buttons and sliders are skipped.
void OptionsPanel::OnCreate() {
  s_Instance = this;
  revealer = Object().GetComponent<CanvasGroupRevealer>();
  FindPart(sfxStatusDisplay, Object(), "EffectsSwitch/Label");
  FindPart(loadedLanguageName, Object(), "LanguageButton/Label");
  const int stored = Prefs().GetInt("gameLanguageIndex");
  // Index 0 is EN, which userLanguage already holds, so only another language is loaded here;
  // OnFirstFrame paints the button name in both cases.
  if (stored != 0) OnChangeLanguage(stored);
  if (revealer) {
    revealer->OnOpenStart.Add(this, &OptionsPanel::OnPanelOpenStart);
    revealer->OnCloseStart.Add(this, &OptionsPanel::OnPanelCloseStart);
  }
  if (InvitationPageRevealer)
    InvitationPageRevealer->OnOpenStart.Add(this, &OptionsPanel::OnInvitationOpenStart);

  using Handler = void (OptionsPanel::*)();
  // The handlers stand in level order, so button i sets level i. A row may have fewer than three
  // buttons or empty slots; buttons past the third get no handler.
  const Handler shadows[] = {&OptionsPanel::OnShadowLowClick, &OptionsPanel::OnShadowMediumClick,
                             &OptionsPanel::OnShadowHighClick};
  const Handler resolutions[] = {&OptionsPanel::OnGameResolusionLowClick,
                                 &OptionsPanel::OnGameResolusionMediumClick,
                                 &OptionsPanel::OnGameResolusionHighClick};
  for (size_t i = 0; i < 3; ++i) {
    if (i < shadowButtons.size() && shadowButtons[i]) shadowButtons[i]->OnClick.Add(this, shadows[i]);
    if (i < gameRes.size() && gameRes[i]) gameRes[i]->OnClick.Add(this, resolutions[i]);
  }
  MarkLevel(shadowButtons, GameRenderSetting::GetShadowQualityFromPrefs());
  MarkLevel(gameRes, GameRenderSetting::GetScreenResolutionFromPrefs());

  if (musicSlider) musicSlider->OnValueChanged.Add(this, &OptionsPanel::OnChangeMusicValue);
  if (soundSlider) soundSlider->OnValueChanged.Add(this, &OptionsPanel::OnChangeSfxValue);

  BgmAudio = GetScene().FindComponent<TorvBGM>(true);
  FindSfxAudio();
  if (SliderBgm) SliderBgm->SetValue(Prefs().GetFloat("musicVolume"), false);
  if (SliderSfx) SliderSfx->SetValue(Prefs().GetFloat("sfxVolume"), false);
}

void OptionsPanel::FindSfxAudio() {
  SfxAudio.clear();
  for (AgentAudioSourceController* agent : GetScene().FindComponents<AgentAudioSourceController>(true))
    SfxAudio.emplace_back(agent);
}

void OptionsPanel::OnFirstFrame() {
  OnUpdateLanguageButtonName();
}

// A newer panel may have put itself into s_Instance since, so the pointer is cleared only while it
// is still this one. The revealers are components of their own, so the handlers OnCreate gave them
// are taken off again.
void OptionsPanel::OnDestroy() {
  if (s_Instance == this) s_Instance = nullptr;
  if (revealer) {
    revealer->OnOpenStart.Remove(this, &OptionsPanel::OnPanelOpenStart);
    revealer->OnCloseStart.Remove(this, &OptionsPanel::OnPanelCloseStart);
  }
  if (InvitationPageRevealer)
    InvitationPageRevealer->OnOpenStart.Remove(this, &OptionsPanel::OnInvitationOpenStart);
}

void OptionsPanel::MarkButton(const engine::Ref<engine::Button>& button, bool selected) {
  if (!button) return;
  if (auto* image = button->Object().GetComponent<engine::UIImage>())
    image->SetSprite(selected ? enabledButtonSprite : disabledButtonSprit);
}

// Repaints the whole row so that at most one button is lit: with three buttons, level 1 gives
// disabled, enabled, disabled. A level outside the row, such as -1, leaves none lit.
void OptionsPanel::MarkLevel(const std::vector<engine::Ref<engine::Button>>& row, int level) {
  for (size_t i = 0; i < row.size(); ++i)
    MarkButton(row[i], static_cast<int>(i) == level);
}

void OptionsPanel::SetShadow(int level) {
  if (GameRenderSetting* render = GameRenderSetting::Instance()) render->SetShadowQuality(level);
  MarkLevel(shadowButtons, level);
}

void OptionsPanel::SetResolution(int level) {
  if (GameRenderSetting* render = GameRenderSetting::Instance()) render->SetScreenResolution(level);
  MarkLevel(gameRes, level);
}

// Reloads the sound controls at each opening, since the prefs may have changed while the page was
// closed. The two changed flags are cleared last, so nothing the steps above set off counts as a
// change by the player.
void OptionsPanel::OnPanelOpenStart(CanvasGroupRevealer& panel) {
  (void)panel;
  if (musicSlider) musicSlider->SetValue(Prefs().GetFloat("musicVolume"), false);
  // Called ahead of the reads of sfxVolume and isSFX, so the slider and the switch show the prefs
  // as this call leaves them.
  AgentAudioSourceController::CheckAudioPrefs();
  if (soundSlider) soundSlider->SetValue(Prefs().GetFloat("sfxVolume"), false);
  isMusic = Prefs().GetInt("isMusic") == kSwitchOn;
  isSFX = Prefs().GetInt("isSFX") == kSwitchOn;
  // The switch shows the stored state from the first opening on, not only after a tap.
  ShowEffectsSwitch();
  ShowMusicStatus();
  musicVolumeChanged = false;
  sfxVolumeChanged = false;
}

// The slider handlers have already set the prefs and updated the audio objects they hold. Closing
// saves the prefs and then searches the scene afresh, so sources those handlers do not reach, such
// as the UI's, get the new volume too. With neither slider moved, only the save happens.
void OptionsPanel::OnPanelCloseStart(CanvasGroupRevealer& panel) {
  (void)panel;
  Prefs().Save();
  engine::Scene& scene = GetScene();
  if (musicVolumeChanged) {
    if (engine::SceneObject* music = scene.Find("MusicAudioSource(Clone)")) {
      if (auto* source = music->GetComponent<engine::AudioSource>())
        source->SetVolume(Prefs().GetFloat("musicVolume"));
    }
  }
  if (sfxVolumeChanged) {
    for (AgentAudioSourceController* agent : scene.FindComponents<AgentAudioSourceController>(true))
      agent->UpdateVolume(-1);
    if (engine::SceneObject* ui = scene.Find("UIAudioSource(Clone)")) {
      if (auto* source = ui->GetComponent<engine::AudioSource>())
        source->SetVolume(Prefs().GetFloat("sfxVolume"));
    }
  }
}

// The slider doubles as the on/off switch: 0.3 stores isMusic 2 and musicVolume 0.3, while 0
// stores 1 and 0. BgmAudio gets the value at once, but the call to Save waits until the panel
// closes.
void OptionsPanel::OnChangeMusicValue(float v) {
  isMusic = v > 0;
  Prefs().SetInt("isMusic", v > 0 ? kSwitchOn : kSwitchOff);
  Prefs().SetFloat("musicVolume", v);
  musicVolumeChanged = true;
  if (!BgmAudio) BgmAudio = GetScene().FindComponent<TorvBGM>(true);
  if (BgmAudio) BgmAudio->UpdateVolume(v);
  ShowMusicStatus();
}

void OptionsPanel::OnChangeSfxValue(float v) {
  isSFX = v > 0;
  Prefs().SetInt("isSFX", v > 0 ? kSwitchOn : kSwitchOff);
  Prefs().SetFloat("sfxVolume", v);
  sfxVolumeChanged = true;
  // The scene is searched only while the list is empty, which spares a search at each slider step.
  // Agents that have gone are skipped, and ones added later are reached in OnPanelCloseStart.
  if (SfxAudio.empty()) FindSfxAudio();
  for (const engine::Ref<AgentAudioSourceController>& agent : SfxAudio)
    if (agent) agent->UpdateVolume(v);
}

// Flips only the stored switch; sfxVolume and the slider keep their values, so the earlier volume
// is still there when effects come back on.
void OptionsPanel::OnToggleSFX() {
  isSFX = !isSFX;
  Prefs().SetInt("isSFX", isSFX ? kSwitchOn : kSwitchOff);
  ShowEffectsSwitch();
}

void OptionsPanel::ShowEffectsSwitch() {
  ShowSwitch(sfxStatusDisplay, isSFX);
}

// Music has no switch of its own: the slider at 0 is off, so the row says which the slider makes it.
void OptionsPanel::ShowMusicStatus() {
  ShowSwitch(soundStatusDisplay, isMusic);
}

void OptionsPanel::ShowSwitch(engine::Ref<engine::Label>& display, bool on) {
  const char* key = on ? "Options_Label_ON" : "Options_Label_OFF";
  if (!display) return;
  if (auto* loc = display->Object().GetComponent<TextLoc>()) loc->newValue(key);
  display->SetText(Texts().GetText(key));
}

// Must keep the kLanguages order, since OnUpdateLanguageButtonName picks the button by the
// language's number.
std::array<engine::Ref<engine::Button>*, 12> OptionsPanel::LanguageButtons() {
  return {&btnEN, &btnFR, &btnSP, &btnPT, &btnIT, &btnGM, &btnRU, &btnCN, &btnJP, &btnKR, &btnTCN, &btnNA};
}

// An index outside 0 to 11 changes nothing. The language is set and loaded before the button name
// and the other texts are refreshed, because the new words come from TextManager. OnCreate reads
// the stored index back when the panel is next created.
void OptionsPanel::OnChangeLanguage(int index) {
  if (index < 0 || index >= static_cast<int>(kLanguages.size())) return;
  userLanguage = static_cast<TextManager::LANGUAGE>(index);
  TextManager& texts = TextManager::GetInstance();
  texts.SetCurLanguage(userLanguage);
  DebugUtils::Log(base::Format("Language: {0}", LanguageName(userLanguage)));
  texts.LoadLanguage(userLanguage);
  OnUpdateLanguageButtonName();
  texts.ForceUpdateAllText();
  Prefs().SetInt("gameLanguageIndex", index);
}

// Clears the marks first, so the former language does not stay lit. For TCN, number 10, the
// TextLoc gets "General_Language_tw", the label shows the text of "General_Language_zh_tw", and 10
// is stored as the alliance language.
void OptionsPanel::OnUpdateLanguageButtonName() {
  for (engine::Ref<engine::Button>* button : LanguageButtons())
    MarkButton(*button, false);
  if (!loadedLanguageName) return;
  const int index = static_cast<int>(userLanguage);
  if (index < 0 || index >= static_cast<int>(kLanguages.size())) return;
  const LanguageRow& row = kLanguages[index];
  // The traditional Chinese label keeps its own key and shows the text of the longer one.
  const char* shown = userLanguage == TextManager::TCN ? "General_Language_zh_tw" : row.labelKey;
  if (auto* loc = loadedLanguageName->Object().GetComponent<TextLoc>()) loc->newValue(row.labelKey);
  loadedLanguageName->SetText(Texts().GetText(shown));
  MarkButton(*LanguageButtons()[index], true);
  Prefs().SetInt("allianceCreatorBaseLaguage", row.allianceCode);
}

// Runs at each opening, so the friend count and the code entry follow the account as it is then.
// An account with no code shows an empty text, and the entry stays hidden once GotMyReward is set.
void OptionsPanel::OnInvitationOpenStart(CanvasGroupRevealer& panel) {
  (void)panel;
  const AccountInfo& account = AccountManager::instance().AccountInfo();
  const auto& property = ConfigLib::ConfigLibInterface::Instance().GetPropertyData();
  ShowText(TxtMyInvCode.Get(), account.MyInvCode.value_or(""));
  // The arguments go in this order: the fixed "150", the friends who have accepted, and the limit
  // from the property table. The placeholders in each language's text depend on that order.
  ShowText(TxtInvitationDesc.Get(),
           base::Format(Texts().GetText(kInvitationDescText), kInvitationFriendsBonus,
                        account.AcceptedFriendsNum, property.InvitationRwdLimit));
  SetShown(GetInvCodeRwd, !account.GotMyReward);
  ShowText(TxtInvRwdDesc.Get(),
           base::Format(Texts().GetText(kInvitedRewardText), InvitedRewardNum(property.InvitedRwd)));
}

void OptionsPanel::OnClickInvitationPage() {
  if (!InvitationPageRevealer) return;
  InvitationPageRevealer->Object().SetActive(true);
  InvitationPageRevealer->ShowPanel();
}

void OptionsPanel::OnCloseInvitationPage() {
  if (InvitationPageRevealer) InvitationPageRevealer->HidePanel();
}

// Polls the login state because Login and Logout are called in this class with no callback: the
// buttons and the name change here once FacebookManager reports the new state.
void OptionsPanel::OnFrame() {
  const AccountInfo& account = AccountManager::instance().AccountInfo();
  if (InvitationPageRevealer && InvitationPageRevealer->IsFullyShown() && !account.GotMyReward &&
      BtnGetInvRwd && InputIvnCode) {
    const bool usable = !base::Trim(InputIvnCode->Text()).empty();
    BtnGetInvRwd->SetInteractable(usable);
    // Drawn grey while it cannot be pressed, as the name entry's confirm is; the face's own flag says how it
    // is drawn now.
    const engine::UIImage* face = BtnGetInvRwd->Object().GetComponent<engine::UIImage>();
    // Gray() equal to usable means picture and state disagree: grey although a code is typed, or
    // coloured although the field is blank. Only then are the images gathered and repainted, which
    // spares that work on other frames.
    if (face && face->Gray() == usable) {
      std::vector<engine::UIImage*> images =
          BtnGetInvRwd->Object().GetComponentsInChildren<engine::UIImage>(true);
      if (usable) {
        UIUtility::RestoreColor(images);
      } else {
        UIUtility::ChangeToGrey(images);
      }
    }
  }
  FacebookManager* social = FacebookManager::Instance();
  // True only with a manager present, so social->Name() below is not reached on null.
  const bool loggedIn = social && social->IsLogined();
  SetShown(BtnFacebookLogin, !loggedIn);
  SetShown(BtnFacebookLogout, loggedIn);
  SetShown(BtnFacebookShare, loggedIn);
  if (TxtFaceBookName)
    ShowText(TxtFaceBookName.Get(), loggedIn ? social->Name() : Texts().GetText(kNotLoggedInText));
}

void OptionsPanel::OnClickForum() {
  engine::Services::Pages().OpenPage(ConfigManager::ForumHost + "/bbs");
}

void OptionsPanel::OnClickSocialAchievement() {
  if (engine::GamesService* games = engine::Services::Installed().games) games->ShowAchievements();
}

void OptionsPanel::OnPressAbout() {
  // The about screen comes with a template of its own; until then the button does nothing.
  MenuManagerTorv* menus = MenuManagerTorv::Instance();
  if (!menus->TemplatePath(typeid(UIAbout))) return;
  if (auto* main = menus->FindMenu<ScreenHandler_MainUI>()) main->OnClickAbout();
}

// Trims and checks again, since the button's state is refreshed only once per frame. This just
// sends the request; GotMyReward is set in InvRwdCollected.
void OptionsPanel::OnClickGetInvRwd() {
  if (!InputIvnCode) return;
  const std::string code(base::Trim(InputIvnCode->Text()));
  if (code.empty()) return;
  NetworkGame::RequestGetMyInvitationRwd(code);
}

void OptionsPanel::InvRwdCollected(const std::vector<TorvProtocol::GeneralCardData>& rewards) {
  // The facade's reply has already counted the rewards, resources and cards alike: adding the cards here
  // again would give them twice.
  AccountManager::instance().AccountInfo().GotMyReward = true;
  // Hides the entry on the page now open; the flag set above keeps it hidden at later openings and
  // ends OnFrame's check of the input field.
  SetShown(GetInvCodeRwd, false);
  MsgBox::Instance().OpenMsgBoxWithRewards(rewards, Texts().GetText(kRewardBoxTitle),
                                           Texts().GetText(kRewardBoxText), {});
}

void OptionsPanel::OnClickCopyInvCode() {
  engine::Services::GetClipboard().SetText(AccountManager::instance().AccountInfo().MyInvCode.value_or(""));
  MsgBox::Instance().OpenMsgBox(eMsgStyle::OK, "", Texts().GetText(kCopiedText), {}, {});
}

void OptionsPanel::OnClickShareInvCodeByEmail() {
  const std::string code = AccountManager::instance().AccountInfo().MyInvCode.value_or("");
  // The link and the code are filled in before InvitationMail escapes the body, so reserved signs
  // in either are escaped with it.
  const std::string body =
      base::Format(Texts().GetText(kMailBodyText), ConfigManager::GameDownloadPath, code);
  engine::Services::Pages().OpenPage(
      InvitationMail(ConfigManager::InvitationMailRecipient, Texts().GetText(kShareTitleText), body));
}

void OptionsPanel::OnClickShareInvCodeByTwitter() {
  const std::string code = AccountManager::instance().AccountInfo().MyInvCode.value_or("");
  // The language comes from TextManager, not from userLanguage, and goes out as LanguageName's
  // short form, such as "FR".
  engine::Services::Pages().OpenPage(
      ConfigManager::TweetIntentHost + "/intent/tweet?text=" + UrlEscape("My invitation code: " + code) +
      "&lang=" + UrlEscape(LanguageName(TextManager::GetInstance().currentLanguage())));
}

// Without a login this press only starts one, and no callback carries on from there, so the player
// has to press again to send the request.
void OptionsPanel::OnClickShareInvCodeByFacebook() {
  FacebookManager* social = FacebookManager::Instance();
  if (!social) return;
  if (!social->IsLogined()) {
    social->Login(nullptr);
    return;
  }
  const std::string code = AccountManager::instance().AccountInfo().MyInvCode.value_or("");
  social->SendReqToFriend(Texts().GetText(kShareTitleText),
                          base::Format(Texts().GetText(kFriendRequestText), code));
}

void OptionsPanel::OnClickFacebookLogin() {
  if (FacebookManager* social = FacebookManager::Instance()) social->Login(nullptr);
}

void OptionsPanel::OnClickFacebookLogout() {
  if (FacebookManager* social = FacebookManager::Instance()) social->Logout();
}

void OptionsPanel::OnClickFacebookShare() {
  if (FacebookManager* social = FacebookManager::Instance()) social->ShareLinkOnFB("", "");
}

// --- ScreenHandler_LeftMenuOptionsUI -----------------------------------------------------------------------

void ScreenHandler_LeftMenuOptionsUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_Panel", m_Panel).Add("m_Options", m_Options).Add("m_AccountBtn", m_AccountBtn);
  fields.Add("EnableLanguage", EnableLanguage)
      .Add("LanguagePanel", LanguagePanel)
      .Add("LanguageBtn", LanguageBtn);
  fields.Action("ShowLanguage", this, &ScreenHandler_LeftMenuOptionsUI::ShowLanguage);
  fields.Action("OnClickAccount", this, &ScreenHandler_LeftMenuOptionsUI::OnClickAccount);
  fields.Action("HideLanguage", this, &ScreenHandler_LeftMenuOptionsUI::HideLanguage);
}

// With EnableLanguage false the language picture is drawn at half alpha, but that does not block a
// press; ShowLanguage does the refusing.
void ScreenHandler_LeftMenuOptionsUI::OnScreenInit() {
  if (m_Panel) SetPrimaryRevealer(m_Panel.Get());
  if (m_AccountBtn) m_AccountBtn->OnClick.Add(this, &ScreenHandler_LeftMenuOptionsUI::OnClickAccount);
  if (LanguageBtn) LanguageBtn->SetColor(engine::Color{1, 1, 1, EnableLanguage ? 1.0f : 0.5f});
}

// Passes the press on to the left menu's submenu controller; if the menu or the controller is
// missing, nothing happens.
void ScreenHandler_LeftMenuOptionsUI::OnClickAccount() {
  if (auto* menu = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_LeftMenuUI>()) {
    if (menu->m_LeftSubmenuController) menu->m_LeftSubmenuController->OnAccountBtnClicked();
  }
}

void ScreenHandler_LeftMenuOptionsUI::HideLanguage() {
  if (LanguagePanel) LanguagePanel->HidePanel();
}

// With EnableLanguage false this plays the failure sound and leaves the panel alone. Otherwise the
// panel's object is made active first, so that ShowPanel runs on an active object, as for the
// invitation page.
void ScreenHandler_LeftMenuOptionsUI::ShowLanguage() {
  SovoSound& sound = SovoSound::Instance();
  if (!EnableLanguage) {
    sound.PlaySoundFx(SoundDefine::general_window_open_failed_001);
    return;
  }
  sound.PlaySoundFx(SoundDefine::general_button_switch);
  if (LanguagePanel) {
    LanguagePanel->Object().SetActive(true);
    LanguagePanel->ShowPanel();
  }
}

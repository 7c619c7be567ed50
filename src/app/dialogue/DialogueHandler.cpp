/*
 * Shows the dialogue that DialogueManager drives: portraits with heads and moods, a background,
 * and a line of text typed out step by step. The manager calls in to show, move or hide things,
 * and the screen reports back through FinishEvent when a portrait's move ends or the player clicks
 * past a finished line. ShowDialogue stores the text and starts a typing task; the task and the
 * click handler share m_ContentInTyping, which decides whether a click completes the text or moves
 * on. OnScreenInit must run before portraits are shown, because it records the heights they are
 * placed from.
 */
#include "app/dialogue/DialogueHandler.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "app/archives/SovoAssetBundleType.h"
#include "app/caches/AssetCaches.h"
#include "app/sound/SovoSound.h"
#include "app/tutorial/TutorialManager.h"
#include "base/Format.h"
#include "base/Parse.h"
#include "base/Strings.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/DebugUtils.h"
#include "foundation/UIUtility.h"
#include "net/accounts/AccountManager.h"
#include "ui/MenuManager.h"
#include "ui/UIText.h"

TORV_COMPONENT(DialogueHandler);
TORV_SCREEN(DialogueHandler, "Dialogue");

namespace {

// ShowCharacter mirrors a portrait by a turn of 180 degrees about y; the limit lies just below, so
// that a slightly rounded angle still counts as mirrored.
constexpr float kMirrorTurn = 179;

// "x,y" as two numbers; anything else is nothing.
std::optional<engine::Vec2> ParsePair(const std::string& text) {
  std::vector<std::string> parts = base::Split(text, ',');
  if (parts.size() != 2) return std::nullopt;
  auto x = base::ParseNumber<float>(base::Trim(parts[0]));
  auto y = base::ParseNumber<float>(base::Trim(parts[1]));
  if (!x || !y) return std::nullopt;
  return engine::Vec2{*x, *y};
}

// Takes null, so a picture or button left unset in the template is passed over.
void SetActive(engine::Component* component, bool active) {
  if (component) component->Object().SetActive(active);
}

engine::RectTransform* RectOf(engine::Component* component) {
  return component ? component->Object().GetComponent<engine::RectTransform>() : nullptr;
}

// Instant falls to the default with the other modes and moves linearly; its shortness comes from
// MoveCharacter.
engine::Ease EaseOf(DialogueManager::eDlgMode mode) {
  switch (mode) {
    case DialogueManager::eDlgMode::EaseOut:
      return engine::Ease::eOutCubic;
    case DialogueManager::eDlgMode::EaseIn:
      return engine::Ease::eInCubic;
    default:
      return engine::Ease::eLinear;
  }
}

}  // namespace

void DialogueHandler::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  // Field names are kept by the fields, so they are literals.
  static constexpr const char* kChars[] = {"ImgChar1", "ImgChar2", "ImgChar3", "ImgChar4"};
  static constexpr const char* kHeads[] = {"ImgHead1", "ImgHead2", "ImgHead3", "ImgHead4"};
  static constexpr const char* kMoods[] = {"ImgMood1", "ImgMood2", "ImgMood3", "ImgMood4"};
  for (int i = 0; i < kPortraits; ++i)
    fields.Add(kChars[i], ImgChars[i]).Add(kHeads[i], ImgHeads[i]).Add(kMoods[i], ImgMoods[i]);
  fields.Add("RectCanvas", RectCanvas).Add("TxtName", TxtName).Add("TxtContent", TxtContent);
  fields.Add("TxtContinue", TxtContinue).Add("ImgBackground", ImgBackground).Add("ImgMask", ImgMask);
  fields.Add("BtnConfirm", BtnConfirm).Add("ContinueAni", ContinueAni).Add("Skip", Skip);
  fields.Add("m_DimColor", m_DimColor);
  fields.Action("OnClickDialogue", this, &DialogueHandler::OnClickDialogue);
  fields.Action("OnClickSkip", this, &DialogueHandler::OnClickSkip);
}

DialogueManager& DialogueHandler::Manager() const {
  return *DialogueManager::Instance();
}

void DialogueHandler::OnScreenInit() {
  for (int i = 0; i < kPortraits; ++i) {
    // The resting height, read once before anything moves. ShowCharacter subtracts the drop from
    // this value and not from the current one, so showing a portrait repeatedly does not push it
    // further down.
    if (engine::RectTransform* rect = RectOf(ImgChars[i].Get())) m_ImgOldYs[i] = rect->AnchoredPosition().y;
  }
  // The skip button is for players who have seen the tutorial through.
  SetActive(Skip.Get(), TutorialManager::Instance()->AllFinished());
}

void DialogueHandler::OnDestroy() {
  // Done before the base class tears down, so the manager no longer holds this view when it goes.
  Manager().ForgetView(this);
  ScreenHandlerUI5::OnDestroy();
}

// Hides portraits, button and background, then switches the screen itself on. The mask and the
// mood marks are left as they were.
void DialogueHandler::ResetScreen() {
  for (auto& portrait : ImgChars)
    SetActive(portrait.Get(), false);
  SetActive(BtnConfirm.Get(), false);
  SetActive(ImgBackground.Get(), false);
  Object().SetActive(true);
  SetEnableDisable(true);
}

// Works out the anchored x for a portrait from the canvas's and the portrait's widths; a missing
// one counts as width 0. An index outside the portraits throws from at().
float DialogueHandler::PortraitX(int idx, float pos) const {
  // A section that starts as its screen is made places its speakers before the first layout: lay the
  // canvases out now, so that the widths are the screen's.
  engine::Canvas* top = nullptr;
  // There is no break on purpose: the walk goes on to the root, so `top` ends as the outermost
  // canvas, whose refresh must come before the widths are read.
  for (engine::SceneObject* at = &Object(); at; at = at->Parent())
    if (auto* canvas = at->GetComponent<engine::Canvas>()) top = canvas;
  if (top) top->Refresh();
  engine::RectTransform* canvas = RectCanvas.Get();
  engine::RectTransform* portrait = RectOf(ImgChars.at(idx).Get());
  float canvasWidth = canvas ? canvas->Size().x : 0;
  float width = portrait ? portrait->Size().x : 0;
  return DialogueManager::PortraitX(canvasWidth, width, pos);
}

// Sets one portrait up completely: picture, tint, head, place and direction. An unknown key or an
// unset body leaves the portrait unchanged.
void DialogueHandler::ShowCharacter(bool dim, int idx, const std::string& key, float pos, bool mirror) {
  const ConfigLib::CharImageData* image = ConfigLib::ConfigLibInterface::Instance().GetCharImgData(key);
  engine::UIImage* body = ImgChars.at(idx).Get();
  if (!image || !body) return;
  body->Object().SetActive(true);
  auto sprite = UIUtility::Sprite(image->Body, static_cast<int>(SovoAssetBundleType::SpriteTutorial));
  if (body->GetSprite() != sprite) body->SetSprite(sprite);
  engine::Color tint = dim ? m_DimColor : engine::Color(1, 1, 1, 1);
  body->SetColor(tint);

  if (engine::UIImage* head = ImgHeads.at(idx).Get()) {
    // The table writes the text "null" for a body picture that needs no separate head.
    if (image->Head == "null") {
      head->Object().SetActive(false);
    } else {
      head->Object().SetActive(true);
      head->SetSprite(UIUtility::Sprite(image->Head, static_cast<int>(SovoAssetBundleType::SpriteTutorial)));
      std::optional<engine::Vec2> at = ParsePair(image->Pos);
      // A bad position is an error in the table: it is logged with its key and value, then thrown
      // to the caller, before the body is placed or turned.
      if (!at) {
        DebugUtils::Error(key + " head pos is wrong: " + image->Pos);
        throw std::invalid_argument("the head position of " + key + " is not \"x,y\"");
      }
      if (engine::RectTransform* rect = RectOf(head)) rect->SetAnchoredPosition(*at);
      head->SetColor(tint);
    }
  }

  // With a resting height of 100 and a drop of 20 the portrait would stand at 80, however often it
  // is shown.
  if (engine::RectTransform* rect = RectOf(body))
    rect->SetAnchoredPosition({PortraitX(idx, pos), m_ImgOldYs.at(idx) - kShownDrop});
  body->Object().SetLocalEulerAngles({0, mirror ? 180.0f : 0.0f, 0});
}

// Moves along x only: the target takes the current y.
void DialogueHandler::MoveCharacter(int idx, float pos, float time, int mode) {
  engine::RectTransform* rect = RectOf(ImgChars.at(idx).Get());
  if (!rect) return;
  auto easing = static_cast<DialogueManager::eDlgMode>(mode);
  // Even an instant move runs as a tween with a very short time, so it reaches FinishEvent through
  // the same completion callback as the others.
  float seconds = easing == DialogueManager::eDlgMode::Instant ? kInstantMoveSeconds : time;
  engine::Vec2 to{PortraitX(idx, pos), rect->AnchoredPosition().y};
  // The callback captures nothing and asks for the manager when it runs, so it holds no pointer to
  // this screen.
  engine::AnchorMoveTo(*rect, to, seconds)->SetEase(EaseOf(easing)).OnComplete([] {
    DialogueManager::Instance()->FinishEvent();
  });
}

// Hiding destroys all children of the head; showing adds a mark to those already there, so hide
// first to replace one. A bad index or an unset picture is ignored.
void DialogueHandler::SetMood(int idx, bool show, const std::string& model, const std::string& offset) {
  if (idx < 0 || idx >= kPortraits || !ImgMoods[idx] || !ImgHeads[idx]) return;
  engine::SceneObject& head = ImgHeads[idx]->Object();
  if (!show) {
    // Loops over a copy of the child list, because destroying a child may change the list itself.
    for (engine::SceneObject* child :
         std::vector<engine::SceneObject*>(head.Children().begin(), head.Children().end()))
      engine::Scene::Current().Destroy(*child);
    return;
  }
  const std::string path = kMoodPrefabFolder + model;
  // Checks for the template first: a missing one is logged by the cache and leaves the head
  // without a new mark, where instantiating it could throw.
  if (!PrefabCache::GetPrefab(path)) return;
  engine::SceneObject& mark = engine::Scene::Current().Instantiate(model, &head);
  // The absolute value makes a turn of -180 count as mirrored like 180.
  engine::Vec2 at = ImgChars[idx] && std::abs(ImgChars[idx]->Object().LocalEulerAngles().y) > kMirrorTurn
                        ? m_MoodInitOffsetMirror
                        : m_MoodInitOffset;
  // The offset is added to the base: "5,-3" on a base of {10, 20} gives {15, 17}. A text that is
  // not a pair leaves the base alone.
  if (std::optional<engine::Vec2> extra = ParsePair(offset)) at = at + *extra;
  engine::Vec3 turn = mark.LocalEulerAngles();
  // Only the turn about y is cleared; the template's own tilt about x and z stays.
  mark.SetLocalEulerAngles({turn.x, 0, turn.z});
  if (auto* rect = mark.GetComponent<engine::RectTransform>()) {
    // Both anchors at the middle make the offset count from the centre of the head.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetAnchoredPosition(at);
  }
}

// Hiding reads neither the model nor the offset, so they are passed empty.
void DialogueHandler::HideAllMoods() {
  for (int i = 0; i < kPortraits; ++i)
    SetMood(i, false, "", "");
}

void DialogueHandler::SetBackground(bool show, const std::string& sprite) {
  if (!ImgBackground) return;
  // The new picture is set before the object is switched on, so the former one does not show
  // first. When hiding, `sprite` is not read.
  if (show)
    ImgBackground->SetSprite(
        UIUtility::Sprite(sprite, static_cast<int>(SovoAssetBundleType::SpriteTutorial)));
  ImgBackground->Object().SetActive(show);
}

bool DialogueHandler::BackgroundShown() const {
  return ImgBackground && ImgBackground->Object().ActiveSelf();
}

// Fills the name and text and starts typing. The title may be empty, and a negative hopIdx means
// that no portrait hops.
void DialogueHandler::ShowDialogue(const std::string& title, const std::string& textKey, float time,
                                   int hopIdx) {
  const std::string& words = TextManager::GetInstance().GetText(textKey);
  const AccountInfo& account = AccountManager::instance().AccountInfo();
  // Only the text of this step has a place for the city's name as well; the others are given the
  // player's name alone.
  std::string text = TutorialManager::Instance()->CurSubStep() == kCityNameSubStep
                         ? base::Format(words, account.mNickName(), account.mCityName())
                         : base::Format(words, account.mNickName());

  SetActive(BtnConfirm.Get(), true);
  ShowContinue(false);
  ShowText(TxtName.Get(), title);
  // A line without a speaker has no name plate.
  if (TxtName && TxtName->Object().Parent()) TxtName->Object().Parent()->SetActive(!title.empty());
  // The flags, text and delay are set before StartTyping, which reads m_Content and m_NormalDelay
  // and launches the task that later clears m_ContentInTyping.
  m_ClickToContinue = true;
  m_ContentInTyping = true;
  m_Content = text;
  m_NormalDelay = time;
  StartTyping();
  if (hopIdx >= 0) Hop(hopIdx);
}

void DialogueHandler::Hop(int idx) {
  engine::RectTransform* rect = RectOf(ImgChars.at(idx).Get());
  if (!rect) return;
  const float height = Manager().Strength;
  const float baseY = rect->AnchoredPosition().y;
  engine::Ref<engine::RectTransform> ref(rect);
  // Up and back down once, on the spot; a move under way keeps its own x.
  auto hop = std::make_shared<engine::ValueTween<float>>(
      [] { return 0.0f; },
      [ref, baseY, height](const float& t) {
        engine::Vec2 at = ref->AnchoredPosition();
        // A parabola over t from 0 to 1: with a height of 20 it adds 15 at t = 0.25, 20 at 0.5 and
        // 0 again at 1. The x is read afresh at each step.
        ref->SetAnchoredPosition({at.x, baseY + 4 * height * t * (1 - t)});
      },
      1.0f, Manager().Duration);
  // Ties the tween to the portrait it moves, which the setter above reaches through `ref` without
  // a check.
  hop->SetTarget(engine::Ref<engine::Trackable>(rect));
  engine::LaunchFor(*rect, hop);
}

void DialogueHandler::HideConfirm() {
  SetActive(BtnConfirm.Get(), false);
}

void DialogueHandler::ShowMask() {
  SetActive(ImgMask.Get(), true);
}

// The continue text is hidden either way; what the flag switches is the animation.
void DialogueHandler::ShowContinue(bool indicator) {
  SetActive(TxtContinue.Get(), false);
  if (ContinueAni) ContinueAni->SetActive(indicator);
}

// The former task is stopped first, because it steps the same m_Typing that is restarted here.
void DialogueHandler::StartTyping() {
  StopTask(m_TypingTask);
  m_Typing.Start(m_Content, m_NormalDelay);
  ShowText(TxtContent.Get(), "");
  m_TypingTask = StartTask(TypeContent());
}

// Leaves the text on screen as far as it was typed and does not show the continue sign; the caller
// completes both.
void DialogueHandler::StopTyping() {
  StopTask(m_TypingTask);
  m_TypingTask = {};
  m_ContentInTyping = false;
}

// Each step yields the delay to wait before the next one, so the pace can change within a line.
engine::Task DialogueHandler::TypeContent() {
  // Counts what is already in the list, so that only faults found while stepping are logged, each
  // once.
  size_t faults = m_Typing.Faults().size();
  while (!m_Typing.Done()) {
    m_SpecifiedDelay = m_Typing.Step();
    for (; faults < m_Typing.Faults().size(); ++faults)
      DebugUtils::Error(m_Typing.Faults()[faults]);
    ShowText(TxtContent.Get(), m_Typing.Display());
    // Leaves before the wait, so the continue sign appears together with the last character and
    // not one delay later.
    if (m_Typing.Done()) break;
    co_await engine::Seconds(m_SpecifiedDelay);
  }
  m_ContentInTyping = false;
  m_TypingTask = {};
  ShowContinue(true);
}

// The first click during typing shows the whole line, with its markers removed; the next one
// finishes the event and plays the paging sound. A click on a finished line does nothing while
// m_ClickToContinue is unset.
void DialogueHandler::OnClickDialogue() {
  if (m_ContentInTyping) {
    StopTyping();
    ShowText(TxtContent.Get(), DialogueTyping::WithoutMarkers(m_Content));
    ShowContinue(true);
    return;
  }
  if (!m_ClickToContinue) return;
  Manager().FinishEvent();
  SovoSound& sound = SovoSound::Instance();
  sound.PlaySound(SoundDefine::general_dialogue_paging, sound.LoadCityAudioSource(), SovoSound::SoundType::UI,
                  0);
}

// Ends the whole dialogue, whereas a click on the text finishes just the current event.
void DialogueHandler::OnClickSkip() {
  Manager().EndDialogue();
}

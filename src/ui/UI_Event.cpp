#include "ui/UI_Event.h"

#include "engine/templates/Fields.h"
#include "engine/ui/EventSystemExecute.h"
#include "engine/ui/Selectable.h"
#include "ui/ButtonComponents.h"

TORV_COMPONENT(UI_Event);

UI_Event& UI_Event::Get(engine::SceneObject& object, bool letMePlaySound) {
  if (UI_Event* hub = object.GetComponent<UI_Event>()) return *hub;
  UI_Event& hub = object.AddComponent<UI_Event>();
  hub.mPlaySound = letMePlaySound;
  if (letMePlaySound) {
    if (UISound* sound = object.GetComponent<UISound>()) sound->UseSound = false;
  }
  return hub;
}

UI_Event* UI_Event::Get(engine::Component* component, bool letMePlaySound) {
  return component ? &Get(component->Object(), letMePlaySound) : nullptr;
}

bool UI_Event::LockedOut(const engine::SceneObject& object) {
  if (!sDisableEvent) return false;
  const UI_Event* hub = object.GetComponent<UI_Event>();
  return !(hub && hub->IgnoreDisable);
}

void UI_Event::LockButtonsUnder(engine::SceneObject& root) {
  for (engine::Button* button : root.GetComponentsInChildren<engine::Button>(true)) {
    button->SetPressGate([object = engine::Ref<engine::SceneObject>(&button->Object())] {
      return object && !LockedOut(*object);
    });
  }
}

void UI_Event::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("IgnoreDisable", IgnoreDisable).Add("DisableClick", DisableClick).Add("mPlaySound", mPlaySound);
}

void UI_Event::RemoveData(std::string_view key) {
  if (auto found = mArg.find(key); found != mArg.end()) mArg.erase(found);
}

void UI_Event::OnPointerEnter(engine::PointerEventData& data) {
  if (!Blocked()) onEnter.Raise(data, *this);
}

void UI_Event::OnPointerExit(engine::PointerEventData& data) {
  if (!Blocked()) onExit.Raise(data, *this);
}

void UI_Event::OnPointerDown(engine::PointerEventData& data) {
  if (!BlockedUnlessExempt()) onDown.Raise(data, *this);
}

void UI_Event::OnPointerUp(engine::PointerEventData& data) {
  if (!Blocked()) onUp.Raise(data, *this);
}

void UI_Event::OnPointerClick(engine::PointerEventData& data) {
  // The sound comes before the block: a blocked click still answers the finger.
  if (!mAnyMove && mPlaySound) {
    if (UISound* sound = Object().GetComponent<UISound>()) sound->PlaySound();
  }
  if (mAnyMove || BlockedUnlessExempt() || DisableClick) return;
  onClick.Raise(data, *this);
}

template <class Handler>
void UI_Event::PassDragUp(engine::PointerEventData& data,
                          void (Handler::*method)(engine::PointerEventData&)) {
  if (engine::SceneObject* parent = Object().Parent()) engine::events::ExecuteHierarchy(parent, data, method);
}

void UI_Event::OnInitializePotentialDrag(engine::PointerEventData& data) {
  if (!ListensToDrags())
    return PassDragUp(data, &engine::InitializePotentialDragHandler::OnInitializePotentialDrag);
  if (!Blocked()) onInitializePotentialDrag.Raise(data, *this);
}

void UI_Event::OnBeginDrag(engine::PointerEventData& data) {
  mAnyMove = true;
  if (!ListensToDrags()) return PassDragUp(data, &engine::BeginDragHandler::OnBeginDrag);
  if (!BlockedUnlessExempt()) onBeginDrag.Raise(data, *this);
}

void UI_Event::OnDrag(engine::PointerEventData& data) {
  if (!ListensToDrags()) return PassDragUp(data, &engine::DragHandler::OnDrag);
  if (!BlockedUnlessExempt()) onDrag.Raise(data, *this);
}

void UI_Event::OnEndDrag(engine::PointerEventData& data) {
  mAnyMove = false;
  if (!ListensToDrags()) return PassDragUp(data, &engine::EndDragHandler::OnEndDrag);
  if (!BlockedUnlessExempt()) onEndDrag.Raise(data, *this);
}

void UI_Event::OnDrop(engine::PointerEventData& data) {
  if (!Blocked()) onDrop.Raise(data, *this);
}

void UI_Event::OnScroll(engine::PointerEventData& data) {
  if (Blocked()) return;
  if (!onScroll.Empty()) {
    onScroll.Raise(data, *this);
    return;
  }
  // A hub that nobody asked for the wheel (a row's button) leaves it to the list the row stands in, unless
  // a scroll view on its own object has taken it already.
  for (engine::Component* component : Object().Components())
    if (component != this && component->Enabled() && dynamic_cast<engine::ScrollHandler*>(component)) return;
  if (engine::SceneObject* parent = Object().Parent())
    engine::events::ExecuteHierarchy(parent, data, &engine::ScrollHandler::OnScroll);
}

void UI_Event::OnUpdateSelected(engine::BaseEventData& data) {
  if (!Blocked()) onUpdateSelect.Raise(data, *this);
}

void UI_Event::OnSelect(engine::BaseEventData& data) {
  if (!Blocked()) onSelect.Raise(data, *this);
}

void UI_Event::OnDeselect(engine::BaseEventData& data) {
  if (!Blocked()) onDeselect.Raise(data, *this);
}

void UI_Event::OnMove(engine::AxisEventData& data) {
  if (!Blocked()) onMove.Raise(data, *this);
}

void UI_Event::OnSubmit(engine::BaseEventData& data) {
  if (!Blocked()) onSubmit.Raise(data, *this);
}

void UI_Event::OnCancel(engine::BaseEventData& data) {
  if (!Blocked()) onCancel.Raise(data, *this);
}

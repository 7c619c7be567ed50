#pragma once

#include <any>
#include <map>
#include <string>
#include <string_view>

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"

// The event hub of a UI object: receives every pointer, drag, selection and submit notification for its
// object and hands each to the callbacks that screens add in code. On top of plain callbacks it blocks input
// while the tutorial wants one control alone (sDisableEvent, with IgnoreDisable on that control), never
// clicks on the release that ends a drag, plays the object's click sound, and carries per-object arguments
// so that one callback can serve a row of buttons:
//
//   UI_Event& hub = UI_Event::Get(*slot, true);
//   hub.SetData("index", i);
//   hub.onClick.Add(this, &MonsterListUI::OnClickSlot);   // (PointerEventData&, UI_Event&)
class UI_Event : public engine::Component,
                 public engine::PointerEnterHandler,
                 public engine::PointerExitHandler,
                 public engine::PointerDownHandler,
                 public engine::PointerUpHandler,
                 public engine::PointerClickHandler,
                 public engine::InitializePotentialDragHandler,
                 public engine::BeginDragHandler,
                 public engine::DragHandler,
                 public engine::EndDragHandler,
                 public engine::DropHandler,
                 public engine::ScrollHandler,
                 public engine::UpdateSelectedHandler,
                 public engine::SelectHandler,
                 public engine::DeselectHandler,
                 public engine::MoveHandler,
                 public engine::SubmitHandler,
                 public engine::CancelHandler {
 public:
  using PointerEventDelegate = base::Event<engine::PointerEventData&, UI_Event&>;
  using BaseEventDelegate = base::Event<engine::BaseEventData&, UI_Event&>;
  using AxisEventDelegate = base::Event<engine::AxisEventData&, UI_Event&>;

  // While set, only controls marked IgnoreDisable react, and only to presses, clicks and drags.
  static inline bool sDisableEvent = false;

  // Whether the lock keeps the control on this object from reacting now: it holds, and the object's hub, if
  // it has one, is not marked IgnoreDisable.
  static bool LockedOut(const engine::SceneObject& object);
  // Puts the click action of every button under root (hidden ones too) under the lock, as the hubs'
  // callbacks are: a screen whose buttons click through their own template action calls it once it is made.
  static void LockButtonsUnder(engine::SceneObject& root);

  // The hub on the object, added when missing. A hub added here with letMePlaySound plays the object's
  // click sound itself, so the sound component's own reaction to the button is switched off.
  static UI_Event& Get(engine::SceneObject& object, bool letMePlaySound = false);
  static UI_Event* Get(engine::Component* component, bool letMePlaySound = false);
  // The component T of the object, added when missing.
  template <class T>
  static T& Get(engine::SceneObject& object) {
    if (T* found = object.GetComponent<T>()) return *found;
    return object.AddComponent<T>();
  }
  template <class T>
  static T* Get(engine::Component* component) {
    return component ? &Get<T>(component->Object()) : nullptr;
  }

  void Describe(engine::Fields& fields) override;

  template <class T>
  void SetData(std::string_view key, T value) {
    mArg.insert_or_assign(std::string(key), std::any(std::move(value)));
  }
  void RemoveData(std::string_view key);
  // The value under the key, or T's default when there is none; a value of another type throws
  // std::bad_any_cast.
  template <class T>
  T GetData(std::string_view key) const {
    auto found = mArg.find(key);
    if (found == mArg.end()) return T{};
    return std::any_cast<T>(found->second);
  }

  void OnPointerEnter(engine::PointerEventData& data) override;
  void OnPointerExit(engine::PointerEventData& data) override;
  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  void OnPointerClick(engine::PointerEventData& data) override;
  void OnInitializePotentialDrag(engine::PointerEventData& data) override;
  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;
  void OnDrop(engine::PointerEventData& data) override;
  void OnScroll(engine::PointerEventData& data) override;
  void OnUpdateSelected(engine::BaseEventData& data) override;
  void OnSelect(engine::BaseEventData& data) override;
  void OnDeselect(engine::BaseEventData& data) override;
  void OnMove(engine::AxisEventData& data) override;
  void OnSubmit(engine::BaseEventData& data) override;
  void OnCancel(engine::BaseEventData& data) override;

  bool IgnoreDisable = false;
  bool DisableClick = false;
  bool mAnyMove = false;
  bool mPlaySound = false;
  std::map<std::string, std::any, std::less<>> mArg;

  PointerEventDelegate onEnter, onExit, onDown, onUp, onClick, onInitializePotentialDrag, onBeginDrag, onDrag,
      onEndDrag, onDrop, onScroll;
  BaseEventDelegate onUpdateSelect, onSelect, onDeselect, onSubmit, onCancel;
  AxisEventDelegate onMove;

 private:
  // Blocked for every control while input is switched off.
  static bool Blocked() { return sDisableEvent; }
  // Blocked unless this control is the one the tutorial points at.
  bool BlockedUnlessExempt() const { return sDisableEvent && !IgnoreDisable; }
  // A control that nothing listens to for drags (a pressable card in a scrolling list, say) hands them to
  // what holds it, so the list still follows the finger.
  bool ListensToDrags() const {
    return !onInitializePotentialDrag.Empty() || !onBeginDrag.Empty() || !onDrag.Empty() ||
           !onEndDrag.Empty();
  }
  template <class Handler>
  void PassDragUp(engine::PointerEventData& data, void (Handler::*method)(engine::PointerEventData&));
};

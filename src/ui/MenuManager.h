#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "base/OrderedMap.h"
#include "engine/scene/Ref.h"
#include "foundation/Singletons.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class SceneObject;
}

// The screen registry: at most one live screen of each type, made on first demand from its template, placed
// under one UI root and closed by the screen's own close rules. There is no stack of screens: the back key
// is offered to the usable screens by priority until one takes it.
//
//   auto* shop = MenuManagerTorv::Instance()->CreateMenu<ShopData>(true);   // null when it cannot be made
//   MenuManagerTorv::Instance()->CloseMenu<ShopData>(0.5f);
//
// A screen whose object went with a scene change counts as absent: the next CreateMenu builds it anew.
class MenuManagerBase : public DataManagerBase {
 public:
  using ScreenType = std::type_index;

  // Destroys every registered screen (no close hooks run) and forgets them.
  void Reset() override;
  // Where screens are placed; the base places them at the scene's top.
  virtual engine::SceneObject* GetRootTransform() { return nullptr; }
  // The name of the template a screen type is made from, or none.
  virtual std::optional<std::string> GetTemplateFromType(ScreenType type);

  // The screen of that type, made if needed: opened (enabled, and shown when it asks to be) or made
  // disabled. Any pending close, disable or delayed show of the screen is cancelled.
  ScreenHandlerUI5* CreateMenu(ScreenType type, bool enabled);
  template <class T>
  T* CreateMenu(bool enabled) {
    return dynamic_cast<T*>(CreateMenu(typeid(T), enabled));
  }

  ScreenHandlerUI5* FindMenu(ScreenType type) const;
  template <class T>
  T* FindMenu() const {
    return dynamic_cast<T*>(FindMenu(typeid(T)));
  }
  template <class T>
  bool IsMenuEnabled() const {
    ScreenHandlerUI5* screen = FindMenu(typeid(T));
    return screen && screen->UIEnabled();
  }

  // Closes now (delay 0 or less) or after `delay` seconds by a task of the screen, which reopening cancels.
  void CloseMenu(ScreenType type, float delay);
  template <class T>
  void CloseMenu(float delay = 0) {
    CloseMenu(typeid(T), delay);
  }
  // Closes now by the screen's close rules.
  void CloseMenu(ScreenType type);
  // Closes a given screen; `destroy` forces destruction.
  void CloseMenu(ScreenHandlerUI5* screen, bool destroy);

  template <class T>
  void RemoveMenu() {
    if (ScreenHandlerUI5* screen = FindMenu(typeid(T))) CloseMenu(screen, true);
  }
  // Forgets the screen and destroys its object, without calling any screen hook.
  void RemoveMenu(ScreenHandlerUI5* screen);
  // Forgets every screen and leaves them alone.
  void Destroy() { dicScreens.clear(); }
  int GetScreenNum() const { return static_cast<int>(dicScreens.size()); }
  // The highest sort order of the shown screens' canvases but `except`'s; 0 when none shows.
  int HighestShownOrder(const ScreenHandlerUI5* except) const;

  // A readable name of a screen type, for log lines.
  static std::string TypeName(ScreenType type);

 protected:
  base::OrderedMap<ScreenType, engine::Ref<ScreenHandlerUI5>> dicScreens;
};

// The registry the game uses, reached through Instance(). Each screen names its template in its own file:
//
//   TORV_COMPONENT(ShopData);
//   TORV_SCREEN(ShopData, "ShopUI");                    // or "MonsterManagement/TrainerUI"
//
// A path is a template's place among the screen templates: an optional subfolder and the template's name.
class MenuManagerTorv : public MenuManagerBase {
 public:
  static MenuManagerTorv* Instance();

  // Records a screen type's template path; done once per type at start-up by TORV_SCREEN.
  static bool RegisterScreen(ScreenType type, std::string path);

  engine::SceneObject* GetRootTransform() override;
  std::optional<std::string> GetTemplateFromType(ScreenType type) override;
  // The path a screen type is registered with, or null.
  const std::string* TemplatePath(ScreenType type) const;

  // The back key, once a frame (the city scene's driver calls it): in the frame Escape goes down, the usable
  // screens are asked by priority, highest first, until one takes it. True when one did.
  bool Update();

 private:
  friend class DataManagerBase;
  MenuManagerTorv() = default;
  void FillTemplateTable();

  base::OrderedMap<ScreenType, std::string> m_TemplateTable;
  bool m_TableFilled = false;
  engine::Ref<engine::SceneObject> m_Transform;
};

#define TORV_SCREEN(T, path)                                                  \
  [[maybe_unused]] static const bool TORV_CONCAT(torv_screen_, __COUNTER__) = \
      ::MenuManagerTorv::RegisterScreen(typeid(T), path)

/*
 * Keeps one screen per type in dicScreens and takes it from creation to closing. CreateMenu reuses
 * the live screen or builds one from its template, then enables or disables it; the CloseMenu
 * overloads all end in the one taking a screen, which runs the close hook and then removes or
 * disables the screen. MenuManagerTorv supplies the template names, the UI root and the handling
 * of the back key. Its table is filled once, when Instance() is first called, so screen types must
 * be registered before that.
 */
#include "ui/MenuManager.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "app/sound/SovoSound.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/DebugUtils.h"

namespace {

// Registrations made at start-up, before the registry exists.
std::vector<std::pair<std::type_index, std::string>>& Registrations() {
  // A function-local static is built on first call, so registrations from static initialisers work
  // in whatever order the source files are initialised.
  static std::vector<std::pair<std::type_index, std::string>> registered;
  return registered;
}

// The screen task behind a delayed close; it dies with the screen, and reopening the screen stops it.
engine::Task CloseLater(MenuManagerBase* registry, std::type_index type, float delay) {
  co_await engine::Seconds(delay);
  // The screen is looked up again by type after the wait, so nothing happens if it has left the
  // registry meanwhile.
  registry->CloseMenu(type);
}

// The screen component of exactly that type on the template's top object.
ScreenHandlerUI5* ScreenOf(engine::SceneObject& object, std::type_index type) {
  for (auto* screen : object.GetComponents<ScreenHandlerUI5>()) {
    // The dynamic type must match exactly: a class derived from the wanted screen is passed over,
    // which keeps the registry key equal to the screen's real type.
    if (std::type_index(typeid(*screen)) == type) return screen;
  }
  return nullptr;
}

}  // namespace

// --- MenuManagerBase ---------------------------------------------------------------------------------------

std::string MenuManagerBase::TypeName(ScreenType type) {
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free as the deleter. If it fails,
  // the raw type name is returned.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? demangled.get() : type.name();
}

void MenuManagerBase::Reset() {
  for (auto& [type, screen] : dicScreens) {
    if (screen) engine::Destroy(screen->Object());
  }
  dicScreens.clear();
}

std::optional<std::string> MenuManagerBase::GetTemplateFromType(ScreenType type) {
  if (type == std::type_index(typeid(ScreenHandlerUI5))) return "ExampleUI";
  return std::nullopt;
}

ScreenHandlerUI5* MenuManagerBase::FindMenu(ScreenType type) const {
  auto found = dicScreens.find(type);
  return found == dicScreens.end() ? nullptr : found->second.Get();
}

int MenuManagerBase::HighestShownOrder(const ScreenHandlerUI5* except) const {
  // Starting at 0 means negative orders never show: -5 alone gives 0, while 3 and 7 give 7.
  int highest = 0;
  for (const auto& [type, screen] : dicScreens) {
    if (!screen || screen.Get() == except || !screen->Object().ActiveInHierarchy()) continue;
    const auto* canvas = screen->Object().GetComponent<engine::Canvas>();
    if (canvas && canvas->Enabled()) highest = std::max(highest, canvas->SortOrder());
  }
  return highest;
}

ScreenHandlerUI5* MenuManagerBase::CreateMenu(ScreenType type, bool enabled) {
  ScreenHandlerUI5* screen = nullptr;
  if (auto found = dicScreens.find(type); found != dicScreens.end()) {
    screen = found->second.Get();
    if (!screen || screen->IsDestroying()) {
      dicScreens.erase(found);  // gone with its scene: build it anew
      screen = nullptr;
    }
  }
  if (!screen) {
    std::optional<std::string> name = GetTemplateFromType(type);
    engine::SceneObject* made = nullptr;
    if (name && engine::Scene::HasCurrent()) {
      // A template that fails to load ends in a log line and a null result instead of an exception
      // reaching the caller.
      try {
        made = &engine::Scene::Current().Instantiate(*name, GetRootTransform());
      } catch (const std::exception& error) {
        DebugUtils::Error(fmt::format("Screen template {} cannot be loaded: {}", *name, error.what()));
      }
    }
    if (made) {
      screen = ScreenOf(*made, type);
      if (!screen) {
        DebugUtils::Error(fmt::format("Screen template {} carries no {}", *name, TypeName(type)));
        // The object just made is useless without its screen and must not stay behind in the
        // scene.
        engine::DestroyImmediate(*made);
      }
    }
    if (!screen) {
      DebugUtils::Error(fmt::format("Cannot instantiate the template of screen {}", TypeName(type)));
      return nullptr;
    }
    // The screen is registered and given its registry before DoScreenInit, so an init hook that
    // asks for this type finds this screen instead of building a second one.
    dicScreens.insert_or_assign(type, engine::Ref<ScreenHandlerUI5>(screen));
    screen->m_MenuManager = this;
    screen->DoScreenInit();
  }
  if (enabled) {
    screen->SetEnableDisable(true);
    if (screen->m_ShowScreenWhenCreated) screen->ShowScreen(false);
  } else {
    screen->SetEnableDisable(false);
  }
  // Ends a delayed close or disable left from earlier, which would otherwise shut the reopened
  // screen. Coming last, it also stops tasks the screen started during this call.
  screen->CancelPendingTasks();
  return screen;
}

void MenuManagerBase::CloseMenu(ScreenType type, float delay) {
  ScreenHandlerUI5* screen = FindMenu(type);
  if (!screen) return;
  if (delay > 0) {
    screen->StartTask(CloseLater(this, type, delay));
  } else {
    CloseMenu(type);
  }
}

void MenuManagerBase::CloseMenu(ScreenType type) {
  if (ScreenHandlerUI5* screen = FindMenu(type)) CloseMenu(screen, false);
}

void MenuManagerBase::CloseMenu(ScreenHandlerUI5* screen, bool destroy) {
  if (!screen) return;
  // Unless forced, destruction needs both the m_DestroyOnClose flag and a close action of Destroy;
  // otherwise the screen is only disabled and can be reused.
  const bool destroying = destroy || (screen->m_DestroyOnClose &&
                                      screen->GetCloseAction() == ScreenHandlerUIBase::CloseAction::Destroy);
  screen->DoScreenClose(destroying);
  if (destroying) {
    RemoveMenu(screen);
  } else {
    screen->SetEnableDisable(false);
  }
}

void MenuManagerBase::RemoveMenu(ScreenHandlerUI5* screen) {
  if (!screen) return;
  // The key is read from the live object, so the entry goes before the object is destroyed.
  dicScreens.erase(std::type_index(typeid(*screen)));
  engine::Destroy(screen->Object());
}

// --- MenuManagerTorv ---------------------------------------------------------------------------------------

MenuManagerTorv* MenuManagerTorv::Instance() {
  static MenuManagerTorv* s_Instance = [] {
    auto* made = DataManagerBase::Make<MenuManagerTorv>();
    made->FillTemplateTable();
    return made;
  }();
  return s_Instance;
}

bool MenuManagerTorv::RegisterScreen(ScreenType type, std::string path) {
  Registrations().emplace_back(type, std::move(path));
  // The result only gives TORV_SCREEN a value to initialise a static with, which is what makes the
  // call run at start-up.
  return true;
}

void MenuManagerTorv::FillTemplateTable() {
  if (m_TableFilled) return;
  m_TableFilled = true;
  for (const auto& [type, path] : Registrations()) {
    // The insert leaves an existing entry alone, so the first path registered for a type stays in
    // force.
    if (!m_TemplateTable.insert({type, path}).second) {
      DebugUtils::Error(fmt::format("Screen {} is registered twice", TypeName(type)));
    }
  }
}

const std::string* MenuManagerTorv::TemplatePath(ScreenType type) const {
  auto found = m_TemplateTable.find(type);
  return found == m_TemplateTable.end() ? nullptr : &found->second;
}

// Reduces the registered path to the bare template name: "MonsterManagement/TrainerUI" gives
// "TrainerUI". For "ShopUI" no slash is found, npos + 1 wraps to 0 and the whole string is kept. A
// name the current scene's library lacks yields none, which CreateMenu reports.
std::optional<std::string> MenuManagerTorv::GetTemplateFromType(ScreenType type) {
  const std::string* path = TemplatePath(type);
  if (!path) {
    DebugUtils::Error(fmt::format("No screen template is registered for {}", TypeName(type)));
    return std::nullopt;
  }
  // Templates are found by name; the subfolder only says where the file lives.
  std::string name = path->substr(path->find_last_of('/') + 1);
  if (!engine::Scene::HasCurrent()) return std::nullopt;
  engine::TemplateLibrary* library = engine::Scene::Current().Templates();
  if (!library || !library->Has(name)) return std::nullopt;
  return name;
}

engine::SceneObject* MenuManagerTorv::GetRootTransform() {
  // The root is shared by all screens until it is destroyed; the next request then creates another
  // in the current scene.
  if (m_Transform && !m_Transform->IsDestroying()) return m_Transform.Get();
  if (!engine::Scene::HasCurrent()) return nullptr;
  engine::SceneObject& root = engine::Scene::Current().Create("UIRoot");
  root.AddComponent<engine::RectTransform>();
  root.AddComponent<engine::Canvas>();
  m_Transform = &root;
  return &root;
}

bool MenuManagerTorv::Update() {
  // A press counts once: a key held over several frames would otherwise close a screen in each of them.
  if (!engine::Input::BackPressed()) return false;
  // The screens are copied out first because handling the key can close one and erase it from
  // dicScreens, which must not happen while that map is being walked.
  std::vector<engine::Ref<ScreenHandlerUI5>> usable;
  for (auto& [type, screen] : dicScreens) {
    if (screen && screen->UIEnabled()) usable.push_back(screen);
  }
  // The stable sort keeps registry order among equals: priorities 1, 5, 5 are asked as first 5,
  // second 5, then 1.
  std::stable_sort(usable.begin(), usable.end(),
                   [](const auto& a, const auto& b) { return a->m_UIPriority > b->m_UIPriority; });
  for (auto& screen : usable) {
    // A screen asked earlier may have closed this one.
    if (!screen || !screen->UIEnabled()) continue;
    if (screen->HandleDeviceBack()) {
      SovoSound& sound = SovoSound::Instance();
      if (sound.EffectsOn())
        sound.PlaySound(SoundDefine::general_button_deselect_002, sound.LoadCityAudioSource(),
                        SovoSound::SoundType::UI, 0);
      return true;
    }
  }
  return false;
}

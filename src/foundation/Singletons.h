#pragma once

#include <atomic>
#include <mutex>

#include "engine/scene/Component.h"

#include "foundation/GameResetManager.h"

// A scene component of which the game knows one live instance: the first of its type to wake registers
// itself; later ones stay alive but unregistered. Subclasses that override OnCreate or OnDestroy call these
// first.
template <class T>
class MonoSingleton : public engine::Component {
 public:
  static T* Instance() { return s_instance; }

  void OnCreate() override {
    if (s_instance == nullptr) {
      s_instance = static_cast<T*>(this);
      s_registered = this;
    }
  }

  // Only the registered instance gives up the registration: an unregistered duplicate going away must not
  // leave the live one unreachable.
  void OnDestroy() override { Unregister(); }

 protected:
  ~MonoSingleton() override { Unregister(); }

  static inline T* s_instance = nullptr;

 private:
  void Unregister() {
    if (s_registered == this) {
      s_instance = nullptr;
      s_registered = nullptr;
    }
  }

  // The registered instance as this base, to compare with while the subclass part is already gone.
  static inline const MonoSingleton* s_registered = nullptr;
};

// One instance of T, made on the first request and kept for the run.
template <class T>
class SingletonObject {
 public:
  static T* GetInstance() {
    if (T* made = m_Singleton.load(std::memory_order_acquire)) return made;
    std::lock_guard<std::mutex> hold(lockHelper);
    T* made = m_Singleton.load(std::memory_order_relaxed);
    if (made == nullptr) {
      made = new T();  // never freed: managers live as long as the process
      m_Singleton.store(made, std::memory_order_release);
    }
    return made;
  }
  static T* GetInst() { return GetInstance(); }

 private:
  // Atomic so that the look without the lock sees either nothing or the whole made instance.
  static inline std::atomic<T*> m_Singleton = nullptr;
  static inline std::mutex lockHelper;
};

// A lazily made manager of the client, reached through getInst.
template <class T>
class ManagerBase {
 public:
  virtual ~ManagerBase() = default;
  static T* getInst() { return SingletonObject<T>::GetInst(); }
  virtual void Clear() = 0;
};

// A manager of per-account state. Every data manager joins the reset list as it is made; the launcher empties
// them all through it when the account changes. Make builds one and runs its Reset once the whole object
// exists (a C++ base cannot reach the subclass's Reset during its own construction).
class DataManagerBase {
 public:
  virtual ~DataManagerBase();
  virtual void Reset() = 0;

  template <class T>
  static T* Make() {
    T* made = new T();
    made->Reset();
    return made;
  }

 protected:
  DataManagerBase() { GameResetManager::AddToClearList(this); }
  DataManagerBase(const DataManagerBase&) = delete;
  DataManagerBase& operator=(const DataManagerBase&) = delete;
};

#pragma once
// Single instances.
//  - SceneInstance<T>::Get(): a scene manager reached through a static Instance that searches the
//    loaded scenes on first use and again whenever the cached one has been destroyed.
//  - PersistentInstance<T>: process-wide components register in Awake; a second instance destroys
//    its object at once and reports itself as the duplicate.
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

template <class T>
class SceneInstance {
 public:
  static T* Get() {
    if (!cached()) cached() = FindObjectOfType<T>(true);
    return cached().get();
  }
  static void Set(T* instance) { cached() = instance; }

 private:
  static Ref<T>& cached() {
    static ContextValue<Ref<T>> ref;  // one per context: a world never finds another world's
    return ref.get();
  }
};

template <class T>
class PersistentInstance {
 public:
  static T* Get() { return instance().get(); }

  // Call from Awake. Returns false (and destroys self's object) when another instance is alive.
  static bool Register(T* self, bool keepAcrossScenes = true) {
    if (instance() && instance().get() != self) {
      DestroyImmediate(&self->gameObject());
      return false;
    }
    instance() = self;
    if (keepAcrossScenes) DontDestroyOnLoad(&self->gameObject());
    return true;
  }

 private:
  static Ref<T>& instance() {
    static ContextValue<Ref<T>> ref;
    return ref.get();
  }
};

}  // namespace engine

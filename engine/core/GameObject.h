#pragma once
// A named scene object: tag, layer, active flag, one Transform and its components.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Versioned.h"

namespace engine {

class Component;
class Transform;
class World;

class GameObject : public Object {
 public:
  // Creates an object in the active scene (or the scene being built), at the origin.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  // The same with a specialised transform (for example a UI rect transform).
  template <class TTransform>
  static GameObject* CreateWith(std::string name, Transform* parent = nullptr);

  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name);
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag);
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    VersionedFields::Bump();  // the physics mirrors layers
  }
  // Static objects are the scene's fixed geometry (what navigation bakes from).
  Versioned<bool> isStatic = false;

  Transform& transform() const { return *transform_; }
  World& world() const { return *world_; }
  int sceneHandle() const { return sceneHandle_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Changes whenever a component is added or removed, for caches of components by kind.
  std::uint32_t componentsVersion() const { return componentsVersion_; }

  // One opaque pointer for the UI system's entry of this object, so that walking a widget tree
  // needs no lookups; nothing else reads or writes it.
  void* uiSlot() const { return uiSlot_; }
  void SetUiSlot(void* slot) { uiSlot_ = slot; }

  // Searches of the loaded scenes (active objects only, as the usual engine does).
  static GameObject* Find(const std::string& name);
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

 private:
  friend class World;
  friend class Transform;
  GameObject(World& world, std::string name);
  void AttachTransform(std::unique_ptr<Transform> t);
  void AddComponentInternal(std::unique_ptr<Component> c);

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool pendingDestroy_ = false;
  bool destroyed_ = false;
  int sceneHandle_ = 0;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::uint32_t componentsVersion_ = 0;
  void* uiSlot_ = nullptr;
};

// Destroys an object (with its children) or a component at the end of the frame.
void Destroy(GameObject* obj);
void Destroy(Component* c);
// The same, at once: OnDisable/OnDestroy run and Refs read null immediately.
void DestroyImmediate(GameObject* obj);
void DestroyImmediate(Component* c);
// Keeps a root object (and its children) across scene loads.
void DontDestroyOnLoad(GameObject* obj);

template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

}  // namespace engine

#include "engine/core/GameObjectImpl.h"

#pragma once
// Placement mode: the player opens the selection panel, picks an item, and a preview follows the point
// the camera looks at until the player places it. Placing pays the price, creates the object from its
// template and appends its entry to the save record.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Material;
class Sprite;
}  // namespace engine

class DummyPlaceableBase;
class PlaceableBase;
class PlayerCamera;

class ObjectPlacement : public engine::Component {
 public:
  template <class T>
  struct Category {
    std::string categoryName;
    std::vector<T> objectsList;
  };

  // A catalogue item: the template and the values its selection button and the price test read. The
  // template puts the same values on the PlaceableBase it builds.
  struct PlaceableTemplate {
    engine::Prefab prefab;
    std::string name;
    int price = 0;
    int life = 0;
    std::shared_ptr<engine::Sprite> iconsSprite;
    // False when its template is missing: the slot stays (shown disabled) so that the items after it
    // keep the indices saved entries name them by.
    bool available = true;
  };

  // Parallel lists: the preview of item o of category c is item o of category c of the previews.
  // The catalogue's order is part of the save format (entries name their template by indices).
  std::vector<Category<engine::Ref<DummyPlaceableBase>>> dummyPlaceablesList;
  std::vector<Category<PlaceableTemplate>> placeablesList;
  int selectedCategoryIndex = 0;
  int selectedObjectIndex = 0;
  int raycastRange = 12;
  int detectableLayers = 0;
  engine::Vector3 hitPoint;
  engine::Vector3 hitNormal;
  std::shared_ptr<engine::Material> canPlaceMaterial;
  std::shared_ptr<engine::Material> canNotPlaceMaterial;
  bool canBePlaced = true;
  engine::Ref<DummyPlaceableBase> dummyObject;  // the placement preview on show
  engine::Ref<PlayerCamera> playerCameraScript;
  engine::Ref<engine::Camera> camera;

  static ObjectPlacement* Instance();

  void Start() override;
  void Update() override;

  void EnterObjectSelection();
  void ExitObjectSelection();
  void SelectObject(int categoryIndex, int objectIndex);
  void PlaceObject();
  void ExitObjectPlacement();

  void TryPlacingObject();
  bool RaycastCheck();
  void DisableAllDummyObjects();
  bool CanPlaceObject() const { return canBePlaced; }
  void SetCanBePlaced(bool value) { canBePlaced = value; }

  // The catalogue slot at the indices; nullptr when they name none.
  const PlaceableTemplate* CatalogueSlot(int categoryIndex, int objectIndex) const;
  // The item that can be built at the indices; nullptr when they name none or its template is missing.
  const PlaceableTemplate* FindTemplate(int categoryIndex, int objectIndex) const;

 private:
  void SetAiming(bool aiming);
  bool PreviewPlaceable() const;
};

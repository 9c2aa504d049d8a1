/*
 * Creates a menu scene's root canvas at sorting order 0, under the store (200) and the dialog
 * (500), and gives it its background before any other child.
 */
#include "content/menus/MenuWidgets.h"

#include "engine/ui/RectTransform.h"

namespace content::menus {

engine::Transform& MenuCanvas(const std::string& name) {
  engine::GameObject* canvas = engine::GameObject::CreateWith<engine::RectTransform>(name);
  screens::MakeCanvas(*canvas, 0);
  screens::AddImage(screens::Stretched("Background", canvas->transform()), engine::Color{0.08f, 0.09f, 0.15f, 1.0f});
  return canvas->transform();
}

}  // namespace content::menus

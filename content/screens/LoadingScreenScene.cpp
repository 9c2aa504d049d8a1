/*
 * Builds the loading scene: the shared sound and settings first, then a canvas holding both
 * progress indicators, and last the TBK_LoadingScreen controller, which is given both. LoadingType
 * names the bar as the one to use, but the icon is built and wired as well, so the choice rests on
 * that one field.
 */
#include "content/screens/LoadingScreenScene.h"

#include "content/screens/LoadingIconSpinner.h"
#include "content/screens/ScreenWidgets.h"
#include "content/screens/SoundAndSettings.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/TBK_LoadingScreen.h"

namespace content::screens {

using engine::Color;
using engine::GameObject;
using PelkoLabs::Tobok::Controllers::LoadingTypes;
using PelkoLabs::Tobok::Controllers::TBK_LoadingScreen;

void BuildLoadingScreen() {
  AddSoundAndSettings();

  GameObject* canvas = GameObject::CreateWith<engine::RectTransform>("LoadingCanvas");
  MakeCanvas(*canvas, 0);
  engine::Transform& c = canvas->transform();
  AddImage(Stretched("Background", c), Color{0.06f, 0.07f, 0.12f, 1.0f});
  Label("Title", c, "Loading...", kCentre, {0, 80}, {600, 60}, 40, Color::white());

  GameObject& bar = Rect("LoadingBar", c, {0.5f, 0.0f}, {0, 120}, {800, 28});
  AddImage(bar, Color{0.2f, 0.22f, 0.3f, 1.0f});
  GameObject& fillObject = Stretched("Fill", bar.transform());
  engine::Image& fill = AddImage(fillObject, Color{0.3f, 0.75f, 0.45f, 1.0f});
  fill.type = engine::Image::Type::Filled;
  fill.fillMethod = engine::Image::FillMethod::Horizontal;
  fill.fillOrigin = 0;
  // Starts empty, so the bar shows no progress before the controller first updates it.
  fill.SetFillAmount(0.0f);
  fill.raycastTarget = false;

  // The icon occupies nearly the same place as the bar: it spans 104 to 176 above the bottom edge,
  // the bar 106 to 134. They are laid out to be shown one at a time.
  GameObject& icon = Rect("LoadingIcon", c, {0.5f, 0.0f}, {0, 140}, {72, 72});
  engine::Image& iconImage = AddImage(icon, Color{0.3f, 0.75f, 0.45f, 1.0f});
  iconImage.type = engine::Image::Type::Filled;
  iconImage.fillMethod = engine::Image::FillMethod::Radial360;
  iconImage.SetFillAmount(0.75f);  // an open ring reads as a spinner
  icon.AddComponent<LoadingIconSpinner>();

  auto* screen = GameObject::Create("LoadingScreen")->AddComponent<TBK_LoadingScreen>();
  screen->DelayTime = kLoadingDelayTime;
  screen->LoadingType = LoadingTypes::Bar;
  // This is the track, the parent of the fill, so hiding it hides the fill with it.
  screen->LoadingBar = &bar;
  screen->LoadingBarFill = &fill;
  screen->LoadingIcon = &icon;
}

}  // namespace content::screens

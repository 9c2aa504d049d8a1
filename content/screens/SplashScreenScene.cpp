/*
 * Builds the start-up scene in code. The shared services come first, then the canvas with the
 * logo, then separate objects that each carry one controller. The splash controller is given the
 * logo image and the scene that follows, so the canvas has to be built before it.
 */
#include "content/screens/SplashScreenScene.h"

#include "content/kit/IntervalAdObject.h"
#include "content/screens/ScreenWidgets.h"
#include "content/screens/SoundAndSettings.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/TBK_Initializer.h"
#include "screens/TBK_NotificationManager.h"
#include "screens/TBK_SplashScreen.h"

namespace content::screens {

using engine::Color;
using engine::GameObject;
using namespace PelkoLabs::Tobok::Controllers;

void BuildSplashScreen() {
  AddSoundAndSettings();
  content::EnsureIntervalAd();

  GameObject* canvas = GameObject::CreateWith<engine::RectTransform>("SplashCanvas");
  MakeCanvas(*canvas, 0);
  engine::Transform& c = canvas->transform();
  AddImage(Stretched("Background", c), Color{0.05f, 0.05f, 0.08f, 1.0f});
  GameObject& logo = Rect("BrandLogo", c, kCentre, {0, 0}, {512, 256});
  engine::Image& logoImage = AddImage(logo, Color::white());
  // The logo is only looked at, so it is left out of pointer hit tests.
  logoImage.raycastTarget = false;
  // Which build this is, for players' reports.
  Label("VersionText", c, "Version " + engine::Application::version(), {0.5f, 0.0f}, {0, 40}, {400, 32}, 20,
        Color{0.6f, 0.6f, 0.65f, 1.0f});

  auto* splash = GameObject::Create("SplashScreen")->AddComponent<TBK_SplashScreen>();
  splash->NextScene = PelkoLabs::Tobok::Generic::Scenes::MainMenu;
  splash->WaitTime = 3.0f;
  // Points at the image component on the canvas above, not at a second logo.
  splash->BrandLogo = &logoImage;

  GameObject::Create("TBK_Initializer")->AddComponent<TBK_Initializer>();

  auto* reminders = GameObject::Create("NotificationManager")->AddComponent<TBK_NotificationManager>();
  reminders->TimeValue = 24.0;
  reminders->Messages = {
      "Your club misses you! Come back and collect today's rent.",
      "The customers are queueing at the door. Open your club!",
      "Worn machines don't repair themselves. Check on your club.",
  };
  // Comes after TimeValue and Messages are assigned, so that the call finds both in place.
  reminders->UpdateTitleValue();
}

}  // namespace content::screens

#pragma once
// The screen between a menu and gameplay: loads GameManager's NextSceneToLoad in the background
// with activation held, shows an eased progress bar (or a loading icon), and releases the load
// behind a fade once the bar is full, the load is waiting and DelayTime has passed.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace engine {
class AsyncOperation;
class GameObject;
class Image;
}  // namespace engine

namespace PelkoLabs::Tobok::Controllers {

enum class LoadingTypes { Bar = 0, Icon = 1 };

class TBK_LoadingScreen : public engine::Component {
 public:
  // The bar starts its final ease here and the release waits for it to pass kReleaseFill.
  static constexpr float kEaseFromFill = 0.8f;
  static constexpr float kReleaseFill = 0.98f;
  // A load held back by allowSceneActivation stops at this progress.
  static constexpr float kHeldLoadProgress = 0.9f;

  float DelayTime = 3.0f;
  LoadingTypes LoadingType = LoadingTypes::Bar;
  engine::Ref<engine::GameObject> LoadingBar;
  engine::Ref<engine::Image> LoadingBarFill;
  engine::Ref<engine::GameObject> LoadingIcon;
  std::shared_ptr<engine::AsyncOperation> Async;
  bool LevelLoadComplete = false;
  float progress = -1.0f;

  void Start() override;
  void Update() override;

  void InitializeController();
  void InitializeAds();
  engine::Task StartLevelLoad();
  engine::Task ActivateLevel();

 private:
  // The bar's fill; kept here when no fill image is assigned, so that the release rule still holds.
  float Fill() const;
  float SetFill(float amount);
  float unassignedFill_ = 0.0f;
};

}  // namespace PelkoLabs::Tobok::Controllers

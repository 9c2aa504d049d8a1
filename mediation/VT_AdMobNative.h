#pragma once
// Fills a scene object with the AdMob adapter's loaded native ad: its icon and AdChoices mark on two
// renderers, its headline, call to action and advertiser texts, each part handed back to the ad as
// its view. The object stays hidden while no native ad is held or ads are off; destroying the scene
// asks for the next native ad.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/ads/AdMobService.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Text;
}  // namespace engine

namespace PelkoLabs::Vantor {

class VT_AdMobNative : public engine::Component {
 public:
  engine::Ref<engine::GameObject> AdObject;
  engine::Ref<engine::MeshRenderer> AdIcon;
  engine::Ref<engine::MeshRenderer> AdChoices;
  engine::Ref<engine::Text> AdHeadline;
  engine::Ref<engine::Text> AdCalltoAction;
  engine::Ref<engine::Text> AdAdvertiser;
  std::shared_ptr<services::NativeAd> nativeAd;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace PelkoLabs::Vantor

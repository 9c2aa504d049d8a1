/*
 * Plays a promoted video in its view and keeps the chain of videos going. The manager calls one of
 * the two create methods, which note whether a position was given and let BuildAd start the clip,
 * set the texts and link and report the display. When the player reaches the end, the handler asks
 * the manager for the next show in the same way, and that show fills this view again.
 */
#include "crosspromo/PelkoAdsVideo.h"

#include "crosspromo/CreativeVideo.h"
#include "crosspromo/PelkoAds.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"

namespace PelkoLabs::PelkoAds {

// OnEnable subscribes through this reference, so it has to be set by then.
void PelkoAdsVideo::Awake() { player = gameObject().GetComponent<engine::VideoPlayer>(); }

void PelkoAdsVideo::OnEnable() {
  if (player) player->loopPointReached.Add(this, &PelkoAdsVideo::OnVideoComplete);
}

void PelkoAdsVideo::OnDisable() {
  if (player) player->loopPointReached.Remove(this, &PelkoAdsVideo::OnVideoComplete);
}

void PelkoAdsVideo::CreateAd(const std::string& videoUrl, const std::string& name, const std::string& appurl,
                             PelkoAds* pelkoAds) {
  _pelkoAds = pelkoAds;
  withPosition = false;
  BuildAd(videoUrl, name, appurl);
}

void PelkoAdsVideo::CreateAdWithPosition(float PosX, float PosY, const std::string& videoUrl, const std::string& name,
                                         const std::string& appurl, PelkoAds* pelkoAds) {
  _pelkoAds = pelkoAds;
  withPosition = true;
  BuildAd(videoUrl, name, appurl);
  // Kept for OnVideoComplete, which passes it back to the manager: a view placed at (200, 300)
  // gets its next video at (200, 300) too.
  Pos = {PosX, PosY};
  VideoObject = gameObject().GetComponent<engine::RectTransform>();
  transform().SetPositionAndRotation({PosX, PosY, 0.0f}, engine::Quaternion::identity());
}

void PelkoAdsVideo::BuildAd(const std::string& videoUrl, const std::string& name, const std::string& appurl) {
  if (player) {
    SetCreativeVideo(*player, videoUrl);
    player->Play();  // no loader: the previous video's last frame shows until the next one's first
  }
  SetText(AppName, name);
  // Stores the name that ReportDisplayed sends, so it must come first. As BuildAd runs for each
  // video, displays are counted per video, not per view.
  BindStoreLink(gameObject().GetComponentInChildren<engine::Button>(true), name, appurl);
  ReportDisplayed();
}

void PelkoAdsVideo::OnVideoComplete(engine::VideoPlayer*) {
  // Without a manager the chain ends here.
  if (!_pelkoAds) return;
  if (withPosition)
    _pelkoAds->ShowVideoWithPosition(Pos.x, Pos.y);
  else
    _pelkoAds->ShowVideoAd();
}

}  // namespace PelkoLabs::PelkoAds

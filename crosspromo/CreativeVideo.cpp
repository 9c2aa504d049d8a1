/*
 * Prepares a player for one cached creative and later releases its render target.
 */
#include "crosspromo/CreativeVideo.h"

#include "crosspromo/PelkoAdsTransport.h"
#include "engine/storage/Storage.h"

namespace PelkoLabs::PelkoAds {

void SetCreativeVideo(engine::VideoPlayer& player, const std::string& videoURL) {
  player.url = videoURL;
  player.allowedFolder = engine::Storage::PersistentDataPath();
  player.maxFileBytes = kMaxVideoBytes;
}

void ReleaseTargetTexture(engine::VideoPlayer* player) {
  // A null player, or one without a target, is left alone.
  if (player && player->targetTexture) player->targetTexture->Release();
}

}  // namespace PelkoLabs::PelkoAds

#pragma once
// How the video views point their player at a cached creative: only inside the data folder, and no
// larger than a video download may be.
#include <string>

#include "engine/video/VideoPlayer.h"

namespace PelkoLabs::PelkoAds {

void SetCreativeVideo(engine::VideoPlayer& player, const std::string& videoURL);
// Gives back the picture memory of the player's target (the view is going away).
void ReleaseTargetTexture(engine::VideoPlayer* player);

}  // namespace PelkoLabs::PelkoAds

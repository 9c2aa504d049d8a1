#pragma once
// The pictures a simulated native ad brings: the advertised app's icon and the AdChoices mark,
// drawn at run time so the simulation needs no files.
#include <memory>

namespace engine {
class Texture;
}

namespace services {

// 64 x 64: a rounded orange tile with a dark play mark.
std::shared_ptr<engine::Texture> SimulatedNativeIcon();
// 24 x 24: the AdChoices mark, a light-blue triangle with a white "i", on a transparent ground.
std::shared_ptr<engine::Texture> SimulatedAdChoicesLogo();

}  // namespace services

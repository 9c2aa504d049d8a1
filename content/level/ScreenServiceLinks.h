#pragma once
// Connects the kit's sound and settings seams to the screens' sound controller and settings panel.
namespace content::level {

void LinkScreenServices();

}  // namespace content::level

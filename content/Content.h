#pragma once
// Registers the authored game with the engine: scenes by name, templates by resource path.
namespace content {

void RegisterAll();

}  // namespace content

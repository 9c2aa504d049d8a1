#pragma once
namespace content {

// Registers the "GamePlay" scene (the club) and the club's templates.
void RegisterGamePlay();

}  // namespace content

#pragma once
namespace content {

// The two full-screen faders of the fade system, by orientation.
void RegisterFaders();

}  // namespace content

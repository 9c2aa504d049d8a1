#pragma once
// A fresh engine world on a virtual clock for each test: world.Step() runs one 1/60 s frame,
// world.RunFor(seconds) many. The world holds a fresh context, so the process-wide state (save
// record, game manager, settings, shared values) starts new in every test; a test without a world
// takes ContextTest for the same.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace gc_test {

class WorldTest : public ::testing::Test {
 protected:
  engine::World world;
};

class ContextTest : public ::testing::Test {
 protected:
  engine::Context context;
};

}  // namespace gc_test

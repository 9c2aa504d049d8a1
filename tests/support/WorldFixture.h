#pragma once
// A fresh engine world on a virtual clock for each test: world.Step() runs one 1/60 s frame,
// world.RunFor(seconds) many.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace gc_test {

class WorldTest : public ::testing::Test {
 protected:
  engine::World world;
};

}  // namespace gc_test

#pragma once
// A fresh world, data folder, save record and game manager for each club test.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Debug.h"
#include "kit/GameManager.h"
#include "kit/SaveData.h"
#include "kit/TBK_SaveSystem.h"
#include "kit/shared/SharedUtils.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/WorldFixture.h"

namespace gc_test {

class ClubTestWorld : public WorldTest {
 protected:
  ClubTestWorld() {
    PelkoLabs::Shared::SharedUtils::ResetToDefaults();
    PelkoLabs::Tobok::Controllers::GameManager::ResetInstance();
    PelkoLabs::Tobok::Generic::SaveData::Instance = std::make_shared<PelkoLabs::Tobok::Generic::SaveData>();
  }
  // The manager outlives the world here (a scene's objects still talk to it while they are destroyed);
  // the next test starts a new one.
  ~ClubTestWorld() override { PelkoLabs::Tobok::Generic::SaveData::Instance.reset(); }

  static PelkoLabs::Tobok::Generic::SaveData& Save() { return *PelkoLabs::Tobok::Generic::SaveData::Instance; }

  gc_test_support::TempDataDir dataDir;
  engine::LogCapture log;
};

}  // namespace gc_test

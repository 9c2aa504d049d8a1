#pragma once
// A fresh world (with its fresh context), data folder and save record for each club test.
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
    PelkoLabs::Tobok::Generic::SaveData::Instance = std::make_shared<PelkoLabs::Tobok::Generic::SaveData>();
  }

  // A new run of the game in the same world: the session and the record in memory are dropped, so
  // the next use reads the record back from the save file.
  static void NewSession() {
    engine::Context::Current().Set<PelkoLabs::Tobok::Controllers::GameManager>(nullptr);
    PelkoLabs::Tobok::Generic::SaveData::Instance.reset();
  }

  static PelkoLabs::Tobok::Generic::SaveData& Save() { return *PelkoLabs::Tobok::Generic::SaveData::Instance; }

  gc_test_support::TempDataDir dataDir;
  engine::LogCapture log;
};

}  // namespace gc_test

#pragma once
// Every engine test starts from a fresh engine: no objects, routines, event subscribers, scenes
// or time from an earlier test.
#include <gtest/gtest.h>

#include "platform/core/Core.h"

namespace testsupport {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Engine::Get().ResetForTests(); }
  void TearDown() override { engine::Engine::Get().ResetForTests(); }
  engine::Engine& engine() { return engine::Engine::Get(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Get().Step();
  }
};

}  // namespace testsupport

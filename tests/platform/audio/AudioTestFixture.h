#pragma once
// Audio tests start from a fresh engine and a fresh null mixer, and can look into the mixer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/audio/NullMixer.h"
#include "support/EngineFixture.h"

namespace testsupport {

class AudioTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Audio::Reset();
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::Audio::Reset();
  }
  static engine::NullMixer& mixer() {
    auto* m = dynamic_cast<engine::NullMixer*>(&engine::Audio::mixer());
    if (!m) throw std::logic_error("the test expects the null mixer");
    return *m;
  }
  static engine::ClipPtr Clip(float seconds, std::string name = "test") {
    return std::make_shared<const engine::AudioClip>(std::move(name), seconds);
  }
};

}  // namespace testsupport

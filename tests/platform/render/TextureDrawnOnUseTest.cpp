// A texture whose pixels are drawn on first read: its size is known before, it is drawn once
// however many threads read it at the same moment, and pixels set before any read are kept.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/render/Texture.h"

namespace {

using engine::Bitmap;
using engine::Texture;

TEST(TextureDrawnOnUseTest, IsSizedAtOnceDrawnOnceAndNeverOverwritesPixelsSetFirst) {
  std::atomic<int> draws{0};
  auto draw = [&draws] {
    ++draws;
    return Bitmap(8, 4, {10, 20, 30, 255});
  };
  auto lazy = Texture::CreateDrawnOnUse("lazy", 8, 4, draw);
  EXPECT_EQ(lazy->width(), 8);
  EXPECT_EQ(lazy->height(), 4);
  EXPECT_EQ(draws, 0) << "drawn before anything read it";

  std::vector<std::thread> readers;
  std::atomic<int> right{0};
  for (int i = 0; i < 4; ++i)
    readers.emplace_back([&] { right += lazy->pixels().At(7, 3).g == 20; });
  for (std::thread& t : readers) t.join();
  EXPECT_EQ(draws, 1);
  EXPECT_EQ(right, 4);

  auto replaced = Texture::CreateDrawnOnUse("replaced", 8, 4, draw);
  replaced->SetPixels(Bitmap(2, 2, {1, 2, 3, 255}));
  EXPECT_EQ(replaced->pixels().At(1, 1).g, 2);
  EXPECT_EQ(replaced->width(), 2);
  EXPECT_EQ(draws, 1) << "a draw still pending replaced the pixels set";
}

}  // namespace

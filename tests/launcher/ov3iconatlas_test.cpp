// The icon cache's atlas: equal pictures once, pictures of a size sharing
// blocks, and places and blocks given back with the last owner.
#include "launcher/ov3iconatlas.h"

#include <gtest/gtest.h>

#include "kem3/graphics/icon_pixels.h"
#include "launcher/ov3iconcache.h"

// A picture whose pixels tell Seed apart: Seed in blue and green, x + y in red.
static std::unique_ptr<TBitmap> Picture(int Size, int Seed) {
  auto picture = NewPicture(Size);
  for (int y = 0; y < Size; ++y)
    for (int x = 0; x < Size; ++x)
      static_cast<std::uint32_t*>(picture->ScanLine(y))[x] = 0xFF000000u | (x + y) << 16 | (Seed & 0xFFFF);
  return picture;
}

TEST(IconAtlasTest, EqualPicturesOnceInSharedBlocksGivenBackWithTheirLastOwner) {
  TIconAtlas atlas;
  const int perBlock = static_cast<int>(TIconAtlas::kBlockBytes / (32 * 32 * 4));
  std::vector<std::shared_ptr<TBitmap>> held;
  for (int i = 0; i <= perBlock; ++i) held.push_back(atlas.Intern(*Picture(32, i)));
  EXPECT_EQ(atlas.Pictures(), static_cast<std::size_t>(perBlock + 1));
  EXPECT_EQ(atlas.Blocks(), 2u);
  // Equal pixels give the picture held; another size takes a block of its own.
  EXPECT_EQ(atlas.Intern(*Picture(32, 5)), held[5]);
  std::shared_ptr<TBitmap> small = atlas.Intern(*Picture(16, 5));
  EXPECT_NE(small, held[5]);
  EXPECT_EQ(atlas.Blocks(), 3u);
  // Each picture shows its own pixels, bottom row and top row alike.
  for (int i : {0, 5, perBlock - 1, perBlock})
    for (int y : {0, 31})
      EXPECT_EQ(Argb(*held[static_cast<std::size_t>(i)], 3, y),
                0xFF000000u | (3u + y) << 16 | (i >> 8 & 255) << 8 | (i & 255))
          << i;
  EXPECT_EQ(Argb(*small, 15, 15), 0xFF1E0005u);

  // A place is free again with the picture's last owner; an empty block goes.
  small.reset();
  held.pop_back();
  EXPECT_EQ(atlas.Blocks(), 1u);
  held[3].reset();
  held[3] = atlas.Intern(*Picture(32, 9999));
  EXPECT_EQ(atlas.Blocks(), 1u);
  EXPECT_EQ(Argb(*held[3], 0, 0), 0xFF00270Fu);
  EXPECT_EQ(Argb(*held[4], 0, 0), 0xFF000004u);
  held.clear();
  EXPECT_EQ(atlas.Blocks(), 0u);
}

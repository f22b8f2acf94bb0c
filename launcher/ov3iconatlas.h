// The icon cache's pictures in memory: each distinct picture once, in large
// blocks of plain pixel memory shared by many pictures of one size. A bar of
// thousands of icons then holds a few dozen blocks instead of a system object
// and a heap block for every icon, and icons that show the same picture share it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/bitmap.h"

class TIconAtlas {
 public:
  TIconAtlas() = default;
  // Every picture handed out must be gone by then.
  ~TIconAtlas();
  TIconAtlas(const TIconAtlas&) = delete;
  TIconAtlas& operator=(const TIconAtlas&) = delete;

  // A picture with Source's pixels (pf32bit, straight alpha): the one already
  // held when a live picture has exactly those pixels, else a copy in a free
  // place of a block. The picture's pixels must not change afterwards (others
  // may share them); its place is free again once its last owner lets go.
  // Source must be pf32bit and not empty.
  std::shared_ptr<TBitmap> Intern(const TBitmap& Source);

  // Distinct pictures held, and the blocks they lie in.
  std::size_t Pictures() const { return FPictures.size(); }
  std::size_t Blocks() const { return FBlocks.size(); }

  // A block holds this many bytes of pixels, or one picture when that is larger.
  static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

 private:
  struct TBlock {
    int Width = 0, Height = 0;  // of each picture in it
    int Slots = 0;
    int Used = 0;
    std::vector<int> Free;  // slots not in use, taken from the back
    std::unique_ptr<std::uint8_t[]> Bits;
  };
  struct TPicture {
    TBlock* Block;
    int Slot;
    std::uint64_t Hash;
  };
  // The pixels of one slot.
  static std::uint8_t* SlotBits(const TBlock& Block, int Slot);
  static std::size_t PictureBytes(int Width, int Height);
  TBlock& BlockWithRoom(int Width, int Height);
  void Release(TBitmap* Picture);

  std::vector<std::unique_ptr<TBlock>> FBlocks;
  // Every live picture, and its place.
  std::unordered_map<const TBitmap*, TPicture> FPictures;
  // The live pictures by a hash of their size and pixels.
  struct THeld {
    TBitmap* Picture;
    std::weak_ptr<TBitmap> Owners;
  };
  std::unordered_multimap<std::uint64_t, THeld> FByPixels;
};

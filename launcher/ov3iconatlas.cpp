// Pictures of the icon cache, held once each in shared blocks of pixel memory.
#include "launcher/ov3iconatlas.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>

namespace {

// The pixels of a pf32bit picture: its rows lie one after the other, the bottom one first.
std::string_view PixelBytes(const TBitmap& Picture) {
  const auto* bottom = static_cast<const char*>(Picture.ScanLine(Picture.Height() - 1));
  return {bottom, static_cast<std::size_t>(Picture.ScanLineSize()) * static_cast<std::size_t>(Picture.Height())};
}

}  // namespace

TIconAtlas::~TIconAtlas() = default;

std::size_t TIconAtlas::PictureBytes(int Width, int Height) {
  return static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height) * 4;
}

std::uint8_t* TIconAtlas::SlotBits(const TBlock& Block, int Slot) {
  return Block.Bits.get() + static_cast<std::size_t>(Slot) * PictureBytes(Block.Width, Block.Height);
}

TIconAtlas::TBlock& TIconAtlas::BlockWithRoom(int Width, int Height) {
  for (const auto& block : FBlocks)
    if (block->Width == Width && block->Height == Height && !block->Free.empty()) return *block;
  auto block = std::make_unique<TBlock>();
  block->Width = Width;
  block->Height = Height;
  block->Slots = static_cast<int>(std::max<std::size_t>(1, kBlockBytes / PictureBytes(Width, Height)));
  // Not cleared: a place gets its pixels when a picture takes it, and pages
  // no picture has touched yet cost no memory.
  try {
    block->Bits = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(block->Slots) *
                                                                 PictureBytes(Width, Height));
  } catch (const std::bad_alloc&) {
    throw EOutOfResources("Out of system resources");
  }
  block->Free.resize(static_cast<std::size_t>(block->Slots));
  // Taken from the back: the block fills from its start.
  for (int i = 0; i < block->Slots; ++i) block->Free[static_cast<std::size_t>(i)] = block->Slots - 1 - i;
  FBlocks.push_back(std::move(block));
  return *FBlocks.back();
}

std::shared_ptr<TBitmap> TIconAtlas::Intern(const TBitmap& Source) {
  if (Source.Empty() || Source.PixelFormat() != pf32bit)
    throw EInvalidGraphicOperation("Icon pictures are 32-bit pictures");
  const int width = Source.Width(), height = Source.Height();
  const std::string_view pixels = PixelBytes(Source);
  const std::uint64_t hash = std::hash<std::string_view>{}(pixels) ^
                             (static_cast<std::uint64_t>(width) << 32 | static_cast<std::uint32_t>(height));
  for (auto [it, end] = FByPixels.equal_range(hash); it != end; ++it) {
    const TBitmap& held = *it->second.Picture;
    if (held.Width() == width && held.Height() == height && held.AlphaFormat() == Source.AlphaFormat() &&
        PixelBytes(held) == pixels)
      if (std::shared_ptr<TBitmap> shared = it->second.Owners.lock()) return shared;
  }
  TBlock& block = BlockWithRoom(width, height);
  const int slot = block.Free.back();
  std::uint8_t* bits = SlotBits(block, slot);
  std::memcpy(bits, pixels.data(), pixels.size());
  auto picture = std::make_unique<TBitmap>();
  picture->UsePixels(width, height, bits);
  picture->SetAlphaFormat(Source.AlphaFormat());
  // Room in the maps first, so nothing below throws once the place is taken.
  FPictures.reserve(FPictures.size() + 1);
  FByPixels.reserve(FByPixels.size() + 1);
  TBitmap* raw = picture.release();
  std::shared_ptr<TBitmap> shared(raw, [this](TBitmap* Picture) { Release(Picture); });
  block.Free.pop_back();
  ++block.Used;
  FPictures.emplace(raw, TPicture{&block, slot, hash});
  FByPixels.emplace(hash, THeld{raw, shared});
  return shared;
}

void TIconAtlas::Release(TBitmap* Picture) {
  std::unique_ptr<TBitmap> owned(Picture);
  const auto found = FPictures.find(Picture);
  if (found == FPictures.end()) return;
  const TPicture place = found->second;
  FPictures.erase(found);
  for (auto [it, end] = FByPixels.equal_range(place.Hash); it != end; ++it)
    if (it->second.Picture == Picture) {
      FByPixels.erase(it);
      break;
    }
  TBlock& block = *place.Block;
  block.Free.push_back(place.Slot);
  if (--block.Used > 0) return;
  // An empty block goes back to the system.
  std::erase_if(FBlocks, [&](const std::unique_ptr<TBlock>& b) { return b.get() == &block; });
}

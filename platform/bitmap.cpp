// The OS-free part of TBitmap: picture size and format, the bottom-up row
// layout, conversion between pixel formats and single-pixel access. The BMP
// file format lives in bitmap_bmp.cpp; the memory comes from the platform part.
#include "platform/bitmap.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "platform/bitmap_pixels.h"

// Works out row sizes, allocates pixel memory and reshapes, converts and copies the bitmap's
// picture, with the BMP file code kept in its own file. Pixels sit in a TBitmapStorage; every
// picture change goes through ReplaceImage, which makes the canvas let go of the old memory before
// swapping in the new storage. Readers and writers call Flush before touching Bits, so pending
// system drawing is finished first. RowAddress turns a top-based row into the bottom-up memory
// layout, and each new buffer comes from NewStorage, chosen by MemoryOnly. A format outside the
// switch falls through to 32.
int BitsPerPixel(TPixelFormat Format) {
  switch (Format) {
    case pf1bit:
      return 1;
    case pf4bit:
      return 4;
    case pf8bit:
      return 8;
    case pf15bit:
    case pf16bit:
      return 16;
    case pf24bit:
      return 24;
    case pfDevice:
    case pf32bit:
      return 32;
  }
  return 32;
}

std::int64_t BytesPerScanLine(std::int64_t Width, int BitsPerPixel) {
  if (Width <= 0 || BitsPerPixel <= 0) return 0;
  // Rounds the bit count up to whole 32-bit words: width 3 at 24 bits gives (72+31)/32*4 = 12
  // bytes, and width 10 at 1 bit gives (10+31)/32*4 = 4.
  return (Width * BitsPerPixel + 31) / 32 * 4;
}

namespace {

// Plain memory: a zero-filled buffer of the DIB layout.
class TMemoryBitmapStorage : public TBitmapStorage {
 public:
  // The trailing () value-initialises the array, so every byte starts at zero.
  explicit TMemoryBitmapStorage(std::size_t Size) : FBits(new std::uint8_t[Size]()) {}
  std::uint8_t* Bits() override { return FBits.get(); }

 private:
  std::unique_ptr<std::uint8_t[]> FBits;
};

// Pixels that lie in memory someone else owns.
class TBorrowedBitmapStorage : public TBitmapStorage {
 public:
  explicit TBorrowedBitmapStorage(std::uint8_t* Bits) : FBits(Bits) {}
  std::uint8_t* Bits() override { return FBits; }

 private:
  std::uint8_t* FBits;
};

}  // namespace

std::unique_ptr<TBitmapStorage> NewMemoryBitmapStorage(int Width, int Height, TPixelFormat Format) {
  // Sizes are checked before the byte count is formed, so the product below is only computed for
  // accepted sizes; bad_alloc becomes the library's EOutOfResources.
  CheckImageSize(Width, Height, BitsPerPixel(Format));
  auto size =
      static_cast<std::size_t>(BytesPerScanLine(Width, BitsPerPixel(Format))) * static_cast<std::size_t>(Height);
  try {
    return std::make_unique<TMemoryBitmapStorage>(size);
  } catch (const std::bad_alloc&) {
    throw EOutOfResources("Out of system resources");
  }
}

TBitmap::TBitmap() = default;
TBitmap::~TBitmap() = default;

void TBitmap::ReplaceImage(int NewWidth, int NewHeight, TPixelFormat Format, std::vector<TRGBQuad> Table,
                           std::unique_ptr<TBitmapStorage> Storage) {
  // The canvas releases the old memory before FStorage is overwritten, which frees the old
  // storage; with no storage the size is forced to 0 so Empty() and a null FStorage always agree,
  // which the pixel accessors rely on.
  ReleaseCanvasContext();
  FStorage = std::move(Storage);
  FWidth = FStorage ? NewWidth : 0;
  FHeight = FStorage ? NewHeight : 0;
  FPixelFormat = Format;
  FColorTable = std::move(Table);
}

std::unique_ptr<TBitmapStorage> TBitmap::NewStorage(int Width, int Height, TPixelFormat Format,
                                                    const std::vector<TRGBQuad>& Table) const {
  return FMemoryOnly ? NewMemoryBitmapStorage(Width, Height, Format) : NewBitmapStorage(Width, Height, Format, Table);
}

// Invalid input leaves an empty pf32bit bitmap instead of throwing; valid pixels are wrapped
// without a copy, so the caller's buffer must outlive this use.
void TBitmap::UsePixels(int Width, int Height, std::uint8_t* Bits) {
  if (Width <= 0 || Height <= 0 || !Bits) {
    ReplaceImage(0, 0, pf32bit, {}, nullptr);
    return;
  }
  CheckImageSize(Width, Height, 32);
  ReplaceImage(Width, Height, pf32bit, {}, std::make_unique<TBorrowedBitmapStorage>(Bits));
}

std::uint8_t* TBitmap::RowAddress(int Row) const {
  // Row 0 is the top but lies last in memory: with height 4, row 0 starts at 3 * stride and row 3
  // at offset 0.
  return FStorage->Bits() + static_cast<std::size_t>(FHeight - 1 - Row) * static_cast<std::size_t>(ScanLineSize());
}

void TBitmap::CheckRow(int Row) const {
  // Also refuses any row when there is no storage, so ScanLine never dereferences a null FStorage.
  if (Row < 0 || Row >= FHeight || !FStorage) throw EInvalidGraphicOperation("Scan line index out of range");
}

int TBitmap::ScanLineSize() const { return static_cast<int>(BytesPerScanLine(FWidth, BitsPerPixel(FPixelFormat))); }

void* TBitmap::ScanLine(int Row) {
  CheckRow(Row);
  FStorage->Flush();
  return RowAddress(Row);
}

const void* TBitmap::ScanLine(int Row) const {
  CheckRow(Row);
  FStorage->Flush();
  return RowAddress(Row);
}

void TBitmap::SetSize(int NewWidth, int NewHeight) {
  NewWidth = std::max(NewWidth, 0);
  NewHeight = std::max(NewHeight, 0);
  // Equal sizes return early, keeping the current pixels and storage.
  if (NewWidth == FWidth && NewHeight == FHeight) return;
  if (NewWidth == 0 || NewHeight == 0) {
    // Format and colour table survive a resize to nothing, so a later SetSize uses them again.
    ReplaceImage(0, 0, FPixelFormat, FColorTable, nullptr);
    return;
  }
  int bits = BitsPerPixel(FPixelFormat);
  CheckImageSize(NewWidth, NewHeight, bits);
  std::vector<TRGBQuad> table = FColorTable;
  // A palette bitmap with no table gets the standard one, so the new storage always has entries to
  // show.
  if (IsPaletteFormat(FPixelFormat) && table.empty()) table = StandardColorTable(FPixelFormat);
  auto storage = NewStorage(NewWidth, NewHeight, FPixelFormat, table);
  if (FStorage) {
    FStorage->Flush();
    std::size_t newStride = static_cast<std::size_t>(BytesPerScanLine(NewWidth, bits));
    // Bytes of the kept width, rounded up to whole bytes: 5 pixels at 4 bits give (20+7)/8 = 3.
    std::size_t bytes =
        static_cast<std::size_t>((static_cast<std::int64_t>(std::min(FWidth, NewWidth)) * bits + 7) / 8);
    // Old top row y goes to new memory row NewHeight-1-y, so the top-left part is kept; rows and
    // bytes beyond it stay zero from the new storage.
    for (int y = 0, rows = std::min(FHeight, NewHeight); y < rows; ++y)
      std::memcpy(storage->Bits() + static_cast<std::size_t>(NewHeight - 1 - y) * newStride, RowAddress(y), bytes);
  }
  ReplaceImage(NewWidth, NewHeight, FPixelFormat, std::move(table), std::move(storage));
}

void TBitmap::SetPixelFormat(TPixelFormat Value) {
  if (Value == FPixelFormat) return;
  std::vector<TRGBQuad> table = IsPaletteFormat(Value) ? StandardColorTable(Value) : std::vector<TRGBQuad>{};
  // With no pixels only the format and table change; no storage is made.
  if (Empty()) {
    FPixelFormat = Value;
    FColorTable = std::move(table);
    return;
  }
  int oldBits = BitsPerPixel(FPixelFormat);
  auto storage = NewStorage(FWidth, FHeight, Value, table);
  FStorage->Flush();
  if (oldBits == 32 && BitsPerPixel(Value) == 32) {
    // pfDevice and pf32bit share their layout.
    std::memcpy(storage->Bits(), FStorage->Bits(),
                static_cast<std::size_t>(ScanLineSize()) * static_cast<std::size_t>(FHeight));
  } else {
    // Each row is decoded through the old colour table into quads, then encoded into the new
    // format, with palette formats taking the nearest table entry; both sides use the same
    // bottom-up flip.
    std::vector<TRGBQuad> row(static_cast<std::size_t>(FWidth));
    TNearestColor nearest(table);
    std::size_t newStride = static_cast<std::size_t>(BytesPerScanLine(FWidth, BitsPerPixel(Value)));
    for (int y = 0; y < FHeight; ++y) {
      DecodeRow(RowAddress(y), FPixelFormat, FColorTable, row);
      EncodeRow(row, Value, nearest, storage->Bits() + static_cast<std::size_t>(FHeight - 1 - y) * newStride);
    }
  }
  ReplaceImage(FWidth, FHeight, Value, std::move(table), std::move(storage));
}

void TBitmap::SetColorTable(const std::vector<TRGBQuad>& Table) {
  if (!IsPaletteFormat(FPixelFormat)) throw EInvalidGraphicOperation("Bitmap format has no colour table");
  // The table may be shorter than the format allows but not longer: pf4bit takes 1 to 16 entries.
  if (Table.empty() || Table.size() > (std::size_t{1} << BitsPerPixel(FPixelFormat)))
    throw EInvalidGraphicOperation("Invalid number of colour table entries");
  FColorTable = Table;
  for (TRGBQuad& q : FColorTable) q.rgbReserved = 0;
  // The storage is told so a system-side copy of the table can follow.
  if (FStorage) FStorage->ColorTableChanged(FColorTable);
}

TColor TBitmap::PixelColor(int X, int Y) const {
  if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return clNone;
  FStorage->Flush();
  // FStorage is valid here because the range check fails on an empty bitmap.
  TRGBQuad q = DecodePixel(RowAddress(Y), X, FPixelFormat, FColorTable);
  return RGBColor(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

void TBitmap::SetPixelColor(int X, int Y, TColor Color) {
  if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return;
  FStorage->Flush();
  TColor rgb = ColorToRGB(Color);
  TRGBQuad q{static_cast<std::uint8_t>(GetBlue(rgb)), static_cast<std::uint8_t>(GetGreen(rgb)),
             static_cast<std::uint8_t>(GetRed(rgb)), 255};
  // The nearest-colour lookup is built from the table on each call.
  TNearestColor nearest(FColorTable);
  EncodePixel(q, X, FPixelFormat, nearest, RowAddress(Y));
}

void TBitmap::Assign(const TBitmap& Source) {
  if (&Source == this) return;
  std::unique_ptr<TBitmapStorage> storage;
  if (!Source.Empty()) {
    storage = NewStorage(Source.FWidth, Source.FHeight, Source.FPixelFormat, Source.FColorTable);
    Source.FStorage->Flush();
    // Same format and width give the same stride, so the source rows are copied as one block of
    // stride * height bytes.
    std::memcpy(storage->Bits(), Source.FStorage->Bits(),
                static_cast<std::size_t>(Source.ScanLineSize()) * static_cast<std::size_t>(Source.FHeight));
  }
  // An empty source passes no storage, so this bitmap ends up empty too.
  ReplaceImage(Source.FWidth, Source.FHeight, Source.FPixelFormat, Source.FColorTable, std::move(storage));
  FAlphaFormat = Source.FAlphaFormat;
  FTransparent = Source.FTransparent;
  FTransparentColor = Source.FTransparentColor;
}

void TBitmap::TakePicture(TBitmap& Source) {
  if (&Source == this) return;
  // The source's canvas lets go of the memory before it changes hands.
  Source.ReleaseCanvasContext();
  // Moving FStorage leaves Source holding null, and the source's size, format and table are read
  // before Source is reset below.
  ReplaceImage(Source.FWidth, Source.FHeight, Source.FPixelFormat, Source.FColorTable, std::move(Source.FStorage));
  FAlphaFormat = Source.FAlphaFormat;
  FTransparent = Source.FTransparent;
  FTransparentColor = Source.FTransparentColor;
  // Source keeps its format and colour table but no pixels.
  Source.ReplaceImage(0, 0, Source.FPixelFormat, Source.FColorTable, nullptr);
}

// Picture files by their extension, decoded into a plain bitmap, and their
// sizes read from their headers.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "kem3/pictures/jpegimage.h"
#include "kem3/pictures/kemimage.h"
#include "kem3/pictures/pngimage.h"
#include "platform/files.h"
#include "platform/streams.h"
#include "platform/sysutils.h"

void LoadBitmapFromFile(TBitmap& Bitmap, const String& FileName) {
  String ext = LowerCase(ExtractFileExt(FileName));
  Bitmap.SetSize(0, 0);
  if (ext == ".bmp" || ext == ".dib") {
    Bitmap.LoadFromFile(FileName);
  } else if (ext == ".jpg" || ext == ".jpeg" || ext == ".jpe" || ext == ".jfif") {
    TJPEGImage jpeg;
    jpeg.LoadFromFile(FileName);
    Bitmap.Assign(jpeg);
  } else if (ext == ".png") {
    TPNGImage png;
    png.LoadFromFile(FileName);
    Bitmap.Assign(png);
  } else {
    throw EInvalidGraphic("Unknown picture file extension " + ext);
  }
}

namespace {

std::uint32_t BigEndian32(const std::uint8_t* P) {
  return std::uint32_t{P[0]} << 24 | std::uint32_t{P[1]} << 16 | std::uint32_t{P[2]} << 8 | P[3];
}

std::int32_t LittleEndian32(const std::uint8_t* P) {
  return static_cast<std::int32_t>(std::uint32_t{P[0]} | std::uint32_t{P[1]} << 8 | std::uint32_t{P[2]} << 16 |
                                   std::uint32_t{P[3]} << 24);
}

// A JPEG's frame header may follow large metadata blocks; a header further in
// than this is not looked for.
constexpr std::int64_t kJpegHeaderReach = 1 << 20;

}  // namespace

bool ReadPictureFileSize(const String& FileName, TSize& Size) {
  const String ext = LowerCase(ExtractFileExt(FileName));
  const bool jpeg = ext == ".jpg" || ext == ".jpeg" || ext == ".jpe" || ext == ".jfif";
  std::string head;
  try {
    TFileStream stream(FileName, fmOpenRead | fmShareDenyWrite);
    head = stream.ReadBytes(std::min<std::int64_t>(stream.Size(), jpeg ? kJpegHeaderReach : 32));
  } catch (const Exception&) {
    return false;
  }
  const auto* p = reinterpret_cast<const std::uint8_t*>(head.data());
  std::int64_t w = -1, h = -1;
  if (ext == ".png") {
    // Signature, then the IHDR chunk: length, type, width, height.
    if (head.size() < 24 || head.compare(12, 4, "IHDR") != 0) return false;
    w = BigEndian32(p + 16);
    h = BigEndian32(p + 20);
  } else if (ext == ".bmp" || ext == ".dib") {
    if (head.size() < 26 || head.compare(0, 2, "BM") != 0) return false;
    if (LittleEndian32(p + 14) == 12) {  // the old core header: 16-bit sizes
      w = p[18] | p[19] << 8;
      h = p[20] | p[21] << 8;
    } else {
      w = LittleEndian32(p + 18);
      h = std::llabs(static_cast<long long>(LittleEndian32(p + 22)));  // negative: rows top down
    }
  } else if (jpeg) {
    int jw = 0, jh = 0;
    if (!JpegImageSize(p, head.size(), jw, jh)) return false;
    w = jw;
    h = jh;
  } else {
    return false;
  }
  if (w < 0 || h < 0 || w > INT32_MAX || h > INT32_MAX) return false;
  Size = {static_cast<int>(w), static_cast<int>(h)};
  return true;
}

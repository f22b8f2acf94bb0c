// Picture sides from the headers of Windows bitmaps, PNG and JPEG data.
#include "kem3/pictures/kempicturesize.h"

#include <algorithm>
#include <string>

#include "kem3/pictures/jpegimage.h"

namespace {

constexpr std::int64_t kJpegHeaderReach = 1 << 20;

std::uint32_t LE32(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(s[at + static_cast<std::size_t>(i)]);
  return v;
}

std::uint32_t BE32(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<std::uint8_t>(s[at + static_cast<std::size_t>(i)]);
  return v;
}

// At most Count bytes from the stream's position, which stays where it was.
std::string Peek(TStream& Stream, std::int64_t Count) {
  const std::int64_t at = Stream.Position();
  std::string bytes(static_cast<std::size_t>(Count), '\0');
  std::int64_t got = 0;
  while (got < Count) {
    const std::int64_t n = Stream.Read(bytes.data() + got, Count - got);
    if (n <= 0) break;
    got += n;
  }
  Stream.SetPosition(at);
  bytes.resize(static_cast<std::size_t>(got));
  return bytes;
}

bool BitmapSize(const std::string& Head, std::int64_t& Width, std::int64_t& Height) {
  if (Head.empty()) {
    Width = Height = 0;
    return true;
  }
  if (Head.size() < 26 || Head[0] != 'B' || Head[1] != 'M') return false;
  // The old core header holds 16-bit sides, the later ones 32-bit sides; a
  // negative height stands for rows from the top down.
  if (LE32(Head, 14) == 12) {
    Width = static_cast<std::int16_t>(LE32(Head, 18));
    Height = static_cast<std::int16_t>(LE32(Head, 18) >> 16);
  } else {
    Width = static_cast<std::int32_t>(LE32(Head, 18));
    Height = static_cast<std::int32_t>(LE32(Head, 22));
  }
  if (Height < 0) Height = -Height;
  return Width >= 0;
}

bool PngSize(const std::string& Head, std::int64_t& Width, std::int64_t& Height) {
  // The signature, then the header chunk, which must come first: length, type, width, height.
  static const std::string kSignature("\x89PNG\r\n\x1a\n", 8);
  if (Head.size() < 24 || Head.compare(0, 8, kSignature) != 0 || Head.compare(12, 4, "IHDR") != 0) return false;
  Width = BE32(Head, 16);
  Height = BE32(Head, 20);
  return true;
}

}  // namespace

bool ReadPictureSize(TStream& Stream, TPictureFormat Format, std::int64_t& Width, std::int64_t& Height) {
  switch (Format) {
    case pcfBitmap:
      return BitmapSize(Peek(Stream, 26), Width, Height);
    case pcfPNG:
      return PngSize(Peek(Stream, 24), Width, Height);
    case pcfJPEG: {
      // The frame header may follow any number of other segments: libjpeg
      // finds it, within a reach that large metadata blocks stay inside.
      const std::int64_t left = std::min(Stream.Size() - Stream.Position(), kJpegHeaderReach);
      if (left <= 0) return false;
      const std::string data = Peek(Stream, left);
      int w = 0, h = 0;
      if (!JpegImageSize(reinterpret_cast<const std::uint8_t*>(data.data()), data.size(), w, h)) return false;
      Width = w;
      Height = h;
      return true;
    }
  }
  return false;
}

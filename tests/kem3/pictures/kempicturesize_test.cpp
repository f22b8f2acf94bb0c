// Picture sides read from the headers alone, for every header the decoders
// take, and nothing read from data that is no such picture.
#include "kem3/pictures/kempicturesize.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kem3/pictures/jpeg_test_encoder.h"
#include "kem3/pictures/png_test_support.h"

namespace {

std::string Bmp(int Width, int Height, TPixelFormat Format, TAlphaFormat Alpha = afIgnored) {
  TBitmap b;
  b.SetPixelFormat(Format);
  b.SetAlphaFormat(Alpha);
  b.SetSize(Width, Height);
  TStringStream s;
  b.SaveToStream(s);
  return s.DataString();
}

std::string LE(std::uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += static_cast<char>(v >> (8 * i));
  return s;
}

}  // namespace

TEST(PictureSize, HeadersGiveTheSidesTheyState) {
  using namespace pngtest;
  std::string topDown = Bmp(5, 6, pf24bit);
  topDown.replace(22, 4, LE(static_cast<std::uint32_t>(-6), 4));
  const std::string core = "BM" + std::string(12, '\0') + LE(12, 4) + LE(9, 2) + LE(4, 2) + LE(1, 2) + LE(24, 2);
  const struct {
    const char* What;
    TPictureFormat Format;
    std::string Data;
    bool Read;
    std::int64_t Width, Height;
  } cases[] = {
      {"info header", pcfBitmap, Bmp(5, 3, pf24bit), true, 5, 3},
      {"V5 header", pcfBitmap, Bmp(7, 2, pf32bit, afDefined), true, 7, 2},
      {"rows top-down", pcfBitmap, topDown, true, 5, 6},
      {"core header", pcfBitmap, core, true, 9, 4},
      {"nothing: the empty bitmap", pcfBitmap, "", true, 0, 0},
      {"no bitmap", pcfBitmap, "PM" + Bmp(5, 3, pf24bit).substr(2), false, 0, 0},
      {"png", pcfPNG, File(Header(300, 200, 8, 6), "", ""), true, 300, 200},
      {"png beyond every budget", pcfPNG, File(Header(0xFFFFFFFFu, 0xFFFFFFFFu, 8, 6), "", ""), true, 0xFFFFFFFFLL,
       0xFFFFFFFFLL},
      {"png without its header first", pcfPNG, kSignature + Chunk("tEXt", "a") + Chunk("IHDR", Header(3, 3, 8, 6)),
       false, 0, 0},
      {"png cut short", pcfPNG, File(Header(300, 200, 8, 6), "", "").substr(0, 20), false, 0, 0},
      {"jpeg", pcfJPEG, EncodeTestJpeg(9, 6, 3, JCS_RGB, std::vector<std::uint8_t>(9 * 6 * 3, 90)), true, 9, 6},
      {"no jpeg", pcfJPEG, "\xFF\xD8not a jpeg", false, 0, 0},
      {"nothing", pcfJPEG, "", false, 0, 0},
  };
  for (const auto& c : cases) {
    TStringStream stream("head" + c.Data);
    stream.SetPosition(4);
    std::int64_t width = -1, height = -1;
    EXPECT_EQ(ReadPictureSize(stream, c.Format, width, height), c.Read) << c.What;
    if (c.Read) {
      EXPECT_EQ(width, c.Width) << c.What;
      EXPECT_EQ(height, c.Height) << c.What;
    }
    EXPECT_EQ(stream.Position(), 4) << c.What;
  }
}

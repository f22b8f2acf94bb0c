// Picture sides read from the headers alone, for every header the decoders
// take, and nothing read from data that is no such picture.
#include "kem3/pictures/kempicturesize.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kem3/pictures/jpeg_test_encoder.h"
#include "kem3/pictures/png_test_support.h"

// Four bytes, lowest first, the byte order of bitmap headers.
static std::string LE(std::uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }

// "BM" and 12 zero bytes make the 14-byte file header; the info header's size 40 and width 5
// follow, then the height. A negative height, for top-down rows, gives 6. The 12-byte core header
// packs two 16-bit sides into one value: 9 and 4. A PNG width of 0xFFFFFFFF comes back unchanged,
// and IHDR must be the first chunk.
TEST(PictureSize, HeadersGiveTheSidesTheyState) {
  using namespace pngtest;
  const std::string bm = "BM" + std::string(12, '\0'), info = LE(40) + LE(5);
  const std::string png = File(Header(0xFFFFFFFFu, 200, 8, 6), "", "");
  const struct {
    const char* What;
    TPictureFormat Format;
    std::string Data;
    bool Read;
    std::int64_t Width, Height;
  } cases[] = {
      {"info header", pcfBitmap, bm + info + LE(3), true, 5, 3},
      {"rows top-down", pcfBitmap, bm + info + LE(-6), true, 5, 6},
      {"core header, 16-bit sides", pcfBitmap, bm + LE(12) + LE(9 | 4 << 16) + LE(1 | 24 << 16), true, 9, 4},
      {"the empty bitmap", pcfBitmap, "", true, 0, 0},
      {"no bitmap", pcfBitmap, "PM" + bm.substr(2) + info + LE(3), false, 0, 0},
      {"png beyond every budget", pcfPNG, png, true, 0xFFFFFFFFLL, 200},
      {"png without its header first", pcfPNG, kSignature + Chunk("tEXt", "a") + Chunk("IHDR", Header(3, 3, 8, 6)),
       false, 0, 0},
      {"png cut short", pcfPNG, png.substr(0, 20), false, 0, 0},
      {"jpeg", pcfJPEG, EncodeTestJpeg(9, 6, 3, JCS_RGB, std::vector<std::uint8_t>(9 * 6 * 3, 90)), true, 9, 6},
      {"no jpeg", pcfJPEG, "\xFF\xD8not a jpeg", false, 0, 0},
      {"no data", pcfJPEG, "", false, 0, 0},
  };
  for (const auto& c : cases) {
    // The "head" prefix puts the data at position 4, so the reader must start at the current
    // position and leave it at 4, whether it reads or not.
    TStringStream stream("head" + c.Data);
    stream.SetPosition(4);
    std::int64_t width = -1, height = -1;
    EXPECT_EQ(ReadPictureSize(stream, c.Format, width, height), c.Read) << c.What;
    if (c.Read) {
      EXPECT_EQ(std::pair(width, height), std::pair(c.Width, c.Height)) << c.What;
    }
    EXPECT_EQ(stream.Position(), 4) << c.What;
  }
}

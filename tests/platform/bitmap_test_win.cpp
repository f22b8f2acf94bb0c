/*
 * Checks TBitmap on Windows against GDI's own reading of the same pixels. Each format gets a
 * bottom-up DIB section of the right size, and colour tables reach that section. The handle can be
 * selected into another device context and taken back. Saved files decode through CreateDIBitmap,
 * and resources load as LoadImageW reads them. Memory-only or borrowed pixels move into a section
 * when the system draws. SectionOf is the shared probe that the other tests use to see what the
 * handle really is.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/bitmap.h"
#include "platform/canvas_win.h"
#include "platform/unicode_convert.h"
#include "platform/winapi_win.h"

namespace {

// GetObjectW fills the whole DIBSECTION only for a DIB section; a device-dependent bitmap answers
// with the smaller BITMAP size, so the size check fails for any handle that is not a section.
DIBSECTION SectionOf(HBITMAP bitmap) {
  DIBSECTION ds{};
  EXPECT_EQ(GetObjectW(bitmap, sizeof ds, &ds), static_cast<int>(sizeof ds));
  return ds;
}

}  // namespace

TEST(BitmapWin, PixelsLiveInTheDibSection) {
  for (TPixelFormat format : {pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit}) {
    SCOPED_TRACE(format);
    TBitmap b;
    b.SetPixelFormat(format);
    // Setting the format alone makes no GDI object; the section exists only once SetSize gives it
    // a size.
    EXPECT_EQ(b.Handle(), nullptr);
    b.SetSize(13, 7);
    DIBSECTION ds = SectionOf(b.Handle());
    EXPECT_EQ(ds.dsBm.bmWidth, 13);
    EXPECT_EQ(ds.dsBm.bmHeight, 7);
    EXPECT_EQ(ds.dsBm.bmBitsPixel, BitsPerPixel(format));
    // Rows are padded to whole DWORDs, so ScanLineSize must pad alike: 13 pixels at 24 bits are 39
    // bytes, stored as 40; at 1 bit they are 2 bytes, stored as 4.
    EXPECT_EQ(ds.dsBm.bmWidthBytes, b.ScanLineSize());
    EXPECT_GT(ds.dsBmih.biHeight, 0);  // bottom-up
    // The bottom row starts the memory.
    EXPECT_EQ(ds.dsBm.bmBits, b.ScanLine(6));
    // Sixteen bits are laid out as 5-6-5 through BI_BITFIELDS masks (red, green, blue), not the
    // 5-5-5 a plain 16-bit DIB would use.
    if (format == pf16bit) {
      EXPECT_EQ(ds.dsBitfields[0], 0xF800u);
      EXPECT_EQ(ds.dsBitfields[1], 0x07E0u);
      EXPECT_EQ(ds.dsBitfields[2], 0x001Fu);
    }
  }
}

TEST(BitmapWin, ColourTablesReachTheSection) {
  TBitmap b;
  b.SetPixelFormat(pf4bit);
  b.SetSize(4, 4);
  // GetDIBColorTable reads the section selected into a device context, hence the canvas's handle;
  // the memcpy relies on TRGBQuad having RGBQUAD's byte layout.
  auto tableOf = [&] {
    RGBQUAD colors[16];
    UINT n = GetDIBColorTable(b.Canvas()->Handle(), 0, 16, colors);
    std::vector<TRGBQuad> table(n);
    std::memcpy(table.data(), colors, n * sizeof(RGBQUAD));
    return table;
  };
  EXPECT_EQ(tableOf(), b.ColorTable());
  std::vector<TRGBQuad> mine(16, TRGBQuad{0, 0, 0, 0});
  mine[3] = {0, 0, 255, 0};
  b.SetColorTable(mine);
  EXPECT_EQ(tableOf(), mine);
  // Four-bit pixels pack two to a byte with the left one in the high nibble, so 0x30 gives the
  // top-left pixel index 3, whose entry {0, 0, 255, 0} is blue 0, green 0, red 255: clRed.
  static_cast<std::uint8_t*>(b.ScanLine(0))[0] = 0x30;
  EXPECT_EQ(b.Canvas()->Pixels(0, 0), clRed);
}

TEST(BitmapWin, HandleCanBeSelectedElsewhere) {
  TBitmap b;
  b.SetPixelFormat(pf32bit);
  b.SetSize(4, 4);
  b.Canvas()->Brush()->SetColor(clBlue);
  b.Canvas()->FillRect(Rect(0, 0, 4, 4));
  HBITMAP bitmap = b.Handle();
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // A bitmap can be selected into only one device context at a time, so SelectObject returns a
  // non-null previous object only if the canvas had released it.
  ASSERT_NE(old, nullptr);  // the canvas let it go
  SetPixel(dc, 1, 1, RGB(255, 0, 0));
  SelectObject(dc, old);
  DeleteDC(dc);
  // The red written through the other device context is read back through TBitmap, so both reach
  // the same section memory.
  EXPECT_EQ(b.PixelColor(1, 1), clRed);
  // The canvas takes it back when it draws again.
  b.Canvas()->FillRect(Rect(0, 0, 1, 1));
  EXPECT_EQ(b.PixelColor(0, 0), clBlue);
  // The red written outside survives the canvas selecting the bitmap again to draw.
  EXPECT_EQ(b.Canvas()->Pixels(1, 1), clRed);
}

TEST(BitmapWin, SavedFilesMatchTheSystemsReading) {
  TBitmap b;
  b.SetPixelFormat(pf24bit);
  b.SetSize(5, 3);
  b.Canvas()->Brush()->SetColor(RGBColor(10, 200, 30));
  b.Canvas()->FillRect(Rect(0, 0, 5, 3));
  b.Canvas()->SetPixels(4, 0, clFuchsia);
  TMemoryStream s;
  b.SaveToStream(s);
  // The system's own reader takes the bytes after the file header.
  auto* bytes = static_cast<const std::uint8_t*>(s.Memory());
  // A BMP file opens with a 14-byte file header, whose offset to the pixel bits sits at byte 10;
  // the info header and colour table follow at byte 14. memcpy reads the unaligned offset.
  auto* info = reinterpret_cast<const BITMAPINFO*>(bytes + 14);
  std::uint32_t offset;
  std::memcpy(&offset, bytes + 10, 4);
  HDC screen = GetDC(nullptr);
  // CBM_INIT has the system decode the saved header and bits on its own, so any row-order or
  // byte-order mistake in the file shows in its pixels.
  HBITMAP dib = CreateDIBitmap(screen, &info->bmiHeader, CBM_INIT, bytes + offset, info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  ASSERT_NE(dib, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, dib);
  // Fuchsia at the top-right corner checks that the bottom-up rows were saved in the right order,
  // and the fill colour at the bottom-left corner checks the BGR byte order.
  EXPECT_EQ(GetPixel(dc, 4, 0), RGB(255, 0, 255));
  EXPECT_EQ(GetPixel(dc, 0, 2), RGB(10, 200, 30));
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(dib);
}

namespace {

// The first "BITMAP" resource of a system module, for reading resources as the program's own.
BOOL CALLBACK FirstName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) {
  // Returning out->empty() keeps the enumeration going only until one integer ID is collected;
  // resources with string names are passed over.
  auto* out = reinterpret_cast<std::vector<ULONG_PTR>*>(found);
  if (IS_INTRESOURCE(name)) out->push_back(reinterpret_cast<ULONG_PTR>(name));
  return out->empty();
}

}  // namespace

TEST(BitmapWin, LoadsBitmapResources) {
  TBitmap b;
  HMODULE self = GetModuleHandleW(nullptr);
  // A resource missing from the module throws EResNotFound, whether it is looked up by name or by
  // ID.
  EXPECT_THROW(b.LoadFromResourceName(self, "NO_SUCH_BITMAP"), EResNotFound);
  EXPECT_THROW(b.LoadFromResourceID(self, 4711), EResNotFound);

  // LOAD_LIBRARY_AS_DATAFILE maps the library for its resources only and runs none of its code.
  HMODULE module = LoadLibraryExW(L"comctl32.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr);
  std::vector<ULONG_PTR> ids;
  EnumResourceNamesW(module, MAKEINTRESOURCEW(2), FirstName, reinterpret_cast<LONG_PTR>(&ids));
  if (ids.empty()) {
    FreeLibrary(module);
    // GTEST_SKIP returns from the test, so the library is freed first.
    GTEST_SKIP() << "no bitmap resources in comctl32.dll";
  }
  int id = static_cast<int>(ids[0]);
  b.LoadFromResourceID(module, id);
  HBITMAP system =
      static_cast<HBITMAP>(LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  ASSERT_NE(system, nullptr);
  BITMAP bm{};
  GetObjectW(system, sizeof bm, &bm);
  EXPECT_EQ(b.Width(), bm.bmWidth);
  EXPECT_EQ(b.Height(), bm.bmHeight);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, system);
  // Only every third pixel in each direction is sampled; ASSERT_EQ stops at the first mismatch and
  // reports just that coordinate.
  for (int y = 0; y < b.Height(); y += 3)
    for (int x = 0; x < b.Width(); x += 3)
      ASSERT_EQ(static_cast<COLORREF>(b.PixelColor(x, y)), GetPixel(dc, x, y)) << x << "," << y;
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(system);
  FreeLibrary(module);
}

// Memory-only and borrowed pixels move into a DIB section of the bitmap's own
// when the system draws; borrowed memory is never drawn into.
TEST(BitmapWin, PlainMemoryMovesIntoASectionWhenTheSystemDraws) {
  TBitmap memory;
  memory.SetMemoryOnly(true);
  memory.SetPixelFormat(pf32bit);
  memory.SetSize(4, 3);
  memory.SetPixelColor(1, 1, RGBColor(10, 20, 30));
  // Four pixels by three rows at four bytes each make 48 bytes; every byte is 0x40.
  std::vector<std::uint8_t> borrowed(4 * 3 * 4, 0x40);
  TBitmap view;
  view.UsePixels(4, 3, borrowed.data());
  EXPECT_EQ(view.PixelColor(2, 2), RGBColor(0x40, 0x40, 0x40));
  static_cast<TRGBQuad*>(view.ScanLine(0))[3] = TRGBQuad{1, 2, 3, 255};
  // Rows are 16 bytes and bottom-up, so the top row starts at byte 32 and its pixel 3 starts at
  // byte 44, where its blue byte 1 lands.
  EXPECT_EQ(borrowed[44], 1) << "the top row lies last in memory";
  for (TBitmap* b : {&memory, &view}) {
    const TColor before = b->PixelColor(1, 1);
    b->Canvas()->Pen()->SetColor(RGBColor(200, 0, 0));
    b->Canvas()->MoveTo(0, 0);
    b->Canvas()->LineTo(4, 0);
    // After the line is drawn, Handle() names a real section of the same width, so the pixels
    // moved into one.
    EXPECT_EQ(SectionOf(b->Handle()).dsBm.bmWidth, 4);
    EXPECT_EQ(b->PixelColor(2, 0), RGBColor(200, 0, 0)) << "the system's drawing in the pixels";
    EXPECT_EQ(b->PixelColor(1, 1), before) << "the pixels moved with it";
  }
  EXPECT_EQ(borrowed[44], 1);
  // Byte 40 is pixel (2, 0), which the red line crossed in the section; the borrowed buffer still
  // holds 0x40 there.
  EXPECT_EQ(borrowed[40], 0x40) << "borrowed memory is not drawn into";
}

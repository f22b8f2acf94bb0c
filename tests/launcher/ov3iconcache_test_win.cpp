// The icon cache's pictures on Windows: thousands of distinct pictures, read
// from the cache file and drawn on an icon panel, take no system object each,
// and a cache of 50,000 items comes up.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "kem3/controls/kemplist_win.h"
#include "kem3/framework/kemstreamfmt.h"
#include "launcher/ov3contents.h"
#include "launcher/ov3iconcache.h"
#include "platform/app_scope_win.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace {

// The GDI objects the process holds. Wine's GetGuiResources is a stub that
// answers 0: there the objects still to be had are counted instead, by
// making brushes until the system refuses one, and the count is that number
// negated. Only differences of two counts are used, so the system's limit
// need not be known.
long GdiObjectsHeld() {
  if (const DWORD held = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)) return static_cast<long>(held);
  std::vector<HBRUSH> made;
  while (made.size() < 1000000)
    if (HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3)))
      made.push_back(brush);
    else
      break;
  for (HBRUSH brush : made) DeleteObject(brush);
  return -static_cast<long>(made.size());
}

// A cache file of Count pictures of Size pixels under cache indexes 0 to
// Count - 1 (with Distinct, item i's colour tells i apart; else all are item
// 0's), and a document whose icons name them.
void WriteCache(const String& FileName, int Count, int Size, bool Distinct, TKemXml& Doc) {
  auto picture = NewPicture(Size);
  TMemoryStream block;
  WriteImageBlock(block, *picture);
  std::string bytes(static_cast<const char*>(block.Memory()), static_cast<std::size_t>(block.Size()));
  std::uint32_t pixels = 0;
  std::memcpy(&pixels, bytes.data() + 8 + 10, 4);  // the BMP's offset of its pixels
  const std::size_t at = 8 + pixels;
  std::string file(kIconCacheMagic);
  file.append(reinterpret_cast<const char*>(&Count), 4);
  CreateDefaultContents(Doc);
  TKemXmlTag* icons = GroupIcons(ListGroups(ContentsGroups(Doc))[0], true);
  for (int i = 0; i < Count; ++i) {
    const int seed = Distinct ? i : 0;
    for (std::size_t p = at; p < bytes.size() && (i == 0 || Distinct); p += 4) {
      const std::uint8_t quad[4] = {static_cast<std::uint8_t>(seed), static_cast<std::uint8_t>(seed >> 8), 0x80, 0xFF};
      std::memcpy(bytes.data() + p, quad, 4);
    }
    const std::int32_t size = Size;
    file.append(reinterpret_cast<const char*>(&i), 4);
    file += static_cast<char>(Size);
    file.append(reinterpret_cast<const char*>(&size), 4);
    file += bytes;
    icons->AddTag("icon", "cacheindex=" + std::to_string(i))->AddTag("image", "filename=app.ico");
  }
  WriteFileAtomic(FileName, file);
}

}  // namespace

// Pictures read from the cache file and shown on an icon panel: 1,000 and
// 10,000 distinct ones take no system object each, and 50,000 icons (of one
// picture, 16 pixels to keep the file small) come up within a few seconds.
TEST(Ov3IconCacheWin, ThousandsOfPicturesOnAnIconPanelTakeNoSystemObjectEach) {
  TAppScope app;
  TForm* form = NewForm<TQuietForm>(Application);
  form->SetBounds(0, 0, 400, 120);
  form->Show();
  auto* panel = new TKemPanelList(form);
  panel->SetParent(form);
  panel->SetStyle(plsListview);
  panel->SetItemWidth(64);
  panel->SetBounds(0, 0, 400, 120);
  // The panel's own objects (its view, its font) come with its first paint, before any count.
  panel->Repaint();
  struct Case {
    int Count, Size;
    bool Distinct;
  };
  for (const Case c : {Case{1000, 32, true}, Case{10000, 32, true}, Case{50000, 16, false}}) {
    SCOPED_TRACE(c.Count);
    TempDir dir;
    TKemXml doc;
    WriteCache(dir.file("ov3.icc"), c.Count, c.Size, c.Distinct, doc);
    const long before = GdiObjectsHeld();
    const ULONGLONG start = GetTickCount64();
    {
      TIconCache cache(dir.file("ov3.icc"), dir.path().string() + "\\", nullptr);
      cache.IconSize = c.Size;
      ASSERT_EQ(cache.Count(), c.Count);
      EXPECT_FALSE(cache.Sync(ContentsGroups(doc)));
      EXPECT_EQ(cache.Atlas().Pictures(), 0u);  // read when asked for
      panel->Clear();
      {
        TIconCache::TKeepOpen keepOpen(cache);
        for (TKemXmlTag* icon : ListIcons(ListGroups(ContentsGroups(doc))[0]))
          panel->AddItem(u"", Variant(), cache.GetIconBitmap(*icon), nullptr, true);
      }
      EXPECT_EQ(cache.Atlas().Pictures(), c.Distinct ? static_cast<std::size_t>(c.Count) : 1u);
      panel->Rebuild();
      panel->Repaint();
      // The first item shows its own picture: blue 0, green 0, red 0x80.
      const TBitmap& painted = *panel->PaintBuffer();
      bool shown = false;
      for (int y = 0; y < painted.Height() && !shown; ++y)
        for (int x = 0; x < painted.Width() && !shown; ++x) shown = painted.PixelColor(x, y) == RGBColor(0x80, 0, 0);
      EXPECT_TRUE(shown);
      const ULONGLONG took = GetTickCount64() - start;
      const long held = GdiObjectsHeld() - before;
      std::printf("%d pictures (%s) on the panel: %ld GDI objects more, %llu ms\n", c.Count,
                  c.Distinct ? "distinct" : "one", held, took);
      // A picture a DIB section would hold at least Count; the panel's first
      // items bring a few dozen objects of their own (fonts, DCs) once.
      EXPECT_LT(held, 100);
      EXPECT_LT(took, 20000u);
      panel->Clear();
    }
  }
}

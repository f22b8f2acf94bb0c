// The icon cache's pictures on Windows: thousands of distinct pictures, read
// from the cache file and drawn on an icon panel, take no system object each.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <vector>

#include "kem3/controls/kemplist_win.h"
#include "kem3/framework/kemstreamfmt.h"
#include "launcher/ov3contents.h"
#include "launcher/ov3iconcache.h"
#include "platform/app_scope_win.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace {

// The GDI objects the process holds. Under Wine, whose GetGuiResources
// answers 0, minus the brushes that can still be made: only differences count.
long GdiObjectsHeld() {
  if (const DWORD held = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)) return static_cast<long>(held);
  std::vector<HBRUSH> made;
  while (HBRUSH brush = made.size() < 1000000 ? CreateSolidBrush(RGB(1, 2, 3)) : nullptr) made.push_back(brush);
  for (HBRUSH brush : made) DeleteObject(brush);
  return -static_cast<long>(made.size());
}

}  // namespace

// A DIB section a picture would hold one object each: 10,000 pictures read
// when asked for and shown hold none.
TEST(Ov3IconCacheWin, ThousandsOfPicturesOnAnIconPanelTakeNoSystemObjectEach) {
  const int count = 10000;
  TempDir dir;
  TKemXml doc;
  CreateDefaultContents(doc);
  TKemXmlTag* icons = GroupIcons(ListGroups(ContentsGroups(doc))[0], true);
  std::string file(kIconCacheMagic);
  file.append(reinterpret_cast<const char*>(&count), 4);
  auto picture = NewPicture(32);
  for (std::int32_t i = 0, size = 32; i < count; ++i) {
    // Blue and green tell the items apart; red 0x80.
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) static_cast<std::uint32_t*>(picture->ScanLine(y))[x] = 0xFF800000u | (i & 0xFFFF);
    TMemoryStream block;
    WriteImageBlock(block, *picture);
    file.append(reinterpret_cast<const char*>(&i), 4);
    file += static_cast<char>(size);
    file.append(reinterpret_cast<const char*>(&size), 4);
    file.append(static_cast<const char*>(block.Memory()), static_cast<std::size_t>(block.Size()));
    icons->AddTag("icon", "cacheindex=" + std::to_string(i))->AddTag("image", "filename=app.ico");
  }
  WriteFileAtomic(dir.file("ov3.icc"), file);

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
  const long before = GdiObjectsHeld();
  TIconCache cache(dir.file("ov3.icc"), dir.path().string() + "\\", nullptr);
  EXPECT_FALSE(cache.Sync(ContentsGroups(doc)));
  {
    TIconCache::TKeepOpen keepOpen(cache);
    for (TKemXmlTag* icon : ListIcons(ListGroups(ContentsGroups(doc))[0]))
      panel->AddItem(u"", Variant(), cache.GetIconBitmap(*icon), nullptr, true);
  }
  EXPECT_EQ(cache.Atlas().Pictures(), static_cast<std::size_t>(count));
  panel->Rebuild();
  panel->Repaint();
  // The first item shows its own picture: blue 0, green 0, red 0x80.
  const TBitmap& painted = *panel->PaintBuffer();
  bool shown = false;
  for (int y = 0; y < painted.Height() && !shown; ++y)
    for (int x = 0; x < painted.Width() && !shown; ++x) shown = painted.PixelColor(x, y) == RGBColor(0x80, 0, 0);
  EXPECT_TRUE(shown);
  // The panel's first items bring a few dozen objects of their own (fonts, DCs) once.
  EXPECT_LT(GdiObjectsHeld() - before, 100);
  panel->Clear();
}

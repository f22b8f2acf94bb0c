// The skin selector's items and their drawing.
#include "kem3/dialogs/kemskincb_win.h"

#include "kem3/graphics/vosskinlist.h"
#include "kem3/pictures/kemimage.h"
#include "platform/unicode_convert.h"

void TKemSkinSelector::FillItems() {
  Items()->Clear();
  FPreviews.clear();
  FPreviewRead.clear();
  // Titles are UTF-8: shown whole, whatever the code page.
  for (int i = 0; i < GetSkinCount(); ++i) Items()->Add(Utf8ToWide(GetSkinTitle(i)));
  FPreviews.resize(static_cast<size_t>(GetSkinCount()));
  FPreviewRead.resize(FPreviews.size());
}

const TBitmap* TKemSkinSelector::Preview(int Index) {
  if (Index < 0 || Index >= static_cast<int>(FPreviews.size())) return nullptr;
  const auto i = static_cast<size_t>(Index);
  if (!FPreviewRead[i]) {
    FPreviewRead[i] = true;
    FPreviews[i] = LoadSkinPreview(Index, kPreviewWidth, kItemHeight);
  }
  return FPreviews[i].get();
}

void TKemSkinSelector::DrawItem(int Index, const TRect& Rect, TOwnerDrawState /*State*/) {
  TBitmap& work = BeginItem(Rect);
  work.Canvas()->FillRect(TRect(0, 0, work.Width(), work.Height()));
  int left = 0;
  const TBitmap* preview = Preview(Index);
  if (preview && !preview->Empty()) {
    // The list owns the preview; blending and drawing only read it.
    TBitmap& picture = const_cast<TBitmap&>(*preview);
    if (picture.PixelFormat() == pf32bit) {
      AlphaBlendBitmap(work, 0, 0, picture);
    } else {
      work.Canvas()->Draw(0, 0, picture);
    }
    left = picture.Width();
  }
  EndItem(Items()->Get(Index), left + kTextGap, Rect);
}

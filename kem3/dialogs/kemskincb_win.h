// TKemSkinSelector: the installed skins in a drop-down list, each with its
// preview picture and its title; the item index is the skin's index.
#pragma once
#include <memory>
#include <vector>

#include "kem3/dialogs/kemselector_win.h"

class TKemSkinSelector : public TKemPictureSelector {
 public:
  // Previews fit a box of the item's height and three times as wide.
  static constexpr int kPreviewWidth = 3 * kItemHeight;

  using TKemPictureSelector::TKemPictureSelector;
  void FillItems() override;
  // The preview of an item as it is drawn (read at its first drawing); nil without one.
  const TBitmap* Preview(int Index);

 protected:
  // The preview at the left (blended by its alpha when it has 32 bits), the
  // title beside it; without a preview the title starts at the left edge.
  void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) override;

 private:
  // Read when an item is first drawn, reduced to the preview box, and freed
  // with the list (the preferences page that shows it).
  std::vector<std::unique_ptr<TBitmap>> FPreviews;
  std::vector<bool> FPreviewRead;
};

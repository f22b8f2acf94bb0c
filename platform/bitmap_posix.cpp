// Bitmap memory of the native build: plain memory with the DIB layout. There is
// no canvas here, so nothing holds on to the memory.
#include <memory>

#include "platform/bitmap.h"

std::unique_ptr<TBitmapStorage> NewBitmapStorage(int Width, int Height, TPixelFormat Format,
                                                 const std::vector<TRGBQuad>& /*Table*/) {
  return NewMemoryBitmapStorage(Width, Height, Format);
}

void TBitmap::ReleaseCanvasContext() {}

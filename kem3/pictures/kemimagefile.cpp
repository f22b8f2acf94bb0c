// Picture files by their extension, decoded into a plain bitmap, and their
// sizes read from their headers.
#include <cstdint>

#include "kem3/pictures/jpegimage.h"
#include "kem3/pictures/kemimage.h"
#include "kem3/pictures/kempicturesize.h"
#include "kem3/pictures/pngimage.h"
#include "platform/files.h"
#include "platform/streams.h"
#include "platform/sysutils.h"

// Empties the bitmap before choosing a loader, so an unknown extension throws with the bitmap
// already empty; the extension is lower-cased first, so ".PNG" matches ".png".
void LoadBitmapFromFile(TBitmap& Bitmap, const String& FileName) {
  String ext = LowerCase(ExtractFileExt(FileName));
  Bitmap.SetSize(0, 0);
  if (ext == ".bmp" || ext == ".dib") {
    Bitmap.LoadFromFile(FileName);
  } else if (ext == ".jpg" || ext == ".jpeg" || ext == ".jpe" || ext == ".jfif") {
    // JPEG and PNG files are decoded into their own image objects, then assigned to the bitmap.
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

bool ReadPictureFileSize(const String& FileName, TSize& Size) {
  const String ext = LowerCase(ExtractFileExt(FileName));
  TPictureFormat format;
  if (ext == ".png")
    format = pcfPNG;
  else if (ext == ".bmp" || ext == ".dib")
    format = pcfBitmap;
  else if (ext == ".jpg" || ext == ".jpeg" || ext == ".jpe" || ext == ".jfif")
    format = pcfJPEG;
  else
    return false;
  // Both sides start at -1, so the check below refuses any side the header reader leaves unset.
  std::int64_t w = -1, h = -1;
  // A file that cannot be opened or read throws; that is reported as false, like an unreadable
  // header.
  try {
    TFileStream stream(FileName, fmOpenRead | fmShareDenyWrite);
    if (!ReadPictureSize(stream, format, w, h)) return false;
  } catch (const Exception&) {
    return false;
  }
  // A side above INT32_MAX cannot fit TSize's int fields, so the header is refused rather than
  // truncated.
  if (w < 0 || h < 0 || w > INT32_MAX || h > INT32_MAX) return false;
  Size = {static_cast<int>(w), static_cast<int>(h)};
  return true;
}

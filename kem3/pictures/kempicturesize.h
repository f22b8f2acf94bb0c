// The sides a picture's data declares in its header, read without decoding
// the picture: a reader with a budget refuses a large picture before its
// pixels cost anything.
#pragma once
#include <cstdint>

#include "platform/streams.h"

enum TPictureFormat { pcfBitmap, pcfJPEG, pcfPNG };

// Reads the header of a picture of that format at the stream's position and
// leaves the position where it was. False when no such header is there (its
// decoder refuses the data as well); a stream with nothing left is the empty
// Windows bitmap, 0 x 0. Sides are given as the file states them, so that no
// product of them overflows.
bool ReadPictureSize(TStream& Stream, TPictureFormat Format, std::int64_t& Width, std::int64_t& Height);

#pragma once

#include <string>
#include <vector>

#include "runtime/byte_set.h"
#include "runtime/picture_decoder.h"

namespace limitup {

struct SamplePicture {
    std::string name;
    ByteSet file;
    Picture picture;    ///< What the file shows.
    int tolerance = 0;  ///< How far a channel may be off in a lossy format.
};

/// Small files in every format and layout that `PictureDecoder` reads.
std::vector<SamplePicture> SamplePictures();

ByteSet EncodePng(const Picture& picture);

}  // namespace limitup

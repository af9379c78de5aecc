/*
 * Keeps a single open shelf and a cursor along it; once an item wraps, the space left behind is
 * not revisited.
 */
#include "platform/render/AtlasPacker.h"

#include <algorithm>

namespace platform {

bool AtlasPacker::Place(int width, int height, int& outX, int& outY) {
    int w = width + padding_, h = height + padding_;
    if (w > width_ || h > height_) return false;
    if (cursorX_ + w > width_) {  // next shelf
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
        cursorX_ = 0;
    }
    // After SetHeight, a retry resumes from this shelf.
    if (shelfY_ + h > height_) return false;
    outX = cursorX_;
    outY = shelfY_;
    cursorX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

}  // namespace platform

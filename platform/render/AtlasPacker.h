#pragma once
// Places rectangles in a fixed-size page, shelf by shelf (rows of the tallest item so far), which suits
// glyphs and icons of similar heights. Nothing is ever freed: pages are filled once and kept.
namespace platform {

class AtlasPacker {
public:
    AtlasPacker(int width, int height, int padding = 1) : width_(width), height_(height), padding_(padding) {}

    /// The top-left corner of a free width × height place, or false when the page is full.
    bool Place(int width, int height, int& outX, int& outY);
    int Height() const { return height_; }
    /// Makes the page taller; what is placed stays where it is.
    void SetHeight(int height) { height_ = height; }

private:
    int width_;
    int height_;
    int padding_;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    int cursorX_ = 0;
};

}  // namespace platform

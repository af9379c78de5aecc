#pragma once
// Turns the UI canvases into triangles for the frame list: canvases bottom first (the reverse of the UI's
// top-first order), elements of a canvas in hierarchy order, nested sorting canvases as their own layers.
// A canvas in camera mode is drawn in its camera's pass, and the 3D models under it (renderers on a
// layer of that camera's culling mask) are drawn where they stand in the hierarchy: over what comes
// before them, under what comes after. Other canvases are drawn over everything.
// Images draw their sprite (or a plain rectangle) tinted, sliced, filled horizontally, vertically or
// radially; labels draw their laid-out lines glyph by glyph with the font that measured them.
#include "platform/math/Vector4.h"
#include "platform/render/FrameList.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Rect.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Camera;
class Canvas;
class Image;
class Node;
class ScreenCamera;
class Text;
class TrueTypeFont;

class UiPainter {
public:
    /// font may be null: labels are then not drawn.
    explicit UiPainter(std::shared_ptr<TrueTypeFont> font) : font_(std::move(font)) {}

    /// cameras[i] is the camera of frame.Cameras[i].
    void Paint(FrameList& frame, const std::vector<Camera*>& cameras);
    /// Whether a node is drawn by a camera-mode canvas it is in (and so not with the scene).
    static bool InCameraCanvas(const Node& node);

private:
    struct Target;
    void PaintCanvas(Canvas& canvas, Target& target);
    void PaintTree(Node* node, const Canvas* layer, Target& target);
    void PaintModel(Node& node, Target& target);
    void PaintImage(Image& image, Target& target);
    void PaintSliced(const Rect& rect, const Vector4& border, float u0, float v0, float u1, float v1,
                     const Sprite& sprite, const Texture* texture, const Color& color, Target& target);
    void PaintText(Text& text, Target& target);
    const Sprite* FindSprite(const std::string& path);

    std::shared_ptr<TrueTypeFont> font_;
    std::vector<Canvas*> canvases_;  // this frame's, kept for the storage
    std::map<std::string, std::shared_ptr<Sprite>> sprites_;  // misses too, so a missing one logs once
};

}  // namespace platform

/*
 * Turns the canvases into batches of vertices and model draws in back-to-front order, one range of
 * batches per camera and a last one for the overlay. Paint picks the range for a canvas,
 * PaintCanvas sets up screen size and outer clip, and PaintTree walks the nodes, sending images,
 * texts and models to their own painters. They share a Target, which carries the current node's
 * matrix and clip and appends to the frame. Because later batches cover earlier ones, a batch is
 * only ever extended while it is the last, so the order of calls is the order on screen.
 */
#include "platform/render/UiPainter.h"

#include "platform/device/Device.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/TrueTypeFont.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenCamera.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace platform {
namespace {

// Whole pixels covering the rectangle.
ScissorBox PixelBox(const Rect& rect) {
    // Rounds outwards, so a partly covered pixel stays inside: 10.2 to 20.5 becomes 10 to 21, a
    // width of 11. A reversed rectangle gives size 0, not a negative one.
    int x0 = static_cast<int>(std::floor(rect.XMin())), y0 = static_cast<int>(std::floor(rect.YMin()));
    int x1 = static_cast<int>(std::ceil(rect.XMax())), y1 = static_cast<int>(std::ceil(rect.YMax()));
    return ScissorBox{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

// Where one graphic's triangles go: from its local rectangle space to clip space.
struct UiPainter::Target {
    FrameList& Frame;
    const ScreenCamera* Camera = nullptr;  // null: canvas world space is screen pixels
    const platform::Camera* Viewer = nullptr;  // the camera whose pass it is drawn in, if any
    CameraPass* Pass = nullptr;
    std::size_t RangeFirst = 0;  // the first batch of the pass (or of the overlay) painted
    Matrix4x4 LocalToWorld;
    float ScreenWidth = 1, ScreenHeight = 1;
    bool Clipped = false;  // by the masks above the node painted
    Rect ClipRect;         // in screen pixels
    ScissorBox Clip;

    /// Whether the last batch is of this range and kind (models or triangles) and has the same clip.
    bool ExtendsLastBatch(bool models) const {
        // Without this check the first graphic of a pass could join the last batch of the pass
        // before it, and would then be counted in the wrong range.
        if (Frame.UiBatches.size() <= RangeFirst) return false;
        const UiBatch& last = Frame.UiBatches.back();
        return (last.MeshCount > 0) == models && last.Clipped == Clipped && (!Clipped || last.Clip == Clip);
    }
    void SetClip(bool clipped, const Rect& rect) {
        // Both forms are kept: nested masks intersect the exact rectangle, so rounding does not
        // add up with depth, while batches carry and compare the whole-pixel box.
        Clipped = clipped;
        ClipRect = rect;
        Clip = PixelBox(rect);
    }

    Vector2 ToScreen(float x, float y) const {
        Vector3 world = LocalToWorld.MultiplyPoint3x4(Vector3(x, y, 0));
        // Without a camera the world position already is the screen position, and z is dropped.
        if (!Camera) return Vector2(world.x, world.y);
        Vector3 screen = Camera->WorldToScreenPoint(world);
        return Vector2(screen.x, screen.y);
    }
    void Vertex(float x, float y, float u, float v, const Color& color) {
        Vector2 screen = ToScreen(x, y);
        // Maps screen pixels to -1..1 on both axes: x = 200 on a screen 800 wide gives 200 / 800 *
        // 2 - 1 = -0.5.
        Frame.UiVertices.push_back(ColorVertex{
            screen.x / ScreenWidth * 2 - 1, screen.y / ScreenHeight * 2 - 1, 0, u, v, Color::ToByte(color.r),
            Color::ToByte(color.g), Color::ToByte(color.b), Color::ToByte(color.a)});
    }
    void Triangle(const float (&a)[4], const float (&b)[4], const float (&c)[4], const Texture* texture,
                  const Color& color) {
        // A change of texture, clip or kind starts a new batch. Its first index is the vertex
        // count before this triangle is added, so the vertices of a batch are contiguous; Count is
        // in vertices, not triangles.
        if (!ExtendsLastBatch(false) || Frame.UiBatches.back().Texture != texture)
            Frame.UiBatches.push_back(UiBatch{texture, Frame.UiVertices.size(), 0, Clipped, Clip});
        for (const float* p : {a, b, c})
            Vertex(p[0], p[1], p[2], p[3], color);
        Frame.UiBatches.back().Count += 3;
    }
    /// A rectangle x0..x1, y0..y1 (y up) with texture coordinates u0..u1, v0 at the top to v1 at the bottom.
    void Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
              const Texture* texture, const Color& color) {
        float bl[4] = {x0, y0, u0, v1}, tl[4] = {x0, y1, u0, v0}, tr[4] = {x1, y1, u1, v0},
              br[4] = {x1, y0, u1, v1};
        // Both triangles share the diagonal from bottom left to top right, so they meet without a
        // gap.
        Triangle(bl, tl, tr, texture, color);
        Triangle(bl, tr, br, texture, color);
    }
};

namespace {

// The point where a ray from centre at an angle (degrees, 0 = +x, counter-clockwise) leaves the rectangle.
Vector2 RayToEdge(const Rect& rect, Vector2 centre, float degrees) {
    // Takes the nearest of the sides the ray heads for. From the centre (50, 25) of a 100 by 50
    // rectangle at 45 degrees, the right side is about 70.7 away and the top about 35.4, so the
    // ray leaves at (75, 50). A direction component within 1e-6 of zero is left out, which avoids
    // dividing by almost nothing.
    float dx = std::cos(degrees * Mathf::Deg2Rad), dy = std::sin(degrees * Mathf::Deg2Rad);
    float t = 1e30f;
    if (dx > 1e-6f) t = std::min(t, (rect.XMax() - centre.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (rect.XMin() - centre.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (rect.YMax() - centre.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (rect.YMin() - centre.y) / dy);
    return Vector2(centre.x + dx * t, centre.y + dy * t);
}

}  // namespace

bool UiPainter::InCameraCanvas(const Node& node) {
    // The nearest enabled canvas decides, starting with the node itself; disabled canvases are
    // passed over. With no such canvas the answer is false.
    for (const Node* at = &node; at; at = at->Parent())
        if (Canvas* canvas = at->GetComponent<Canvas>(); canvas && canvas->Enabled())
            return canvas->EventCamera() != nullptr;
    return false;
}

void UiPainter::Paint(FrameList& frame, const std::vector<Camera*>& cameras) {
    std::vector<Canvas*>& canvases = canvases_;
    Canvas::SortingCanvasesTopFirst(canvases);
    // The list comes with the top canvas first, but painting has to begin at the bottom.
    std::reverse(canvases.begin(), canvases.end());
    // Gives the index of the camera a canvas is seen by, or cameras.size() when it has none or its
    // camera is not in the list. Both of those cases land in the overlay range.
    auto viewerOf = [&](const Canvas& canvas) -> std::size_t {
        const ScreenCamera* camera = canvas.EventCamera();
        for (std::size_t i = 0; i < cameras.size(); ++i)
            if (static_cast<const ScreenCamera*>(cameras[i]) == camera) return i;
        return cameras.size();
    };
    // Runs once more than there are cameras; the extra turn is the overlay, painted last.
    // frame.Cameras must already hold an entry for each camera, in the same order as the list.
    for (std::size_t i = 0; i <= cameras.size(); ++i) {
        bool overlay = i == cameras.size();
        if (overlay)
            frame.OverlayFirst = frame.UiBatches.size();
        else
            frame.Cameras[i].UiFirst = frame.UiBatches.size();
        for (Canvas* canvas : canvases) {
            if (viewerOf(*canvas) != i) continue;
            Target target{frame};
            target.Camera = canvas->EventCamera();
            target.RangeFirst = overlay ? frame.OverlayFirst : frame.Cameras[i].UiFirst;
            // Viewer and Pass are set together or not at all. PaintTree tests Viewer alone before
            // it lets PaintModel use both.
            if (!overlay) {
                target.Viewer = cameras[i];
                target.Pass = &frame.Cameras[i];
            }
            PaintCanvas(*canvas, target);
        }
        if (!overlay) frame.Cameras[i].UiCount = frame.UiBatches.size() - frame.Cameras[i].UiFirst;
    }
}

void UiPainter::PaintCanvas(Canvas& canvas, Target& target) {
    // At least 1, because Vertex divides by these.
    target.ScreenWidth = static_cast<float>(std::max(1, Device::ScreenWidth()));
    target.ScreenHeight = static_cast<float>(std::max(1, Device::ScreenHeight()));
    // A canvas of its own inside a scroll view is still cut by the masks above it.
    Rect clip;
    // The search starts at the parent, since PaintTree applies a mask on the canvas's own node,
    // and that one must cut only the children.
    if (RectMask2D::ClipOf(canvas.GetNode()->Parent(), clip)) target.SetClip(true, clip);
    // The canvas is passed as the layer too, so that PaintTree does not take it for a nested
    // canvas and skip it.
    PaintTree(canvas.GetNode(), &canvas, target);
}

void UiPainter::PaintModel(Node& node, Target& target) {
    // Only to be called with Viewer and Pass set, which rules out the overlay.
    std::vector<MeshDraw>& draws = target.Pass->CanvasMeshes;
    const Matrix4x4 view = target.Viewer->WorldToCameraMatrix();
    for (const auto& component : node.Components()) {
        auto* renderer = dynamic_cast<Renderer*>(component.get());
        if (!renderer || !renderer->Enabled() || renderer->IsPendingDestroy()) continue;
        MeshDraw draw;
        if (!renderer->MakeDraw(view, draw)) continue;
        // Consecutive models share one batch, so they hide each other by depth.
        std::vector<UiBatch>& batches = target.Frame.UiBatches;
        // For a model batch, First is an index into the pass's mesh draws, not into the vertices.
        // The batch is opened only once there is a draw to put in it, so its MeshCount ends above
        // 0, which is how ExtendsLastBatch tells it from triangles.
        if (!target.ExtendsLastBatch(true)) {
            UiBatch batch;
            batch.First = draws.size();
            batch.Clipped = target.Clipped;
            batch.Clip = target.Clip;
            batches.push_back(batch);
        }
        draws.push_back(draw);
        ++batches.back().MeshCount;
    }
}

void UiPainter::PaintTree(Node* node, const Canvas* layer, Target& target) {
    // Returns for the whole subtree, so children of an inactive node are not visited.
    if (!node->ActiveInHierarchy()) return;
    if (Canvas* own = node->GetComponent<Canvas>();
        own && own != layer && own->Enabled() && own->IsSortingCanvas())
        return;  // drawn as its own layer
    // Set for each node before anything of it is painted. The recursion below overwrites it and it
    // is not put back, so nothing of this node may be drawn after its children.
    target.LocalToWorld = node->LocalToWorldMatrix();
    // The node's layer number selects one bit of the mask: layer 5 needs the bit with value 32.
    // Models come before the node's own images and texts, so those are drawn over them.
    if (target.Viewer && (target.Viewer->CullingMask & (1u << node->Layer()))) PaintModel(*node, target);
    auto* mask = node->GetComponent<RectMask2D>();
    // A disabled mask counts as none: it neither clips the children nor hides the node's graphic.
    if (mask && !mask->Enabled()) mask = nullptr;
    auto* shapeOnly = dynamic_cast<Mask*>(mask);
    if (!shapeOnly || shapeOnly->ShowMaskGraphic)
        for (const auto& component : node->Components()) {
            if (!component->Enabled() || component->IsPendingDestroy()) continue;
            if (auto* image = dynamic_cast<Image*>(component.get()))
                PaintImage(*image, target);
            else if (auto* text = dynamic_cast<Text*>(component.get()))
                PaintText(*text, target);
        }
    // The clip is narrowed only after the node's own graphics are painted, so a mask cuts its
    // descendants but not itself.
    bool outerClipped = target.Clipped;
    Rect outer = target.ClipRect;
    if (mask) {
        Rect rect = mask->ScreenRect();
        Rect inner = outerClipped ? Intersect(outer, rect) : rect;
        // Leaves before SetClip, so the outer clip is still in place and needs no restoring.
        if (inner.Width <= 0 || inner.Height <= 0) return;  // nothing below shows
        target.SetClip(true, inner);
    }
    for (int i = 0; i < node->ChildCount(); ++i)
        PaintTree(node->GetChild(i), layer, target);
    // Siblings painted next must see the clip that was in force above this node.
    if (mask) target.SetClip(outerClipped, outer);
}

const Sprite* UiPainter::FindSprite(const std::string& path) {
    if (path.empty()) return nullptr;
    auto found = sprites_.find(path);
    // A failed lookup is stored as well, so a path without a sprite is not searched for again
    // while its entry stays.
    if (found == sprites_.end()) found = sprites_.emplace(path, Sprite::Find(path)).first;
    return found->second.get();
}

void UiPainter::PaintImage(Image& image, Target& target) {
    RectTransform* rectTransform = image.GetRectTransform();
    if (!rectTransform) return;
    Color color = image.DrawColor();
    if (color.a <= 0) return;
    const Sprite* sprite = FindSprite(image.Sprite);
    // An image without a sprite is still painted: its batch has a null texture and the coordinates
    // run over 0..1.
    const Texture* texture = sprite ? sprite->Atlas.get() : nullptr;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (sprite) sprite->UvRect(u0, v0, u1, v1);
    Rect rect = rectTransform->GetRect();
    // Shrinks the rectangle around its centre to the sprite's shape. A 100 by 50 sprite has aspect
    // 2; in a 300 by 100 rectangle, 3 is more than 2, so the width becomes 200 and the left edge
    // moves in by 50. The centre is taken first, as the size changes before the position does.
    if (image.PreserveAspect && sprite && sprite->Width > 0 && sprite->Height > 0) {
        float aspect = static_cast<float>(sprite->Width) / static_cast<float>(sprite->Height);
        Vector2 centre = rect.Center();
        if (rect.Width / std::max(rect.Height, 1e-6f) > aspect)
            rect.Width = rect.Height * aspect;
        else
            rect.Height = rect.Width / aspect;
        rect.X = centre.x - rect.Width * 0.5f;
        rect.Y = centre.y - rect.Height * 0.5f;
    }
    // Texture coordinates of a point of the rectangle.
    auto uvAt = [&](float x, float y, float(&out)[4]) {
        // Interpolates from the full rectangle, so a partly filled image shows a cut-off picture,
        // not a squeezed one. An empty side gives 0 where the division would fail.
        float fx = rect.Width > 0 ? (x - rect.X) / rect.Width : 0;
        float fy = rect.Height > 0 ? (y - rect.Y) / rect.Height : 0;
        out[0] = x;
        out[1] = y;
        out[2] = u0 + (u1 - u0) * fx;
        out[3] = v1 + (v0 - v1) * fy;
    };
    bool filled = image.Type == Image::ImageType::Filled;
    float amount = image.FillAmount();
    if (filled && amount <= 0) return;
    // Filled images that are neither horizontal nor vertical take the fan further down.
    bool radial = filled && image.FillMethod != Image::FillMethodKind::Horizontal &&
                  image.FillMethod != Image::FillMethodKind::Vertical;
    // Slicing needs the sprite's size in pixels; without a sprite the image falls through to the
    // plain rectangle.
    if (image.Type == Image::ImageType::Sliced && sprite) {
        PaintSliced(rect, image.Border, u0, v0, u1, v1, *sprite, texture, color, target);
        return;
    }
    if (!radial) {
        Rect part = filled ? image.FilledRect() : rect;
        if (filled && image.PreserveAspect) part = rect;  // keep it simple: aspect-fitted fills show whole
        float a[4], b[4];
        // Point a is bottom left and b top right. Quad wants the v of the top edge first, hence
        // b[3] before a[3].
        uvAt(part.XMin(), part.YMin(), a);
        uvAt(part.XMax(), part.YMax(), b);
        target.Quad(part.XMin(), part.YMin(), part.XMax(), part.YMax(), a[2], b[3], b[2], a[3], texture,
                    color);
        return;
    }
    // Radial fills: a fan from the centre (360), the middle of the origin edge (180) or the origin corner
    // (90), sweeping from the origin side, clockwise unless asked otherwise.
    float sweepTotal = 360;
    Vector2 centre = rect.Center();
    float turn = image.FillClockwise ? 1.0f : -1.0f;
    // Keeps the index within the four-entry tables, whatever the origin is set to.
    int origin = image.FillOrigin & 3;
    static const float kOutward[4] = {270, 0, 90, 180};  // origin edges: bottom, right, top, left
    float start = kOutward[origin];
    if (image.FillMethod == Image::FillMethodKind::Radial180) {
        sweepTotal = 180;
        const Vector2 edges[4] = {{centre.x, rect.YMin()},
                                  {rect.XMax(), centre.y},
                                  {centre.x, rect.YMax()},
                                  {rect.XMin(), centre.y}};
        centre = edges[origin];
        // For the bottom edge clockwise this is 270 + 180 + 90 = 540, the same direction as 180:
        // the fan starts pointing left along the edge and turns over the top to the right.
        // Counter-clockwise it is 360, so it starts pointing right.
        start = kOutward[origin] + 180 + 90 * turn;  // along the origin edge, then over the far side
    } else if (image.FillMethod == Image::FillMethodKind::Radial90) {
        sweepTotal = 90;
        // Origins: bottom-left, top-left, top-right, bottom-right; the fan starts along one side.
        const Vector2 corners[4] = {{rect.XMin(), rect.YMin()},
                                    {rect.XMin(), rect.YMax()},
                                    {rect.XMax(), rect.YMax()},
                                    {rect.XMax(), rect.YMin()}};
        static const float kDiagonal[4] = {45, 315, 225, 135};
        centre = corners[origin];
        // The diagonal points into the rectangle, and 45 degrees to one side of it lies along an
        // edge. From the bottom left clockwise that is 45 + 45 = 90, straight up, and the fan
        // turns down towards 0.
        start = kDiagonal[origin] + 45 * turn;
    }
    // Half of a clockwise full circle is -360 * 0.5 = -180.
    float sweep = -sweepTotal * amount * turn;  // clockwise turns negative
    // Angles at the rectangle's corners inside the sweep keep the outline exact.
    std::vector<float> angles = {0};
    const Vector2 cornerPoints[4] = {{rect.XMin(), rect.YMin()},
                                     {rect.XMin(), rect.YMax()},
                                     {rect.XMax(), rect.YMax()},
                                     {rect.XMax(), rect.YMin()}};
    for (const Vector2& corner : cornerPoints) {
        Vector2 d = corner - centre;
        // In a quarter fill one corner is the centre itself and has no direction.
        if (d.SqrMagnitude() < 1e-8f) continue;
        float angle = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        // The start is at most 540 and atan2 goes down to -180, so adding 720 keeps the value from
        // going negative, where fmod would return a negative remainder.
        float offset = std::fmod(angle - start + 720, 360);  // counter-clockwise from the start
        // In a square filled clockwise from the bottom, start is 270 and the top left corner lies
        // at 135: the offset is 225, so it is reached at -135. With a sweep of -180 that corner is
        // kept, while the top right one, at -225, is dropped.
        float along = sweep >= 0 ? offset : offset - 360;    // signed the way the fill turns
        if (along != 0 && std::abs(along) < std::abs(sweep)) angles.push_back(along);
    }
    angles.push_back(sweep);
    // Ordered by distance from the start, because clockwise offsets are negative and a plain sort
    // would reverse them.
    std::sort(angles.begin(), angles.end(), [&](float a, float b) { return std::abs(a) < std::abs(b); });
    float c[4];
    uvAt(centre.x, centre.y, c);
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        // Steps wider than 90° would cut across the rectangle; split them.
        int pieces = static_cast<int>(std::ceil(std::abs(angles[i + 1] - angles[i]) / 45.0f));
        for (int k = 0; k < pieces; ++k) {
            float a0 =
                angles[i] + (angles[i + 1] - angles[i]) * static_cast<float>(k) / static_cast<float>(pieces);
            float a1 = angles[i] +
                       (angles[i + 1] - angles[i]) * static_cast<float>(k + 1) / static_cast<float>(pieces);
            // Neighbouring pieces compute their common edge point from the same angle, so the fan
            // closes up.
            Vector2 p0 = RayToEdge(rect, centre, start + a0), p1 = RayToEdge(rect, centre, start + a1);
            float e0[4], e1[4];
            uvAt(p0.x, p0.y, e0);
            uvAt(p1.x, p1.y, e1);
            target.Triangle(c, e0, e1, texture, color);
        }
    }
}

// Nine pieces: corners at their size, edges stretched along one axis, the middle along both.
void UiPainter::PaintSliced(const Rect& rect, const Vector4& border, float u0, float v0, float u1, float v1,
                            const Sprite& sprite, const Texture* texture, const Color& color,
                            Target& target) {
    // The border holds left, bottom, right and top in x, y, z and w; negative values count as 0.
    float left = std::max(0.0f, border.x), bottom = std::max(0.0f, border.y);
    float right = std::max(0.0f, border.z), top = std::max(0.0f, border.w);
    // Borders wider than the rectangle shrink evenly, as a small pill keeps round ends.
    float fitX = left + right > rect.Width && left + right > 0 ? rect.Width / (left + right) : 1.0f;
    float fitY = bottom + top > rect.Height && bottom + top > 0 ? rect.Height / (bottom + top) : 1.0f;
    // Borders of 30 and 30 in a width of 40 are scaled by 2/3 to 20 each. The middle column is
    // then left with no width.
    const float xs[4] = {rect.XMin(), rect.XMin() + left * fitX, rect.XMax() - right * fitX, rect.XMax()};
    const float ys[4] = {rect.YMin(), rect.YMin() + bottom * fitY, rect.YMax() - top * fitY, rect.YMax()};
    // At least 1, since the borders are divided by these. A border of 16 on a sprite 64 wide takes
    // a quarter of its u range, and it still takes that quarter when the border is drawn smaller,
    // so corners are scaled down and not cut.
    float width = std::max(1.0f, static_cast<float>(sprite.Width));
    float height = std::max(1.0f, static_cast<float>(sprite.Height));
    // v runs from the top of the sprite (v0) to its bottom (v1); y runs up.
    const float us[4] = {u0, u0 + (u1 - u0) * std::min(1.0f, left / width),
                         u1 - (u1 - u0) * std::min(1.0f, right / width), u1};
    const float vs[4] = {v1, v1 + (v0 - v1) * std::min(1.0f, bottom / height),
                         v0 - (v0 - v1) * std::min(1.0f, top / height), v0};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            // Skips pieces without area, such as the edges of an image with no border.
            if (xs[column + 1] - xs[column] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
            // Rows count upwards, so the top of a piece has the v of the next row.
            target.Quad(xs[column], ys[row], xs[column + 1], ys[row + 1], us[column], vs[row + 1],
                        us[column + 1], vs[row], texture, color);
        }
}

void UiPainter::PaintText(Text& text, Target& target) {
    RectTransform* rectTransform = text.GetRectTransform();
    if (!font_ || !rectTransform || text.GetText().empty()) return;
    Color base = text.DrawColor();
    if (base.a <= 0) return;
    Rect rect = rectTransform->GetRect();
    // Screen pixels per local unit, so glyphs are rasterised at the size they are seen.
    Vector2 origin = target.ToScreen(0, 0), unitX = target.ToScreen(1, 0);
    // The length of one local unit on the screen, measured along x, so a rotated label keeps its
    // scale. The lower bound keeps a label scaled to nothing from giving 0.
    float pixelScale = std::max(1e-3f, (unitX - origin).Magnitude());
    int fontSize = 0;
    // Also sets fontSize, on which all the measures below depend, so it has to run before them.
    const std::vector<TextLine>& lines = text.DrawnLines(fontSize);
    std::size_t shown = lines.size();
    // Drops whole lines from the end until the rest fits. The half unit of tolerance keeps a line
    // that is too tall only by rounding; if not even one line fits, nothing is drawn.
    if (text.VerticalOverflow == Text::VerticalWrapMode::Truncate)
        while (shown > 0 && text.LinesHeight(fontSize, shown) > rect.Height + 0.5f)
            --shown;
    float lineHeight = font_->LineHeight(fontSize);
    float step = lineHeight * text.LineSpacing;
    float total = text.LinesHeight(fontSize, shown);
    // The alignment value counts columns within rows: 5 gives column 2 and row 1, which is
    // right-aligned and vertically centred.
    int column = static_cast<int>(text.Alignment) % 3, row = static_cast<int>(text.Alignment) / 3;
    // The upper edge of the text block, y up: with the centre at 50 and a total height of 40, the
    // top is 70.
    float top = row == 0 ? rect.YMax() : row == 1 ? rect.Center().y + total * 0.5f : rect.YMin() + total;
    // The baseline sits so ascent and descent are centred in the line box.
    float ascentPad = (lineHeight - font_->Ascent(fontSize) - font_->Descent(fontSize)) * 0.5f;
    // One pass of every glyph, shifted; an outline colour replaces the runs' own colours.
    auto drawGlyphs = [&](float dx, float dy, const Color* outline) {
        for (std::size_t i = 0; i < shown; ++i) {
            const TextLine& line = lines[i];
            // Subtracts a step per line, since y runs up and later lines sit lower.
            float baseline = top - ascentPad - font_->Ascent(fontSize) - step * static_cast<float>(i);
            float pen = column == 0   ? rect.XMin()
                        : column == 1 ? rect.Center().x - line.Width * 0.5f
                                      : rect.XMax() - line.Width;
            for (const TextRun& run : line.Runs) {
                int size = run.Size.value_or(fontSize);
                // A run's own colour is still multiplied by the label's alpha, so fading the label
                // fades coloured runs and the outline with it.
                Color color =
                    run.Color ? Color(run.Color->r, run.Color->g, run.Color->b, run.Color->a * base.a) : base;
                if (outline) color = Color(outline->r, outline->g, outline->b, outline->a * base.a);
                // Size 15 at a scale of 1.5 is 22.5 pixels, rounded to 23. The bitmap is then
                // scaled back by 15 / 23, so it takes the room the layout gave it.
                int pixelSize = static_cast<int>(std::lround(static_cast<float>(size) * pixelScale));
                // Glyph boxes are in pixels of the rounded size; layout is in local units of the exact size.
                float toLocal = static_cast<float>(size) / static_cast<float>(std::max(1, pixelSize));
                std::string_view bytes = run.Text;
                for (std::size_t at = 0; at < bytes.size();) {
                    // Moves the position past the character it read; the loop has no step of its
                    // own.
                    char32_t c = Utf8::NextCodepoint(bytes, at);
                    const TrueTypeFont::Glyph& glyph = font_->GetGlyph(c, pixelSize);
                    // Spaces and other glyphs without pixels add no triangles, but the pen still
                    // moves on below.
                    if (glyph.Atlas) {
                        float x0 = pen + dx + static_cast<float>(glyph.X0) * toLocal;
                        float x1 = pen + dx + static_cast<float>(glyph.X1) * toLocal;
                        // The box has y down from the baseline and the label has y up, so its top
                        // Y0 becomes the upper edge y1.
                        float y1 = baseline + dy - static_cast<float>(glyph.Y0) * toLocal;
                        float y0 = baseline + dy - static_cast<float>(glyph.Y1) * toLocal;
                        float slant = run.Italic ? 0.2f : 0.0f;
                        // Italic shifts a corner sideways by a fifth of its height over the
                        // baseline: 10 units above goes 2 to the right, while parts below the
                        // baseline go left.
                        float bl[4] = {x0 + (y0 - baseline) * slant, y0, glyph.U0, glyph.V1};
                        float tl[4] = {x0 + (y1 - baseline) * slant, y1, glyph.U0, glyph.V0};
                        float tr[4] = {x1 + (y1 - baseline) * slant, y1, glyph.U1, glyph.V0};
                        float br[4] = {x1 + (y0 - baseline) * slant, y0, glyph.U1, glyph.V1};
                        // The second copy thickens the strokes without changing the advance, so
                        // bold text keeps the line width that was measured.
                        for (int pass = 0; pass < (run.Bold ? 2 : 1); ++pass) {
                            float shift =
                                static_cast<float>(pass) * toLocal;  // bold: a second copy one pixel over
                            float a[4] = {bl[0] + shift, bl[1], bl[2], bl[3]},
                                  b[4] = {tl[0] + shift, tl[1], tl[2], tl[3]};
                            float d[4] = {tr[0] + shift, tr[1], tr[2], tr[3]},
                                  e[4] = {br[0] + shift, br[1], br[2], br[3]};
                            target.Triangle(a, b, d, glyph.Atlas, color);
                            target.Triangle(a, d, e, glyph.Atlas, color);
                        }
                    }
                    // Advances by the exact size, not the rounded pixel size, so rounding does not
                    // build up along the line.
                    pen += font_->Advance(c, size);
                }
            }
        }
    };
    // The rim is painted first, so the text's own pass at the end covers its inner part.
    if (text.OutlineWidth > 0) {
        // Eight copies around the text make an even rim at the sizes the game uses.
        const float w = text.OutlineWidth, d = text.OutlineWidth * 0.7071f;
        // The diagonal offsets are shortened so that they reach as far as the straight ones: a
        // width of 2 gives 1.4142 on both axes, which is a distance of 2.
        const float offsets[8][2] = {{w, 0}, {-w, 0}, {0, w}, {0, -w}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
        for (const auto& offset : offsets)
            drawGlyphs(offset[0], offset[1], &text.OutlineColor);
    }
    drawGlyphs(0, 0, nullptr);
}

}  // namespace platform

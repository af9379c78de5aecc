/*
 * Pins the numeric conventions of the vector, quaternion, matrix, scalar and colour types by
 * feeding them small inputs whose answers can be worked out by hand. Space is left-handed with +z
 * ahead, angles are in degrees, and matrices are stored by column. Degenerate input such as a zero
 * vector, an empty range or a singular matrix has a fixed result, and those results are part of
 * what is tested. The tests share no state, only three comparison helpers: one by component, one
 * by orientation and one by angle on the circle. Choosing the wrong helper either hides an error
 * or fails a correct result.
 */
#include <gtest/gtest.h>

#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

using platform::Color;
using platform::Mathf;
using platform::Matrix4x4;
using platform::Quaternion;
using platform::Vector2;
using platform::Vector3;
using platform::Vector4;

namespace {

// This is an absolute tolerance per component, which suits the small magnitudes compared here but
// would be too strict for coordinates in the thousands.
constexpr float kTolerance = 1e-4f;

// Compares by component instead of with ==, because the vector's own equality is tighter: it
// already rejects a difference of 1e-4.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same orientation, whatever the sign of the quaternion.
void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected) {
    // For unit quaternions the dot product is the cosine of half the angle between them, and q and
    // -q give 1 and -1. A slack of 1e-5 in that cosine lets through about half a degree, so this
    // check is coarser than it looks.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(actual, expected)), 1.0f, 1e-5f)
        << "got (" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w << ")";
}

// Angles compared on the circle, so 359.9999 matches 0.
void ExpectSameAngles(const Vector3& actual, const Vector3& expected) {
    // Axes are checked one by one, so two triples that describe the same rotation, such as (100,
    // 0, 0) and (80, 180, 180), do not match here although ExpectSameRotation accepts them.
    EXPECT_NEAR(Mathf::DeltaAngle(actual.x, expected.x), 0.0f, 0.01f) << "x " << actual.x;
    EXPECT_NEAR(Mathf::DeltaAngle(actual.y, expected.y), 0.0f, 0.01f) << "y " << actual.y;
    EXPECT_NEAR(Mathf::DeltaAngle(actual.z, expected.z), 0.0f, 0.01f) << "z " << actual.z;
}

}  // namespace

TEST(Vector3, EqualityIsApproximateAtTheEngineThreshold) {
    // The two lines bracket the threshold: a difference of about 1e-6 still counts as equal, one
    // of about 1e-4 does not.
    EXPECT_EQ((Vector3{1, 2, 3}), (Vector3{1.000001f, 2, 3}));
    EXPECT_NE((Vector3{1, 2, 3}), (Vector3{1.0001f, 2, 3}));
    // A vector this short has no dependable direction, so it normalises to zero instead of being
    // scaled up to (1, 0, 0).
    EXPECT_EQ((Vector3{1e-6f, 0, 0}).Normalized(), Vector3::Zero());
    ExpectNear((Vector3{3, 0, 4}).Normalized(), {0.6f, 0, 0.8f});
}

TEST(Vector3, GeometryTable) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Forward(), Vector3::Right()), 90.0f);
    // A zero vector has no direction; the angle is defined as 0 instead of coming out of a
    // division by zero.
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Right()), 0.0f);
    EXPECT_NEAR(Vector3::Angle(Vector3::Forward(), Vector3::Back()), 180.0f, 1e-3f);
    // Left-handed: forward to right is a positive turn about up.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()), -90.0f);
    ExpectNear(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    // The length of the second vector must not matter: the dot product is 15, divided by the
    // squared length 25 gives 0.6, and 0.6 * 5 = 3.
    ExpectNear(Vector3::Project({2, 3, 4}, {0, 5, 0}), {0, 3, 0});
    // Here the squared length is 0, so the result has to be zero rather than NaN.
    ExpectNear(Vector3::Project({2, 3, 4}, Vector3::Zero()), Vector3::Zero());
    ExpectNear(Vector3::ProjectOnPlane({2, 3, 4}, Vector3::Up()), {2, 0, 4});
    // With a unit normal, v - 2(v.n)n has v.n = -1, which adds 2 to y and turns -1 into 1.
    ExpectNear(Vector3::Reflect({1, -1, 0}, Vector3::Up()), {1, 1, 0});
    ExpectNear(Vector3::ClampMagnitude({0, 0, 10}, 2), {0, 0, 2});
    ExpectNear(Vector3::ClampMagnitude({0, 0, 1}, 2), {0, 0, 1});
    // The step is a distance, not a fraction. A step of 30 over a gap of 10 must stop on the
    // target.
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 3), {0, 0, 3});
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 30), {0, 0, 10});
    // Lerp clamps t = 2 to 1 and stays at the end point, while the unclamped form goes on to 2 *
    // 10 = 20.
    ExpectNear(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 2), {10, 0, 0});
    ExpectNear(Vector3::LerpUnclamped({0, 0, 0}, {10, 0, 0}, 2), {20, 0, 0});
    ExpectNear(Vector3::Scale({1, 2, 3}, {2, 3, 4}), {2, 6, 12});
    EXPECT_FLOAT_EQ((Vector3{1, 2, 3})[2], 3.0f);
}

TEST(Vector3, SmoothDampSettlesWithoutOvershoot) {
    Vector3 position{0, 0, 0};
    Vector3 velocity;
    float highest = 0;
    for (int frame = 0; frame < 300; ++frame) {
        // The velocity is both read and updated by the call, so the same variable has to be
        // carried from frame to frame. The 300 steps cover 5 seconds, over sixteen times the
        // smoothing time of 0.3.
        position = Vector3::SmoothDamp(position, {0, 0, 5}, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        // Keeps the peak, since an overshoot that settled back later would not show in the final
        // position.
        highest = std::max(highest, position.z);
    }
    EXPECT_LE(highest, 5.0f);
    EXPECT_NEAR(position.z, 5.0f, 1e-3f);
}

TEST(Vector2, ConvertsToAndFromVector3AndSignsAnticlockwise) {
    // The conversions are implicit: widening fills z with 0, narrowing drops the extra components
    // without complaint.
    Vector3 v3 = Vector2{1, 2};
    EXPECT_EQ(v3, (Vector3{1, 2, 0}));
    Vector2 v2 = Vector3{4, 5, 6};
    EXPECT_EQ(v2, (Vector2{4, 5}));
    Vector3 fromV4 = Vector4{1, 2, 3, 4};
    EXPECT_EQ(fromV4, (Vector3{1, 2, 3}));
    EXPECT_EQ(Vector4::FromVector3({1, 2, 3}, 1), (Vector4{1, 2, 3, 1}));
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::Up(), Vector2::Right()), -90.0f);
}

TEST(Quaternion, EulerRotatesLeftHanded) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
    // A positive turn about x tips the forward direction down, which is easy to get backwards when
    // porting right-handed formulas.
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up());
    // z first, then x, then y.
    Quaternion composed = Quaternion::AngleAxis(45, Vector3::Up()) *
                          Quaternion::AngleAxis(30, Vector3::Right()) *
                          Quaternion::AngleAxis(60, Vector3::Forward());
    ExpectSameRotation(Quaternion::Euler(30, 45, 60), composed);
    ExpectSameRotation(Quaternion::Euler({30, 45, 60}), composed);
}

TEST(Quaternion, EulerAnglesTable) {
    struct Case {
        Vector3 in;
        Vector3 out;
    };
    // Expected angles lie in [0, 360), so -10 becomes 350 and 765 becomes 45. For x = 100 the
    // equivalent triple has x = 180 - 100 = 80 with y and z each turned by 180. At x = 90 z is
    // folded into y, 30 - 20 = 10; at x = -90 the sum survives instead, 30 + 20 = 50. The 89.9 row
    // makes sure the pole handling does not start too early.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 720 + 45, 0}, {0, 45, 0}},
        {{100, 0, 0}, {80, 180, 180}},  // x beyond 90 comes back as the other triple
        {{89.9f, 30, 20}, {89.9f, 30, 20}},
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},  // at the pole only y - z survives
        {{-90, 30, 20}, {270, 50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Euler(" << c.in.x << ", " << c.in.y << ", " << c.in.z << ")");
        Vector3 angles = Quaternion::Euler(c.in).EulerAngles();
        ExpectSameAngles(angles, c.out);
        // ExpectSameAngles treats 360 and 0 as equal, so the half-open range needs its own check.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(angles[i], 0.0f);
            EXPECT_LT(angles[i], 360.0f);
        }
        // The triple may differ from the input, but it must rebuild the same orientation.
        ExpectSameRotation(Quaternion::Euler(angles), Quaternion::Euler(c.in));
    }
}

TEST(Quaternion, LookRotationTable) {
    struct Case {
        Vector3 forward;
        Vector3 up;
        Vector3 euler;
    };
    // Neither the length of forward nor a perpendicular up is required. With up set to right, the
    // roll is 270 because a positive turn of 90 about z would carry up to the left. A zero forward
    // gives the identity.
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Up(), {0, 0, 0}},
        {Vector3::Right(), Vector3::Up(), {0, 90, 0}},
        {Vector3::Back(), Vector3::Up(), {0, 180, 0}},
        {{0, 0, 3}, Vector3::Right(), {0, 0, 270}},
        {{0, -1, 1}, Vector3::Up(), {45, 0, 0}},
        {Vector3::Down(), Vector3::Up(), {90, 0, 0}},  // up parallel to forward: shortest turn from +z
        {Vector3::Zero(), Vector3::Up(), {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "forward " << c.forward.x << ", " << c.forward.y << ", " << c.forward.z);
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        ExpectSameRotation(q, Quaternion::Euler(c.euler));
    }
    Vector3 forward{1, 2, 3};
    // Up only settles the roll, so +z must land on the normalised direction whatever up is.
    ExpectNear(Quaternion::LookRotation(forward) * Vector3::Forward(), forward.Normalized());
}

TEST(Quaternion, AngleInverseAndFromTo) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    // The shorter way round is reported: 270 degrees one way is 90 the other.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 270, 0)), 90.0f, 1e-3f);
    Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_FLOAT_EQ(Quaternion::Angle(q, Quaternion{-q.x, -q.y, -q.z, -q.w}), 0.0f);
    EXPECT_EQ(Quaternion::Inverse(q) * q, Quaternion::Identity());
    ExpectNear(Quaternion::FromToRotation(Vector3::Up(), {0, 0, 2}) * Vector3::Up(), Vector3::Forward());
    // Opposite vectors have a zero cross product and so no unique axis. Only the rotated vector is
    // checked, since any perpendicular axis would be correct.
    ExpectNear(Quaternion::FromToRotation(Vector3::Forward(), Vector3::Back()) * Vector3::Forward(),
               Vector3::Back());
    ExpectSameRotation(Quaternion::AngleAxis(30, Vector3::Zero()), Quaternion::Identity());
    float angle = 0;
    Vector3 axis;
    // The axis is given with length 2 and must come back with length 1.
    Quaternion::AngleAxis(30, {0, 2, 0}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 30.0f, 1e-3f);
    ExpectNear(axis, Vector3::Up());
}

TEST(Quaternion, InterpolationTable) {
    Quaternion from = Quaternion::Identity();
    Quaternion to = Quaternion::Euler(0, 90, 0);
    // The same rotation as the target, but its dot product with the start is negative. A blend
    // that ignored the sign would travel 270 degrees instead of 90.
    Quaternion flipped{-to.x, -to.y, -to.z, -to.w};
    ExpectSameRotation(Quaternion::Slerp(from, to, 0.5f), Quaternion::Euler(0, 45, 0));
    ExpectSameRotation(Quaternion::Slerp(from, to, 2.0f), to);
    ExpectSameRotation(Quaternion::SlerpUnclamped(from, to, 2.0f), Quaternion::Euler(0, 180, 0));
    // Both the spherical and the normalised blend take the short way to a negated target.
    ExpectSameRotation(Quaternion::Slerp(from, flipped, 0.5f), Quaternion::Euler(0, 45, 0));
    // Halfway, both kinds of blend agree by symmetry, so the normalised one can be held to exactly
    // 45 degrees.
    ExpectSameRotation(Quaternion::Lerp(from, flipped, 0.5f), Quaternion::Euler(0, 45, 0));
    ExpectSameRotation(Quaternion::Lerp(from, to, -1.0f), from);
    Quaternion nlerp = Quaternion::LerpUnclamped(from, to, 0.25f);
    // A plain component blend at 0.25 would have length of about 0.94, so this fails if the final
    // normalisation is lost.
    EXPECT_NEAR(Quaternion::Dot(nlerp, nlerp), 1.0f, 1e-5f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::RotateTowards(from, to, 30), from), 30.0f, 1e-2f);
    // The limit is in degrees; 200 exceeds the 90 available and must stop at the target.
    ExpectSameRotation(Quaternion::RotateTowards(from, to, 200), to);
}

TEST(Matrix4x4, LayoutIsColumnMajorWithRowColumnAccess) {
    Matrix4x4 m = Matrix4x4::Translate({1, 2, 3});
    EXPECT_FLOAT_EQ(m(0, 3), 1.0f);
    // Row 0 of column 3 sits at 3 * 4 + 0 = 12; row-major storage would put it at index 3.
    EXPECT_FLOAT_EQ(m.Data()[12], 1.0f);
    EXPECT_EQ(m.GetColumn(3), (Vector4{1, 2, 3, 1}));
    EXPECT_EQ(m.GetRow(1), (Vector4{0, 1, 0, 2}));
    EXPECT_EQ(m.Transpose().GetColumn(1), m.GetRow(1));
    // Directions ignore the translation, unlike points.
    ExpectNear(m.MultiplyVector({1, 1, 1}), {1, 1, 1});
}

TEST(Matrix4x4, TRSComposesScaleRotationTranslation) {
    Matrix4x4 trs = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    // Scaling gives (0, 0, 2), the turn about y gives (2, 0, 0), and the translation gives (3, 2,
    // 3). Any other order ends elsewhere.
    ExpectNear(trs.MultiplyPoint({0, 0, 1}), {3, 2, 3});
    ExpectNear(trs.MultiplyPoint3x4({0, 0, 1}), {3, 2, 3});
    ExpectNear(trs.Inverse().MultiplyPoint({3, 2, 3}), {0, 0, 1});
    EXPECT_TRUE((trs * trs.Inverse()).GetColumn(0) == (Vector4{1, 0, 0, 0}));
    // A zero scale makes the matrix singular; the answer is the zero matrix, not infinities or
    // NaN.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).Inverse(), Matrix4x4::Zero());
    EXPECT_TRUE(Matrix4x4::Identity().IsIdentity());
}

TEST(Matrix4x4, CameraLooksAlongPositiveZIntoOpenGLClipDepth) {
    Matrix4x4 projection = Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.5f, 100);
    Vector3 onAxis = projection.MultiplyPoint({0, 0, 10});
    EXPECT_NEAR(onAxis.x, 0.0f, 1e-6f);
    EXPECT_NEAR(onAxis.y, 0.0f, 1e-6f);
    // The near plane maps to -1 and the far plane to 1, which holds only if the point product
    // divides by w.
    EXPECT_NEAR(projection.MultiplyPoint({0, 0, 0.5f}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(projection.MultiplyPoint({0, 0, 100}).z, 1.0f, 1e-4f);
    EXPECT_GT(projection.MultiplyPoint({1, 0, 10}).x, 0.0f);  // right stays right
    // A point on the edge of the vertical field of view lands on the top of clip space.
    EXPECT_NEAR(projection.MultiplyPoint({0, std::tan(30 * Mathf::Deg2Rad) * 10, 10}).y, 1.0f, 1e-4f);

    Vector3 eye{0, 5, -10};
    Matrix4x4 view = Matrix4x4::LookAtView(eye, Vector3::Zero());
    ExpectNear(view.MultiplyPoint(Vector3::Zero()), {0, 0, Vector3::Distance(eye, Vector3::Zero())});
    ExpectNear(view.MultiplyPoint({3, 0, 0}), {3, 0, Vector3::Distance(eye, Vector3::Zero())});
    // The view matrix has to be the inverse of the camera's placement, so their product is the
    // identity.
    Matrix4x4 roundTrip = view * Matrix4x4::LookAt(eye, Vector3::Zero());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(roundTrip.GetColumn(i), Matrix4x4::Identity().GetColumn(i));
}

TEST(Mathf, RoundingAndWrappingTable) {
    // Ties go to the even neighbour: 0.5 gives 0, yet 1.5 and 2.5 both give 2.
    const std::pair<float, int> rounding[] = {{0.5f, 0},  {1.5f, 2},   {2.5f, 2},
                                              {-0.5f, 0}, {-1.5f, -2}, {2.6f, 3}};
    for (auto [value, expected] : rounding)
        EXPECT_EQ(Mathf::RoundToInt(value), expected) << value;
    EXPECT_FLOAT_EQ(Mathf::Round(3.5f), 4.0f);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    // Zero counts as positive, so the sign is 1 here and not 0.
    EXPECT_FLOAT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::Sign(-0.1f), -1.0f);

    // Negative input wraps upward, where fmod would return -1.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 360), 359.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(370, 360), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(360, 360), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20.0f);
    // A half turn is reported as +180 in both directions, so the result lies in (-180, 180].
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 180), 180.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, -180), 180.0f);
    // The result is not wrapped again: 350 plus half of the 20 degree gap is 360, not 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 20), 10.0f);
}

TEST(Mathf, InterpolationAndComparison) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15.0f);
    // An empty range returns 0 instead of dividing by zero.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5, 5, 3), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(0, 10, 15), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    // A strict comparison against a purely relative tolerance would reject two zeros.
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(Mathf::Min({}), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::Max({3, 9, 1}), 9.0f);
    // 100 is 28 away from 128 but 36 away from 64.
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(100), 128);
    EXPECT_EQ(Mathf::NextPowerOfTwo(129), 256);
    float velocity = 0;
    float value = 0;
    for (int frame = 0; frame < 300; ++frame)
        value = Mathf::SmoothDamp(value, 1, velocity, 0.2f, 100, 1 / 60.0f);
    EXPECT_NEAR(value, 1.0f, 1e-3f);
}

TEST(Color, HsvRoundTripsAndOperators) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    // Hue is a fraction of the full circle. For (0.5, 0.25, 0.5) the value is 0.5, the saturation
    // (0.5 - 0.25) / 0.5 = 0.5, and the hue 300 / 360. Gray has no hue and reports 0.
    const Case cases[] = {
        {Color::Red(), 0, 1, 1},         {Color::Green(), 1 / 3.0f, 1, 1},
        {Color::Blue(), 2 / 3.0f, 1, 1}, {{0.5f, 0.25f, 0.5f}, 5 / 6.0f, 0.5f, 0.5f},
        {Color::Gray(), 0, 0, 0.5f},
    };
    for (const Case& c : cases) {
        // Starting outside the valid range exposes an output that was never written.
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
        EXPECT_EQ(Color::HSVToRGB(h, s, v), c.rgb);
    }
    // Hue 1 is the full circle and meets red again.
    EXPECT_EQ(Color::HSVToRGB(1.0f, 1, 1), Color::Red());
    EXPECT_EQ((Color{1, 0, 0}).a, 1.0f);
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 2), Color::White());
    // Scaling applies to alpha too.
    EXPECT_EQ(Color::White() * 0.5f, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(Color::FromBytes(255, 0, 51), (Color{1, 0, 0.2f}));
    EXPECT_EQ(Color::ToByte(1.5f), 255);
}

/*
 * Builds and applies 4x4 transforms by handing the arithmetic to glm, while the public type stays
 * a plain array of sixteen floats. The matrix overload of ToGlm and its counterpart FromGlm copy
 * the elements in column-major order, so no index is reshuffled on the way. TRS, LookAt and
 * LookAtView are composed from the simpler factories, and the Multiply methods go through the
 * matrix-vector operator with w set to 1 or 0.
 */
#include "platform/math/Matrix4x4.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>

namespace platform {
namespace {

glm::mat4 ToGlm(const Matrix4x4& m) {
    return glm::make_mat4(m.Data());
}

Matrix4x4 FromGlm(const glm::mat4& g) {
    Matrix4x4 m;
    std::copy_n(glm::value_ptr(g), 16, &m[0]);
    return m;
}

glm::vec3 ToGlm(const Vector3& v) {
    return {v.x, v.y, v.z};
}

}  // namespace

Matrix4x4 Matrix4x4::Identity() {
    return FromGlm(glm::mat4(1.0f));
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    // Read right to left: with scale 2, no rotation and position (5, 0, 0), the point (1, 0, 0)
    // goes to x = 2 and then x = 7.
    return Translate(position) * Rotate(rotation) * Scale(scale);
}

Matrix4x4 Matrix4x4::Translate(const Vector3& offset) {
    return FromGlm(glm::translate(glm::mat4(1.0f), ToGlm(offset)));
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& rotation) {
    // mat4_cast assumes unit length; a quaternion that has drifted would otherwise put scale or
    // skew into the matrix.
    Quaternion unit = rotation.Normalized();
    return FromGlm(glm::mat4_cast(glm::quat(unit.w, unit.x, unit.y, unit.z)));
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale) {
    return FromGlm(glm::scale(glm::mat4(1.0f), ToGlm(scale)));
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::One());
}

// Undoes LookAt() in reverse order: the eye is moved to the origin first, then the inverse
// rotation swings the target direction onto +z.
Matrix4x4 Matrix4x4::LookAtView(const Vector3& eye, const Vector3& target, const Vector3& up) {
    // Built from the same basis as LookAt(), so a camera node and its view matrix always agree.
    return Rotate(Quaternion::Inverse(Quaternion::LookRotation(target - eye, up))) * Translate(-eye);
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    // Naming the LH_NO variant fixes handedness and depth range whatever glm's configuration
    // macros say. A zNear of 0 would collapse every depth to 1.
    return FromGlm(glm::perspectiveLH_NO(glm::radians(fovDegrees), aspect, zNear, zFar));
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    return FromGlm(glm::orthoLH_NO(left, right, bottom, top, zNear, zFar));
}

Vector4 Matrix4x4::GetColumn(int column) const {
    const float* c = values_ + column * 4;
    return {c[0], c[1], c[2], c[3]};
}

Vector4 Matrix4x4::GetRow(int row) const {
    // Elements of a row lie four apart: row 1 is elements 1, 5, 9 and 13.
    return {values_[row], values_[4 + row], values_[8 + row], values_[12 + row]};
}

void Matrix4x4::SetColumn(int column, const Vector4& value) {
    for (int row = 0; row < 4; ++row)
        (*this)(row, column) = value[row];
}

void Matrix4x4::SetRow(int row, const Vector4& value) {
    for (int column = 0; column < 4; ++column)
        (*this)(row, column) = value[column];
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& point) const {
    Vector4 result = *this * Vector4::FromVector3(point, 1.0f);
    // An affine matrix leaves w at 1, so the divide changes nothing. Under Perspective() w is the
    // view depth, and a w of 0 gives infinities or NaN.
    float inverseW = 1.0f / result.w;
    return {result.x * inverseW, result.y * inverseW, result.z * inverseW};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& point) const {
    // Correct only while the bottom row is 0, 0, 0, 1, since w is not divided out.
    return *this * Vector4::FromVector3(point, 1.0f);
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& vector) const {
    return *this * Vector4::FromVector3(vector, 0.0f);
}

Matrix4x4 Matrix4x4::Inverse() const {
    // glm would hand back infinities for a singular matrix; callers test for zero instead.
    if (Determinant() == 0.0f) return Zero();
    return FromGlm(glm::inverse(ToGlm(*this)));
}

Matrix4x4 Matrix4x4::Transpose() const {
    return FromGlm(glm::transpose(ToGlm(*this)));
}

float Matrix4x4::Determinant() const {
    return glm::determinant(ToGlm(*this));
}

bool Matrix4x4::IsIdentity() const {
    // The comparison is exact, so a matrix times its own inverse may fail this test through
    // rounding.
    return *this == Identity();
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    return FromGlm(ToGlm(a) * ToGlm(b));
}

Vector4 operator*(const Matrix4x4& m, const Vector4& v) {
    glm::vec4 result = ToGlm(m) * glm::vec4(v.x, v.y, v.z, v.w);
    return {result.x, result.y, result.z, result.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    return std::equal(a.values_, a.values_ + 16, b.values_);
}

}  // namespace platform

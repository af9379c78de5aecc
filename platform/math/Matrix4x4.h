#pragma once
// A 4x4 transform, stored column-major as OpenGL expects (Data() uploads as is); m(row, col) reads
// element `row` of column `col`. Points are column vectors: (A * B) applies B first.
//
// Cameras follow the world: left-handed, y up, looking along +z. LookAtView() and Perspective() build
// view and projection matrices for such a camera; Perspective() maps view depth near..far to clip
// depth -1..1 (OpenGL's convention, used by the OpenGL ES renderer).
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace platform {

class Matrix4x4 {
public:
    /// The zero matrix.
    constexpr Matrix4x4() = default;

    static Matrix4x4 Zero() { return {}; }
    static Matrix4x4 Identity();
    /// Translation, rotation and scale: scales first, then rotates, then translates.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& offset);
    static Matrix4x4 Rotate(const Quaternion& rotation);
    static Matrix4x4 Scale(const Vector3& scale);
    /// Places an object at `from` with +z towards `to` (object to world, as the engine's LookAt).
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up = Vector3::Up());
    /// World-to-camera matrix of a camera at `eye` looking at `target`: the inverse of LookAt().
    static Matrix4x4 LookAtView(const Vector3& eye, const Vector3& target, const Vector3& up = Vector3::Up());
    /// Projection of a camera looking along +z with a vertical field of view in degrees.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    /// Orthographic projection of the box left..right, bottom..top, zNear..zFar along +z.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    float& operator()(int row, int column) { return values_[column * 4 + row]; }
    float operator()(int row, int column) const { return values_[column * 4 + row]; }
    /// Element `index` in column-major order.
    float& operator[](int index) { return values_[index]; }
    float operator[](int index) const { return values_[index]; }
    const float* Data() const { return values_; }

    Vector4 GetColumn(int column) const;
    Vector4 GetRow(int row) const;
    void SetColumn(int column, const Vector4& value);
    void SetRow(int row, const Vector4& value);
    /// The translation part.
    Vector3 GetPosition() const { return {values_[12], values_[13], values_[14]}; }

    /// Transforms a point with the projective divide by w.
    Vector3 MultiplyPoint(const Vector3& point) const;
    /// Transforms a point by an affine matrix (no divide; faster).
    Vector3 MultiplyPoint3x4(const Vector3& point) const;
    /// Transforms a direction (no translation).
    Vector3 MultiplyVector(const Vector3& vector) const;

    /// The zero matrix when this one is singular.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    float Determinant() const;
    bool IsIdentity() const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& m, const Vector4& v);
    /// Exact element comparison.
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);

private:
    float values_[16] = {};
};

}  // namespace platform

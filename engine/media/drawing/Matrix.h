#pragma once

#include <glm/mat4x4.hpp>

namespace Drawing {

// A 4×4 transform with Direct3D's row-vector meaning: a * b applies a first, then b, so "parent × own"
// applies the parent to the quad first, as the drawing code is written. glm works with column vectors;
// the product is reversed here and nowhere else. Glm() is what the device takes.
class Matrix {
public:
    Matrix() = default;
    explicit Matrix(const glm::mat4& columnForm) : m_m(columnForm) {}

    static Matrix Identity() { return Matrix(); }
    static Matrix Translation(float x, float y, float z);
    static Matrix Scaling(float x, float y, float z);
    static Matrix RotationX(float radians);
    static Matrix RotationY(float radians);
    static Matrix RotationZ(float radians);
    // Direct3D's left-handed projections and view.
    static Matrix OrthoOffCenterLH(float left, float right, float bottom, float top, float zNear, float zFar);
    static Matrix LookAtLH(float eyeX, float eyeY, float eyeZ, float atX, float atY, float atZ, float upX,
                           float upY, float upZ);

    Matrix operator*(const Matrix& then) const { return Matrix(then.m_m * m_m); }
    bool operator==(const Matrix& other) const { return m_m == other.m_m; }

    // Where the point (x, y, z) goes.
    void TransformPoint(float x, float y, float z, float* outX, float* outY, float* outZ) const;

    const glm::mat4& Glm() const { return m_m; }

private:
    glm::mat4 m_m{1.0f};
};

}  // namespace Drawing

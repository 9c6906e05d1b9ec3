#include "engine/media/drawing/Matrix.h"

#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/vec4.hpp>

namespace Drawing {

Matrix Matrix::Translation(float x, float y, float z) {
    return Matrix(glm::translate(glm::mat4(1.0f), glm::vec3(x, y, z)));
}

Matrix Matrix::Scaling(float x, float y, float z) {
    return Matrix(glm::scale(glm::mat4(1.0f), glm::vec3(x, y, z)));
}

// Direct3D's rotations turn clockwise when looking along the axis toward the origin in its left-handed
// space; written out so that the angles mean what the drawing code expects.
Matrix Matrix::RotationX(float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    glm::mat4 m(1.0f);
    // Row-vector form: y' = y c - z s, z' = y s + z c.
    m[1][1] = c;
    m[1][2] = s;
    m[2][1] = -s;
    m[2][2] = c;
    return Matrix(m);
}

Matrix Matrix::RotationY(float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    glm::mat4 m(1.0f);
    // Row-vector form: x' = x c + z s, z' = -x s + z c.
    m[0][0] = c;
    m[0][2] = -s;
    m[2][0] = s;
    m[2][2] = c;
    return Matrix(m);
}

Matrix Matrix::RotationZ(float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    glm::mat4 m(1.0f);
    // Row-vector form: x' = x c - y s, y' = x s + y c.
    m[0][0] = c;
    m[0][1] = s;
    m[1][0] = -s;
    m[1][1] = c;
    return Matrix(m);
}

Matrix Matrix::OrthoOffCenterLH(float left, float right, float bottom, float top, float zNear, float zFar) {
    return Matrix(glm::orthoLH_ZO(left, right, bottom, top, zNear, zFar));
}

Matrix Matrix::LookAtLH(float eyeX, float eyeY, float eyeZ, float atX, float atY, float atZ, float upX,
                        float upY, float upZ) {
    return Matrix(
        glm::lookAtLH(glm::vec3(eyeX, eyeY, eyeZ), glm::vec3(atX, atY, atZ), glm::vec3(upX, upY, upZ)));
}

void Matrix::TransformPoint(float x, float y, float z, float* outX, float* outY, float* outZ) const {
    const glm::vec4 p = m_m * glm::vec4(x, y, z, 1.0f);
    const float w = p.w != 0.0f ? p.w : 1.0f;
    if (outX != nullptr) *outX = p.x / w;
    if (outY != nullptr) *outY = p.y / w;
    if (outZ != nullptr) *outZ = p.z / w;
}

}  // namespace Drawing

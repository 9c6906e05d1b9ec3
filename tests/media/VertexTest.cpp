// Quad geometry and colours as the boards build them, without drawing.
#include <gtest/gtest.h>

#include "engine/media/drawing/Matrix.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/Vertex.h"

namespace {

struct Corners {
    float left, top, right, bottom;
};

// The board's quad after its world transform (vertices 2 top-left and 1 bottom-right).
Corners Transformed(Drawing::Vertex& vertex, const Drawing::Matrix& world) {
    vertex.Update();
    Corners c{};
    world.TransformPoint(vertex.m_vertices[2].x, vertex.m_vertices[2].y, 0, &c.left, &c.top, nullptr);
    world.TransformPoint(vertex.m_vertices[1].x, vertex.m_vertices[1].y, 0, &c.right, &c.bottom, nullptr);
    return c;
}

TEST(Vertex, WorldTransformPlacesTheQuad) {
    struct Case {
        const char* name;
        int width, height, x, y;
        float scale;
        Corners expected;
    };
    const Case cases[] = {
        {"one to one", 100, 50, 10, 20, 1.0f, {9.5f, 19.5f, 109.5f, 69.5f}},
        {"scale 2 about the centre", 100, 50, 10, 20, 2.0f, {-41.0f, -6.0f, 159.0f, 94.0f}},
        // Width 5: the integer half 2 is the centre ((-5.5 + 9.5) / 2), not 2.5.
        {"odd width centred on the integer half", 5, 4, 0, 0, 3.0f, {-5.5f, -5.5f, 9.5f, 6.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drawing::TextureBoard board;
        board.m_pVertex = new Drawing::Vertex();
        board.m_pVertex->m_width = c.width;
        board.m_pVertex->m_height = c.height;
        board.m_x = c.x;
        board.m_y = c.y;
        board.m_scale = c.scale;
        const Corners got = Transformed(*board.m_pVertex, board.GetWorldTransform());
        EXPECT_FLOAT_EQ(got.left, c.expected.left);
        EXPECT_FLOAT_EQ(got.top, c.expected.top);
        EXPECT_FLOAT_EQ(got.right, c.expected.right);
        EXPECT_FLOAT_EQ(got.bottom, c.expected.bottom);
    }
}

TEST(Vertex, CornerOrderAndAlpha) {
    Drawing::Vertex vertex;
    vertex.m_width = 2;
    vertex.m_height = 2;
    vertex.m_colorTopLeft = 0x80000001u;
    vertex.m_colorBottomLeft = 0x80000002u;
    vertex.m_colorTopRight = 0x80000003u;
    vertex.m_colorBottomRight = 0x80000004u;
    vertex.m_alpha = 128;
    vertex.m_keepCornerAlpha = 1;
    vertex.Update();
    // Strip order: top-right, bottom-right, top-left, bottom-left; 128 × 128 / 255 = 64.25 → 64.
    EXPECT_EQ(vertex.m_vertices[0].diffuse, 0x40000003u);
    EXPECT_EQ(vertex.m_vertices[1].diffuse, 0x40000004u);
    EXPECT_EQ(vertex.m_vertices[2].diffuse, 0x40000001u);
    EXPECT_EQ(vertex.m_vertices[3].diffuse, 0x40000002u);
    vertex.m_keepCornerAlpha = 0;
    vertex.ApplyColors();
    EXPECT_EQ(vertex.m_vertices[0].diffuse, 0x80000003u);
    EXPECT_FLOAT_EQ(vertex.m_vertices[0].x, 1.5f);
    EXPECT_FLOAT_EQ(vertex.m_vertices[0].y, -0.5f);
    EXPECT_FLOAT_EQ(vertex.m_vertices[3].x, -0.5f);
    EXPECT_FLOAT_EQ(vertex.m_vertices[3].y, 1.5f);
}

TEST(Vertex, SourceRectangleCoordinates) {
    // A 32 × 32 board over a 128 × 32 texture, second cell.
    Drawing::TextureBoard board;
    board.m_pVertex = new Drawing::Vertex();
    board.m_pVertex->m_width = 32;
    board.m_pVertex->m_height = 32;
    board.m_texture = std::make_shared<Drawing::Texture>();
    board.m_texture->m_width = 128;
    board.m_texture->m_height = 32;
    board.SetSourceRect(32, 0);
    const Platform::QuadVertex* v = board.m_pVertex->m_vertices;
    EXPECT_FLOAT_EQ(v[2].u, 0.25f);
    EXPECT_FLOAT_EQ(v[0].u, 0.5f);
    EXPECT_FLOAT_EQ(v[2].v, 0.0f);
    EXPECT_FLOAT_EQ(v[3].v, 1.0f);
    // Without a texture nothing changes.
    board.m_texture.reset();
    board.SetSourceRect(0, 0);
    EXPECT_FLOAT_EQ(v[2].u, 0.25f);
}

TEST(Matrix, ProductAppliesTheLeftOperandFirst) {
    const Drawing::Matrix moveThenScale =
        Drawing::Matrix::Translation(1.0f, 0.0f, 0.0f) * Drawing::Matrix::Scaling(10.0f, 10.0f, 1.0f);
    float x = 0;
    moveThenScale.TransformPoint(1.0f, 0.0f, 0.0f, &x, nullptr, nullptr);
    EXPECT_FLOAT_EQ(x, 20.0f);
    // A quarter turn about Z takes +x to +y (downward on screen).
    float y = 0;
    Drawing::Matrix::RotationZ(static_cast<float>(M_PI / 2))
        .TransformPoint(1.0f, 0.0f, 0.0f, &x, &y, nullptr);
    EXPECT_NEAR(x, 0.0f, 1e-6);
    EXPECT_NEAR(y, 1.0f, 1e-6);
}

}  // namespace

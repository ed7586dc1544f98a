/*
 * Tries the polygon helpers on small hand-drawn outlines whose shape and area are known. Signed
 * area is the yardstick: its sign tells the winding, and its sum over the triangles tells how much
 * of an outline they cover. Input that yields no polygon, such as points on one line, must come
 * back as 0 or false.
 */
#include "engine/physics/PolygonTools.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

float TotalArea(const std::vector<PolygonTools::Triangle>& tris) {
    float sum = 0;
    for (const auto& t : tris) sum += PolygonTools::SignedArea(t);
    return sum;
}

TEST(PolygonToolsTest, ConvexityInEitherWinding) {
    const std::vector<Vec2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const std::vector<Vec2> clockwise(square.rbegin(), square.rend());
    const std::vector<Vec2> l{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    std::vector<Vec2> star;  // a pentagram: every turn to the left, round twice
    for (int i = 0; i < 5; ++i) star.push_back(RotateDeg({0, 1}, i * 144.0f));
    EXPECT_TRUE(PolygonTools::IsConvex(square));
    EXPECT_TRUE(PolygonTools::IsConvex(clockwise));
    EXPECT_FALSE(PolygonTools::IsConvex(l));
    // Five left turns of 144 degrees add up to 720, not 360, so a check of the turns' signs alone
    // would call the star convex.
    EXPECT_FALSE(PolygonTools::IsConvex(star));
    EXPECT_FALSE(PolygonTools::IsSimple(star));
    EXPECT_TRUE(PolygonTools::IsSimple(l));
    EXPECT_GT(PolygonTools::SignedArea(square), 0);
    EXPECT_LT(PolygonTools::SignedArea(clockwise), 0);
}

TEST(PolygonToolsTest, HullDropsInnerWeldedAndStraightPoints) {
    const std::vector<Vec2> points{{0, 0}, {1, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}, {0, 0.0001f}};
    std::array<Vec2, 8> hull{};
    // Four corners remain: {1, 0} lies on an edge, {1, 1} inside, and {0, 0.0001} within the 0.001
    // tolerance of {0, 0}.
    ASSERT_EQ(PolygonTools::ConvexHull(points, 0.001f, hull), 4);
    EXPECT_NEAR(PolygonTools::SignedArea(std::span<const Vec2>(hull.data(), 4)), 4, 1e-4f);
    const std::vector<Vec2> line{{0, 0}, {1, 1}, {2, 2}};
    EXPECT_EQ(PolygonTools::ConvexHull(line, 0.001f, hull), 0);
}

TEST(PolygonToolsTest, TriangulationCoversTheOutlineExactly) {
    const std::vector<std::vector<Vec2>> outlines{
        {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},                  // L
        {{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}},                  // L clockwise
        {{0, 0}, {4, 0}, {4, 3}, {3, 3}, {3, 1}, {1, 1}, {1, 3}, {0, 3}},  // U
        {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}},                          // straight run
    };
    for (const auto& outline : outlines) {
        std::vector<PolygonTools::Triangle> tris;
        ASSERT_TRUE(PolygonTools::Triangulate(outline, tris));
        // The L covers 3 and the U 12 - 4 = 8. The clockwise L gives -3, hence abs, while its
        // triangles must still be positive.
        EXPECT_NEAR(TotalArea(tris), std::abs(PolygonTools::SignedArea(outline)), 1e-4f);
        for (const auto& t : tris) EXPECT_GT(PolygonTools::SignedArea(t), 0);
    }
}

TEST(PolygonToolsTest, ACrossedOutlineIsRefused) {
    // The edges {0, 0}-{2, 2} and {2, 0}-{0, 2} cross at {1, 1}; the two halves wind opposite ways
    // and their signed areas cancel to 0.
    const std::vector<Vec2> bowtie{{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    std::vector<PolygonTools::Triangle> tris;
    EXPECT_FALSE(PolygonTools::Triangulate(bowtie, tris));
    EXPECT_TRUE(tris.empty());
    EXPECT_FALSE(PolygonTools::Triangulate(std::vector<Vec2>{{0, 0}, {1, 1}}, tris));
}

}  // namespace
}  // namespace engine

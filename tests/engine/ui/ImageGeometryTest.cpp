// The vertices images make: filled by an amount, sliced with fixed borders, aspect kept.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "support/UiFixture.h"

namespace Kestrum::Tests {
namespace {

using namespace Kestrum::Engine;

// The box around the mesh's positions, or around its texture coordinates when uv is true. The
// limits start inside out so that the first vertex replaces both; an empty mesh would leave them
// that way, so the result only means something when there are vertices.
Rect Bounds(const UiMesh& mesh, bool uv = false) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (auto& v : mesh.vertices) {
        glm::vec2 p = uv ? v.uv : v.position;
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

class ImageGeometryTest : public UiFixture {
protected:
    // Centred on its pivot, so the expected coordinates are symmetric: a width of 200 runs from
    // −100 to 100.
    Image* MakeImage(glm::vec2 size, std::shared_ptr<Sprite> sprite = nullptr) {
        auto* rt = Make("Image", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
        auto* image = rt->gameObject().AddComponent<Image>();
        image->SetSprite(std::move(sprite));
        return image;
    }
    // The sprite covers its whole texture. No pixel data is given, since the tests look only at
    // sizes and borders.
    static std::shared_ptr<Sprite> SpriteOf(int w, int h, glm::vec4 border = glm::vec4(0.0f)) {
        return Sprite::Create(UiTexture::Create(w, h, TextureFormat::Rgba8, {}), border);
    }
};

TEST_F(ImageGeometryTest, HorizontalFillCutsTheQuadAndItsUv) {
    // A 200 × 40 bar (pivot in the middle: x from −100 to 100) over a sprite in the right half of its texture.
    auto texture = UiTexture::Create(64, 16, TextureFormat::Rgba8, {});
    // The sprite starts at pixel 32 of 64, so its u runs from 0.5 to 1.0.
    auto* image = MakeImage({200, 40}, Sprite::Create(texture, Rect(32, 0, 32, 16)));
    image->SetType(Image::Type::Filled);
    // Position and u are cut by the same share. With 0.68 from the left, x ends at −100 + 0.68 ×
    // 200 = 36 and u at 0.5 + 0.68 × 0.5 = 0.84. Origin 1 fills from the right, and 1.7 is clamped
    // to a full bar.
    struct Case {
        float amount;
        int origin;
        float xMin, xMax, uMin, uMax;
    };
    const Case cases[] = {
        {1.0f, 0, -100, 100, 0.5f, 1.0f},  {0.25f, 0, -100, -50, 0.5f, 0.625f}, {0.5f, 1, 0, 100, 0.75f, 1.0f},
        {0.68f, 0, -100, 36, 0.5f, 0.84f}, {1.7f, 0, -100, 100, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        UiMesh mesh;
        image->PopulateMesh(mesh);
        // The cut moves the edge of the one quad and adds no vertices. The assertion ends the test
        // before Bounds is taken of a wrong mesh.
        ASSERT_EQ(mesh.vertices.size(), 4u) << c.amount;
        Rect p = Bounds(mesh), uv = Bounds(mesh, true);
        EXPECT_NEAR(p.xMin(), c.xMin, 1e-3f) << c.amount;
        EXPECT_NEAR(p.xMax(), c.xMax, 1e-3f) << c.amount;
        EXPECT_NEAR(p.height, 40.0f, 1e-3f);
        EXPECT_NEAR(uv.xMin(), c.uMin, 1e-4f) << c.amount;
        EXPECT_NEAR(uv.xMax(), c.uMax, 1e-4f) << c.amount;
    }
    // At 0 the mesh stays empty, with not even a quad of no width.
    image->SetFillAmount(0.0f);
    UiMesh empty;
    image->PopulateMesh(empty);
    EXPECT_TRUE(empty.vertices.empty()) << "nothing to draw at 0";
    EXPECT_EQ(image->fillAmount(), 0.0f);
}

TEST_F(ImageGeometryTest, VerticalFillFromTheTop) {
    auto* image = MakeImage({50, 100}, SpriteOf(8, 8));
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Vertical);
    image->SetFillOrigin(static_cast<int>(Image::OriginVertical::Top));
    image->SetFillAmount(0.3f);
    UiMesh mesh;
    image->PopulateMesh(mesh);
    Rect p = Bounds(mesh);
    // The image spans −50 to 50 in height, so the top 30 percent begins at 50 − 30 = 20.
    EXPECT_NEAR(p.yMin(), 20.0f, 1e-3f);
    EXPECT_NEAR(p.yMax(), 50.0f, 1e-3f);
}

TEST_F(ImageGeometryTest, SlicedKeepsBordersAndShrinksThemWhenTooSmall) {
    auto* image = MakeImage({200, 60}, SpriteOf(32, 32, {10, 10, 10, 10}));
    image->SetType(Image::Type::Sliced);
    UiMesh mesh;
    image->PopulateMesh(mesh);
    // A grid of 3 × 3 quads, each with its own four vertices.
    ASSERT_EQ(mesh.vertices.size(), 9u * 4u);
    // The bottom-left quad is the border, unstretched, with the border's share of the texture.
    EXPECT_EQ(mesh.vertices[0].position, glm::vec2(-100, -30));
    // Vertex 2 lies diagonally opposite vertex 0, so together they give the size of the corner: 10
    // × 10.
    EXPECT_EQ(mesh.vertices[2].position, glm::vec2(-90, -20));
    EXPECT_NEAR(mesh.vertices[2].uv.x, 10.0f / 32.0f, 1e-5f);

    image->rectTransform().SetSizeDelta({10, 60});  // narrower than both borders together
    mesh.Clear();
    image->PopulateMesh(mesh);
    // The image now runs from −5 to 5. The borders want 10 + 10 in a width of 10, so each shrinks
    // to 5 and the left one ends at −5 + 5 = 0.
    EXPECT_EQ(mesh.vertices[2].position.x, 0.0f) << "each border gets half the width";

    image->SetFillCenter(false);
    image->rectTransform().SetSizeDelta({200, 60});
    mesh.Clear();
    image->PopulateMesh(mesh);
    // Without its centre, the grid loses one quad.
    EXPECT_EQ(mesh.vertices.size(), 8u * 4u);
}

TEST_F(ImageGeometryTest, FilledBorderedSpriteKeepsItsRoundedStart) {
    auto* image = MakeImage({200, 40}, SpriteOf(32, 32, {12, 12, 12, 12}));
    image->SetType(Image::Type::Filled);
    image->SetFillAmount(0.5f);
    UiMesh mesh;
    image->PopulateMesh(mesh);
    Rect p = Bounds(mesh);
    EXPECT_NEAR(p.xMin(), -100.0f, 1e-3f);
    EXPECT_NEAR(p.xMax(), 0.0f, 1e-3f);
    // Filling keeps the slicing: the corner is still 12 × 12, from (−100, −20) to (−88, −8), while
    // the cut at half the width falls on x = 0.
    EXPECT_EQ(mesh.vertices[2].position, glm::vec2(-88, -8)) << "the left border is the sprite's, not stretched";
}

TEST_F(ImageGeometryTest, PreserveAspectAndNativeSize) {
    auto* image = MakeImage({200, 200}, SpriteOf(100, 50));
    // The sprite is 2 : 1, so in a square of 200 the width limits it: 200 wide, 100 high and
    // centred.
    image->SetPreserveAspect(true);
    UiMesh mesh;
    image->PopulateMesh(mesh);
    Rect p = Bounds(mesh);
    EXPECT_NEAR(p.width, 200.0f, 1e-3f);
    EXPECT_NEAR(p.height, 100.0f, 1e-3f);
    EXPECT_NEAR(p.center().y, 0.0f, 1e-3f);
    // Unlike the aspect setting, which shapes only the mesh here, this resizes the rectangle
    // itself to the sprite's 100 × 50.
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform().rect().size(), glm::vec2(100, 50));
}

}  // namespace
}  // namespace Kestrum::Tests

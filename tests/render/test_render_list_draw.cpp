// The backend draws draw data alone: a list made by hand, with no scene behind it.
#include <glm/gtc/matrix_transform.hpp>

#include "tests/render/RenderFixture.h"

namespace engine::test {
namespace {

class RenderListDrawTest : public RenderFixture {};

TEST_F(RenderListDrawTest, DrawsAHandMadeListWithoutAScene) {
    RenderList list;
    list.windowWidth = list.renderWidth = kWidth;
    list.windowHeight = list.renderHeight = kHeight;
    list.view.cameraPosition = {0, 0, 0};
    list.view.cameraRotation = Quaternion(1, 0, 0, 0);  // looking along +z
    MeshInstance box;
    box.shape = MeshShape::Box;
    box.color = Color(1, 0, 0, 1);
    box.emission = 1;  // its own colour whatever the light
    box.model = glm::translate(Matrix4(1), Vector3(0, 0, 5));
    list.meshes.push_back(box);
    // A green square over the lower-left quarter of the window's lower-left quarter.
    UiQuad q;
    q.kind = UiQuad::Kind::Shape;
    const Vector2 corners[4] = {{-1, -1}, {-0.5f, -1}, {-0.5f, -0.5f}, {-1, -0.5f}};
    std::copy(std::begin(corners), std::end(corners), q.position);
    q.localMin = {-50, -50};
    q.localMax = {50, 50};
    q.shape[0] = q.shape[1] = 50;
    q.bottom = q.top = Color(0, 1, 0, 1);
    list.uiQuads.push_back(q);
    UiDraw draw;
    draw.quadCount = 1;
    list.ui.push_back(draw);

    renderer->Draw(list);
    const PixelImage img = renderer->ReadPixels();
    ASSERT_EQ(img.width, kWidth);
    EXPECT_TRUE(Near(img.At(kWidth / 2, kHeight / 2), Color(1, 0, 0))) << "the box in the middle";
    EXPECT_TRUE(Near(img.At(kWidth / 8, kHeight / 8), Color(0, 1, 0))) << "the quad, rows bottom first";
    EXPECT_TRUE(Near(img.At(kWidth - 4, kHeight - 4), list.view.background)) << "the rest is the sky";
    EXPECT_EQ(renderer->lastInstanceCount(), 1);
}

}  // namespace
}  // namespace engine::test

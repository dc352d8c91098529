// Screenshots: the framebuffer written as a PNG of the drawable's size.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>

#include "engine/nodes/LayerColor.h"
#include "engine/scene/Scene.h"
#include "tests/desktop/GlFixture.h"
#include "tests/harness/TempAssets.h"

namespace desktoptest {
namespace {

using namespace engine;

class ScreenshotTest : public GlTest {};

TEST_F(ScreenshotTest, WritesAnOpaquePngOfTheFrame) {
    auto scene = Scene::create();
    // A translucent layer is drawn on purpose: blending can leave the frame's own alpha below 255,
    // yet the picture must come out opaque.
    scene->addChild(LayerColor::create(Color4B(10, 200, 30, 100)));  // half transparent over black
    show(scene);
    const harness::TempAssets folder;
    const std::string path = folder.path("shot.png");
    ASSERT_TRUE(gl->saveScreenshot(path));

    // This h is the picture's height and hides the fixture's h, which the next test asks for its
    // log.
    int w = 0, h = 0, channels = 0;
    // The last argument makes stb_image hand back four bytes a pixel, whatever the file holds.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr) << "not a PNG: " << path;
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    // A PNG starts with its top row while pixelAt counts y from the bottom, hence kHeight - 1
    // below.
    const Color4B top(data[0], data[1], data[2], data[3]);
    EXPECT_TRUE(sameColor(top, pixelAt(0, kHeight - 1)));
    EXPECT_EQ(top.a, 255);
    stbi_image_free(data);
}

TEST_F(ScreenshotTest, AnUnwritablePathIsLoggedAndFails) {
    show(Scene::create());
    EXPECT_FALSE(gl->saveScreenshot("/nonexistent-folder/shot.png"));
    EXPECT_TRUE(h->logged("cannot write '/nonexistent-folder/shot.png'"));
}

}  // namespace
}  // namespace desktoptest

// Textures from PNG files in the content folders and from pixels, with the faults a designer or
// a server can make.
#include "engine/core/Content.h"
#include "engine/render/AssetCodecs.h"
#include "engine/render/Texture.h"
#include "tests/support/TestImages.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace nj {
namespace {

class TextureTest : public ::testing::Test {
protected:
    test::TempDir dir;
    void SetUp() override {
        std::filesystem::create_directories(dir / "Textures");
        std::ofstream(dir / "Textures/Road.png", std::ios::binary) << test::solidPng(8, 4, 10, 20, 30);
        std::ofstream(dir / "Textures/Broken.png", std::ios::binary) << "not a picture";
        Content::setRoots({dir.path()});
    }
    void TearDown() override { Content::setRoots(Content::defaultRoots()); }
};

TEST_F(TextureTest, PngsLoadOnceByNameWithOrWithoutTheirFolder) {
    const TexturePtr road = Texture::load("Road.png");
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road->width(), 8);
    EXPECT_EQ(road->height(), 4);
    EXPECT_EQ(road->pixels()[0], 10);
    EXPECT_EQ(road->pixels()[3], 255);
    EXPECT_EQ(Texture::load("Textures/Road.png"), road) << "cached: the same texture";
    EXPECT_EQ(Texture::load("Missing.png"), nullptr);
    EXPECT_EQ(Texture::load("Broken.png"), nullptr);
    EXPECT_EQ(Texture::load("../../etc/passwd"), nullptr) << "content paths do not climb out";
}

TEST_F(TextureTest, PixelBuffersMustMatchTheirSize) {
    EXPECT_NE(Texture::fromRgba(2, 2, std::vector<std::uint8_t>(16, 255)), nullptr);
    EXPECT_EQ(Texture::fromRgba(2, 2, std::vector<std::uint8_t>(15, 255)), nullptr);
    EXPECT_EQ(Texture::fromRgba(0, 2, {}), nullptr);
    EXPECT_EQ(Texture::fromAlpha(3, 1, {1, 2}), nullptr);
    RgbaImage banner{1, 1, {1, 2, 3, 4}};
    const TexturePtr t = Texture::fromImage(banner);
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->setPixels(2, 2, {1, 2, 3, 4})) << "a resize keeps its bytes honest";
    EXPECT_TRUE(t->setPixels(1, 2, {1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(t->height(), 2);
}

} // namespace
} // namespace nj

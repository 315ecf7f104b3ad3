// Textures from PNG files in the content folders and from pixels, with the faults a designer or
// a server can make.
#include "engine/core/Content.h"
#include "engine/render/AssetCodecs.h"
#include "engine/render/Texture.h"
#include "engine/render/TexturePatterns.h"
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

TEST_F(TextureTest, PatternsAreDrawnInCodeAndSharedByDescription) {
    struct Case {
        const char* json;
        const char* error; ///< nullptr: builds
    };
    // clang-format off
    const Case cases[] = {
        //  description                                                               error says
        {R"({"pattern": "checker", "colors": ["#ffffff", "#000000"], "cells": 2})",   nullptr},
        {R"({"pattern": "road"})",                                                    nullptr},
        {R"({"pattern": "stripes", "cells": 6})",                                     nullptr},
        {R"({"pattern": "noise", "colors": ["#6f9d4e", "#5d8a41"]})",                 nullptr},
        {R"({"pattern": "plaid"})",                                                   "unknown pattern"},
        {R"({"pattern": "checker", "colors": ["#fff"]})",                             "\"colors\""},
        {R"({"pattern": "checker", "cells": 0})",                                     "\"cells\""},
        {R"({"pattern": "checker", "size": 4})",                                      "unknown key"},
    };
    // clang-format on
    for (const Case& c : cases) {
        std::string error;
        const auto j = nlohmann::json::parse(c.json);
        const TexturePtr t = patternTexture(j, error);
        if (!c.error) {
            ASSERT_NE(t, nullptr) << c.json << ": " << error;
            EXPECT_EQ(patternTexture(j, error), t);
            EXPECT_EQ(FieldCodec<TexturePtr>::write(t), j) << "written back as it was named";
        } else {
            EXPECT_EQ(t, nullptr) << c.json;
            EXPECT_NE(error.find(c.error), std::string::npos) << c.json << ": " << error;
        }
    }
    std::string error;
    const TexturePtr checker = patternTexture(nlohmann::json::parse(cases[0].json), error);
    EXPECT_EQ(checker->pixels()[0], 255) << "top-left cell is the first colour";
    EXPECT_EQ(checker->pixels()[(std::size_t(checker->width()) - 1) * 4], 0) << "top-right cell the second";
}

} // namespace
} // namespace nj

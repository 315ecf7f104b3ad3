// Textures from PNG files in the content folders and from pixels, with the faults a designer or
// a server can make; what goes to the GPU and what stays on the CPU.
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/render/AssetCodecs.h"
#include "engine/render/Gl.h"
#include "engine/render/Texture.h"
#include "engine/render/TexturePatterns.h"
#include "engine/render/Window.h"
#include "tests/support/TestImages.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace nj {
namespace {

// Checks textures from creation to upload against a temporary content folder holding one good PNG
// and one broken one. The first tests stay on the CPU: loading by name, buffer sizes and patterns
// painted in code. The derived fixture adds an offscreen window and reads texels back through GL,
// to show when a texture is uploaded, when its CPU copy goes and how it is made again. Content
// roots are shared by the whole process, so each test points them at its own folder and puts the
// defaults back afterwards.
class TextureTest : public ::testing::Test {
protected:
    test::TempDir dir;
    void SetUp() override {
        std::filesystem::create_directories(dir / "Textures");
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before a test can load it.
        std::ofstream(dir / "Textures/Road.png", std::ios::binary) << test::solidPng(8, 4, 10, 20, 30);
        std::ofstream(dir / "Textures/Broken.png", std::ios::binary) << "not a picture";
        Content::setRoots({dir.path()});
    }
    // Without this, later tests in the same process would look for content in this test's folder.
    void TearDown() override { Content::setRoots(Content::defaultRoots()); }
};

// Comparing two TexturePtr values compares addresses, so the cache check proves one shared object
// and not merely equal pixels.
TEST_F(TextureTest, PngsLoadOnceByNameWithOrWithoutTheirFolder) {
    const TexturePtr road = Texture::load("Road.png");
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road->width(), 8);
    EXPECT_EQ(road->height(), 4);
    EXPECT_EQ(road->pixels()[0], 10);
    // The PNG is given three colour values; the fourth byte of a loaded texel is alpha, here fully
    // opaque.
    EXPECT_EQ(road->pixels()[3], 255);
    EXPECT_EQ(Texture::load("Textures/Road.png"), road) << "cached: the same texture";
    EXPECT_EQ(Texture::load("Missing.png"), nullptr);
    EXPECT_EQ(Texture::load("Broken.png"), nullptr);
    EXPECT_EQ(Texture::load("../../etc/passwd"), nullptr) << "content paths do not climb out";
}

// RGBA needs width x height x 4 bytes, so 2 x 2 takes 16 and 15 is refused. Alpha needs one byte a
// texel, so 3 x 1 takes 3 and 2 is refused.
TEST_F(TextureTest, PixelBuffersMustMatchTheirSize) {
    EXPECT_NE(Texture::fromRgba(2, 2, std::vector<std::uint8_t>(16, 255)), nullptr);
    EXPECT_EQ(Texture::fromRgba(2, 2, std::vector<std::uint8_t>(15, 255)), nullptr);
    // An empty buffer does match 0 x 2 x 4 = 0 bytes, so this is refused for its zero width and
    // not for a wrong length.
    EXPECT_EQ(Texture::fromRgba(0, 2, {}), nullptr);
    EXPECT_EQ(Texture::fromAlpha(3, 1, {1, 2}), nullptr);
    RgbaImage banner{1, 1, {1, 2, 3, 4}};
    const TexturePtr t = Texture::fromImage(banner);
    ASSERT_NE(t, nullptr);
    // 2 x 2 would need 16 bytes and gets 4; the next call gives 1 x 2 its full 8 and changes the
    // height.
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
            // The same description must give the same object while the first one is still held.
            EXPECT_EQ(patternTexture(j, error), t);
            EXPECT_EQ(FieldCodec<TexturePtr>::write(t), j) << "written back as it was named";
        } else {
            EXPECT_EQ(t, nullptr) << c.json;
            // The table holds only a fragment of each message, so the wording around it may change
            // freely.
            EXPECT_NE(error.find(c.error), std::string::npos) << c.json << ": " << error;
        }
    }
    std::string error;
    const TexturePtr checker = patternTexture(nlohmann::json::parse(cases[0].json), error);
    // This has to come before the reads below, because calling pixels() is what paints the
    // pattern.
    EXPECT_FALSE(checker->pixelsKept()) << "painted when first drawn or read, not when named";
    EXPECT_EQ(checker->pixels()[0], 255) << "top-left cell is the first colour";
    // The last texel of the top row starts at byte (width - 1) x 4; its red byte is 0 because the
    // second colour is black.
    EXPECT_EQ(checker->pixels()[(std::size_t(checker->width()) - 1) * 4], 0) << "top-right cell the second";
}

/// Textures drawn through a real (offscreen) GL context, read back from the GPU.
class TextureUploadTest : public TextureTest {
protected:
    std::unique_ptr<Window> window;
    void SetUp() override {
        TextureTest::SetUp();
        std::ofstream(dir / "Textures/Kerb.png", std::ios::binary) << test::solidPng(4, 2, 200, 30, 30);
        // Opening comes last because a skip returns from openWindow() alone; gtest then leaves out
        // the test body.
        openWindow();
    }
    /// A new window is a new GL context: every texture must go up again.
    void openWindow() {
        // The old window goes first. Assigning straight over it would open the new one while the
        // old context still existed, and destroy the old one afterwards.
        window.reset();
        DisplayOptions o;
        o.width = o.height = 16;
        o.offscreen = true;
        window = Window::open(o);
        if (!window) GTEST_SKIP() << "no offscreen GL context on this machine";
    }
    // Returns level 0 as the GPU holds it. The tests also use this call as the upload itself,
    // since it asks for glTexture().
    static std::vector<std::uint8_t> onGpu(const Texture& t) {
        std::vector<std::uint8_t> out(std::size_t(t.width()) * std::size_t(t.height()) * std::size_t(t.texelBytes()));
        glBindTexture(GL_TEXTURE_2D, t.glTexture());
        // GL pads rows to four bytes by default, so a one-byte format 3 texels wide would write 4
        // bytes a row and overrun the buffer.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, t.format() == Texture::Format::Rgba ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE,
                      out.data());
        return out;
    }
};

TEST_F(TextureUploadTest, WhatCanBeMadeAgainLeavesTheCpuOnceUploadedAndGoesUpAgainInANewContext) {
    std::string error;
    const TexturePtr kerb = Texture::load("Kerb.png");
    const TexturePtr stripes = patternTexture(nlohmann::json::parse(R"({"pattern": "stripes", "cells": 3})"), error);
    const TexturePtr banner = Texture::fromRgba(2, 1, {1, 2, 3, 4, 5, 6, 7, 8});
    struct Case {
        TexturePtr texture;
        bool keptAfterUpload;
    };
    // clang-format off
    const Case cases[] = {
        //  texture    CPU copy after upload
        {   kerb,      false },   // the file decodes again
        {   stripes,   false },   // the pattern paints again
        {   banner,    true  },   // pixels from a server: nothing to make them again from
    };
    // clang-format on
    std::vector<std::vector<std::uint8_t>> made;
    for (const Case& c : cases) {
        ASSERT_TRUE(c.texture);
        // Copied before the first upload, as the reference for each later comparison, including
        // those in the new context.
        made.push_back(c.texture->pixels());
        EXPECT_EQ(onGpu(*c.texture), made.back()) << c.texture->name();
        // Ask this before reading pixels() again, since that read brings a dropped copy back.
        EXPECT_EQ(c.texture->pixelsKept(), c.keptAfterUpload) << c.texture->name();
        EXPECT_EQ(c.texture->pixels(), made.back()) << c.texture->name() << ": made again when read";
    }
    openWindow();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(onGpu(*cases[i].texture), made[i]) << cases[i].texture->name() << " in the new context";
        EXPECT_EQ(cases[i].texture->pixelsKept(), cases[i].keptAfterUpload) << cases[i].texture->name();
    }
    // A file gone since the upload: the texture comes back blank, with a log line, not a crash.
    onGpu(*kerb);
    // The upload just before leaves kerb without a CPU copy, so the next read has to go to the
    // file that is now gone.
    std::filesystem::remove(dir / "Textures/Kerb.png");
    LogCapture log;
    // The size outlives the file: 4 x 2 texels of 4 bytes give 32 zeros.
    EXPECT_EQ(kerb->pixels(), std::vector<std::uint8_t>(4 * 2 * 4, 0));
    EXPECT_TRUE(log.contains("Textures/Kerb.png"));
}

// Level 1 of a 2 x 2 picture is a single texel, the mean of all four, so a stale level shows up at
// once.
TEST_F(TextureUploadTest, SmoothPicturesGetTheirSmallerLevelsMadeAgainAfterAWrite) {
    const TexturePtr t = Texture::fromRgba(2, 2, {0, 0, 0, 255, 100, 0, 0, 255, 0, 40, 0, 255, 0, 0, 200, 255});
    const auto level1 = [&] {
        std::vector<std::uint8_t> out(4);
        glBindTexture(GL_TEXTURE_2D, t->glTexture());
        glGetTexImage(GL_TEXTURE_2D, 1, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
        return out;
    };
    // Red is 100 / 4 = 25, green 40 / 4 = 10 and blue 200 / 4 = 50; alpha is 255 in all four.
    EXPECT_EQ(level1(), (std::vector<std::uint8_t>{25, 10, 50, 255})) << "the mean of the four";
    const std::uint8_t white[] = {255, 255, 255, 255};
    t->write(0, 0, 1, 1, white);
    // The black texel is now white: red (255 + 100) / 4 = 88.75 rounds to 89, green 295 / 4 to 74
    // and blue 455 / 4 to 114.
    EXPECT_EQ(level1(), (std::vector<std::uint8_t>{89, 74, 114, 255}));
}

TEST_F(TextureUploadTest, WritesAndResizesReachTheGpu) {
    const TexturePtr atlas = Texture::fromAlpha(4, 2, std::vector<std::uint8_t>(8, 0));
    // Uploading first means the write below has to reach a texture that already exists on the GPU.
    onGpu(*atlas);
    const std::uint8_t glyph[] = {1, 2, 3, 4};
    // The arguments are x, y, width and height, so the glyph's rows 1 2 and 3 4 land in columns 1
    // and 2 of the two atlas rows.
    EXPECT_TRUE(atlas->write(1, 0, 2, 2, glyph));
    // Columns 3 and 4 are asked for, but the last one is 3. A refused write changes nothing, as
    // the read below shows.
    EXPECT_FALSE(atlas->write(3, 1, 2, 1, glyph)) << "past the right edge";
    EXPECT_FALSE(atlas->write(0, -1, 1, 1, glyph)) << "above the top";
    EXPECT_EQ(onGpu(*atlas), (std::vector<std::uint8_t>{0, 1, 2, 0, 0, 3, 4, 0}));
    atlas->resize(4, 3);
    EXPECT_TRUE(atlas->write(0, 2, 1, 1, glyph));
    // The added third row starts as zeros, and the one-texel write puts the glyph's first byte, 1,
    // at its left end.
    EXPECT_EQ(onGpu(*atlas), (std::vector<std::uint8_t>{0, 1, 2, 0, 0, 3, 4, 0, 1, 0, 0, 0})) << "the top rows kept";
}

} // namespace
} // namespace nj

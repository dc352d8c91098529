#pragma once
// Shared set-up for the sprite, texture and atlas tests: a clean engine, a
// temporary folder, and small PNG and atlas files written into it.
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/ProgramCache.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/scene/Director.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace spritetest {

namespace fs = std::filesystem;

// Pixel (x, y) of a test image: red = x, green = y, blue = 7, alpha = 255.
inline std::vector<uint8_t> gradient(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y);
            p[2] = 7;
            p[3] = 255;
        }
    return px;
}

inline void writePng(const fs::path& file, int w, int h, const std::vector<uint8_t>& rgba) {
    ASSERT_NE(stbi_write_png(file.c_str(), w, h, 4, rgba.data(), w * 4), 0) << file;
}

inline void writeText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// One frame entry of the common atlas layout.
inline std::string frameEntry(const std::string& name, const std::string& frame, const std::string& offset,
                              bool rotated, const std::string& sourceSize) {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + frame + "</string><key>offset</key><string>" +
           offset + "</string><key>rotated</key>" + (rotated ? "<true/>" : "<false/>") +
           "<key>sourceSize</key><string>" + sourceSize + "</string></dict>";
}

inline std::string atlasXml(const std::string& frameEntries, const std::string& textureFileName) {
    std::string meta = textureFileName.empty()
                           ? std::string()
                           : "<key>metadata</key><dict><key>textureFileName</key><string>" + textureFileName +
                                 "</string></dict>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>" +
           frameEntries + "</dict>" + meta + "</dict></plist>\n";
}

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().reset();
        engine::ProgramCache::instance().removeAll();
        engine::TextureCache::instance().purge();
        engine::SpriteFrameCache::instance().removeAll();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Parameterised names hold "/" ("Inputs/Suite", "Case/0"): flattened, so
        // the folder is one level and goes whole in TearDown.
        std::string leaf = "engine-sprites-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" +
                           info->name();
        for (char& c : leaf)
            if (c == '/') c = '_';
        dir = fs::temp_directory_path() / leaf;
        fs::create_directories(dir);
    }
    void TearDown() override {
        engine::Director::instance().reset();
        engine::SpriteFrameCache::instance().removeAll();
        engine::TextureCache::instance().purge();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    std::string path(const std::string& name) const { return (dir / name).string(); }
    // A w x h gradient PNG in the temporary folder; returns its path.
    std::string png(const std::string& name, int w, int h) {
        writePng(dir / name, w, h, gradient(w, h));
        return path(name);
    }
    static engine::RecordingRenderer& recorder() {
        return dynamic_cast<engine::RecordingRenderer&>(engine::Director::instance().renderer());
    }
    // Runs `scene` and draws one frame.
    static void showFrame() { engine::Director::instance().mainLoop(1.f / 60); }

    fs::path dir;
};

}  // namespace spritetest

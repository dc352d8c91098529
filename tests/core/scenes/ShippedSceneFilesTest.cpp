// Every scene file the game ships is loaded through the toolkit, as a screen
// would load it, and must build without a logged complaint; the files named
// in SceneFileContracts.h must also hold the nodes, events and callback
// descriptions their screens use.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/effects/RegisterEffects.h"
#include "core/lang/Language.h"
#include "engine/platform/FileUtils.h"
#include "tests/core/scenes/SceneFileContracts.h"
#include "tests/harness/Harness.h"
#include "toolkit/ImageManager.h"
#include "toolkit/Macros.h"
#include "toolkit/ResolutionSuffix.h"
#include "toolkit/SceneAudio.h"
#include "toolkit/SceneLayer.h"

namespace {

namespace fs = std::filesystem;

// A stand-in screen: records the callback descriptions the file asks for and
// accepts the custom elements its row allows.
class ContractOwner : public toolkit::SceneLayer {
public:
    static engine::Ptr<ContractOwner> create(std::set<std::string> customElements) {
        auto owner = engine::make<ContractOwner>();
        if (!owner->init()) return nullptr;
        owner->customElements_ = std::move(customElements);
        return owner;
    }

    Callback callbackFor(const std::string& description) override {
        callbacks_.insert(description);
        return [](engine::Ref*) {};
    }
    bool onCustomEntity(const std::string& tag, const toolkit::SceneElement&) override {
        return customElements_.count(tag) != 0;
    }

    const std::set<std::string>& callbacks() const { return callbacks_; }

private:
    std::set<std::string> customElements_;
    std::set<std::string> callbacks_;
};

bool isXml(const fs::path& p) { return p.extension() == ".xml"; }

// Shipped scene files, relative to the asset root, sorted: everything under
// "app assets/scenes" and "my assets", and the hearts bar files directly in
// "app assets". The language catalogue and resource lists are not scenes.
std::vector<std::string> shippedSceneFiles(const fs::path& root) {
    std::vector<std::string> files;
    auto add = [&](const fs::path& p) {
        const std::string rel = fs::relative(p, root).generic_string();
        if (rel.rfind("lang/", 0) == 0 || p.filename().string().rfind("resources", 0) == 0) return;
        files.push_back(rel);
    };
    for (const char* dir : {"app assets/scenes", "my assets"}) {
        if (!fs::is_directory(root / dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / dir))
            if (entry.is_regular_file() && isXml(entry.path())) add(entry.path());
    }
    if (fs::is_directory(root / "app assets"))
        for (const auto& entry : fs::directory_iterator(root / "app assets"))
            if (entry.is_regular_file() && isXml(entry.path()) &&
                entry.path().filename().string().rfind("hearts", 0) == 0)
                add(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

const SceneFileContract* contractFor(const std::string& file) {
    for (const SceneFileContract& row : sceneFileContracts())
        if (row.file == file) return &row;
    return nullptr;
}

class ShippedSceneFilesTest : public ::testing::Test {
protected:
    ShippedSceneFilesTest() {
        registerEffects();
        toolkit::ImageManager::instance().loadAtlas("app assets/images/common-images.plist", "common-images");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/game-art.plist", "game-art");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/hearts.plist", "hearts");
    }

    harness::Harness h;
    const fs::path root = harness::gameAssetDir();
};

TEST_F(ShippedSceneFilesTest, EveryContractNamesAShippedFile) {
    const std::vector<std::string> files = shippedSceneFiles(root);
    for (const SceneFileContract& row : sceneFileContracts())
        EXPECT_NE(std::find(files.begin(), files.end(), row.file), files.end())
            << row.file << " is in SceneFileContracts.h but not shipped";
}

TEST_F(ShippedSceneFilesTest, EveryFileLoadsCleanlyAndHoldsWhatItsScreenLooksUp) {
    const std::vector<std::string> files = shippedSceneFiles(root);
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const SceneFileContract* row = contractFor(file);
        const SceneFileContract none;
        const SceneFileContract& c = row ? *row : none;

        for (const auto& [plist, name] : c.atlases)
            ASSERT_TRUE(toolkit::ImageManager::instance().loadAtlas(plist, name)) << plist;
        auto owner = ContractOwner::create({c.customElements.begin(), c.customElements.end()});
        ASSERT_TRUE(owner);

        h.clearLog();
        EXPECT_TRUE(owner->loadScene(file));
        for (const std::string& line : h.logLines()) ADD_FAILURE() << "logged while loading: " << line;

        for (const std::string& path : c.nodes) EXPECT_NE(owner->childByPath(path), nullptr) << "node " << path;
        for (const std::string& event : c.events) EXPECT_TRUE(owner->hasEvent(event)) << "event " << event;
        for (const std::string& cb : c.callbacks)
            EXPECT_EQ(owner->callbacks().count(cb), 1u) << "callback description " << cb;
    }
}

// The names between two "#" marks in a text ("#back#"), where the name holds
// no quote or angle bracket (so "#" in other places is not taken for a key).
std::vector<std::string> catalogueKeys(const std::string& text) {
    std::vector<std::string> keys;
    for (size_t open = text.find('#'); open != std::string::npos;) {
        const size_t close = text.find('#', open + 1);
        if (close == std::string::npos) break;
        const std::string name = text.substr(open + 1, close - open - 1);
        if (!name.empty() && name.find_first_of("\"<>") == std::string::npos) {
            keys.push_back(name);
            open = text.find('#', close + 1);
        } else {
            open = close;
        }
    }
    return keys;
}

// Every "#key#" text of a shipped scene file has an entry in every language pack.
TEST_F(ShippedSceneFilesTest, EveryCatalogueKeyIsInEveryPack) {
    Language catalogue(Language::kCataloguePath);
    ASSERT_FALSE(catalogue.languages().empty());
    for (const std::string& file : shippedSceneFiles(root)) {
        const std::string text = engine::FileUtils::instance().stringFromFile(file).value_or("");
        for (const std::string& name : catalogueKeys(text))
            for (const auto& [code, info] : catalogue.languages())
                EXPECT_TRUE(info.pack && info.pack->count(name)) << file << ": key \"" << name << "\" missing in " << code;
    }
}

// Every file a shipped scene file names is shipped, at every density: images
// and atlases, bitmap fonts, normal maps, shaders, included files and the
// sounds and music its steps play. A system font name ("font") is refused
// too: the game ships its own fonts, so a scene file asks for a bitmap font.
TEST_F(ShippedSceneFilesTest, EveryFileASceneNamesIsShipped) {
    auto& files = engine::FileUtils::instance();
    for (const std::string& file : shippedSceneFiles(root)) {
        SCOPED_TRACE(file);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((root / file).c_str()));
        for (const pugi::xpath_node& found : doc.select_nodes("//*")) {
            const pugi::xml_node el = found.node();
            const std::string tag = el.name();
            const int line = static_cast<int>(el.offset_debug());
            if (el.attribute("font")) {
                ADD_FAILURE() << "<" << tag << " name=\"" << el.attribute("name").value() << "\"> asks for the system font '"
                              << el.attribute("font").value() << "'; name a shipped bitmap font (bmfont)";
            }
            if ((tag == "sound" || tag == "music") && el.attribute("name")) {
                EXPECT_FALSE(toolkit::SceneAudio::soundPath(el.attribute("name").value()).empty())
                    << "<" << tag << "> plays '" << el.attribute("name").value() << "', which is not shipped";
            }
            for (const char* attr : {"image", "normal", "selected", "disabled", "bmfont", "normalmap", "shader", "path",
                                     "file"}) {
                const std::string value = el.attribute(attr).value();
                if (value.empty() || value.find("::") != std::string::npos || value.find('#') != std::string::npos)
                    continue;
                if (tag == "include" && std::string(attr) != "file") continue;
                for (const char* suffix : {"", "-midres", "-lowres"}) {
                    toolkit::setResolutionSuffix(suffix);
                    std::string path = toolkit::expandMacros(value);
                    if (std::string(attr) == "normalmap") path += std::string(suffix) + "_n.png";
                    EXPECT_TRUE(files.isFileExist(path)) << "<" << tag << "> " << attr << "=\"" << value << "\" (byte "
                                                         << line << "): '" << path << "' is not shipped";
                }
                toolkit::setResolutionSuffix("");
            }
        }
    }
}

}  // namespace

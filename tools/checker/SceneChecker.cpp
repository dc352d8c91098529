#include "SceneChecker.h"

#include <algorithm>
#include <filesystem>

#include "core/lang/Language.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "tests/core/scenes/SceneFileContracts.h"
#include "toolkit/ImageManager.h"
#include "toolkit/Macros.h"
#include "toolkit/ResolutionSuffix.h"
#include "toolkit/SceneFile.h"
#include "toolkit/SceneLayer.h"
#include "toolkit/SceneSchema.h"

namespace checker {

namespace {

namespace fs = std::filesystem;

const char* const kResourceList = "app assets/resources.xml";

// Stands in for a screen: records the callback descriptions the file asks
// for and takes the custom elements the schema knows.
class CheckedOwner : public toolkit::SceneLayer {
public:
    // Null when init() fails, so a half-built owner is not handed out.
    static engine::Ptr<CheckedOwner> create() {
        auto owner = engine::make<CheckedOwner>();
        return owner && owner->init() ? owner : nullptr;
    }
    // The returned callback does nothing: a scene can be built without its screen's code, and the
    // recorded descriptions are compared with the contract afterwards.
    Callback callbackFor(const std::string& description) override {
        callbacks.insert(description);
        return [](engine::Ref*) {};
    }
    bool onCustomEntity(const std::string& tag, const toolkit::SceneElement&) override {
        const toolkit::SceneSchema::Element* e = toolkit::SceneSchema::instance().find(tag);
        return e && e->kind == toolkit::SceneSchema::Kind::Custom;
    }
    std::set<std::string> callbacks;
};

// The names between two "#" marks in a value ("#back#").
std::vector<std::string> keysIn(const std::string& text) {
    std::vector<std::string> keys;
    // Marks are taken in pairs and the search goes on after the closing one, so "#a# or #b#" gives
    // "a" and "b" but not " or ". An empty pair "##" is skipped, and a mark without a partner ends
    // the scan.
    for (size_t open = text.find('#'); open != std::string::npos;) {
        const size_t close = text.find('#', open + 1);
        if (close == std::string::npos) break;
        const std::string name = text.substr(open + 1, close - open - 1);
        if (!name.empty()) keys.push_back(name);
        open = text.find('#', close + 1);
    }
    return keys;
}

// A value with "$(res)" expanded for one density, other macros as the toolkit expands them.
std::string atDensity(const std::string& value, const std::string& suffix) {
    std::string v = value;
    // The 6 is the length of "$(res)". The search resumes behind the inserted suffix, so replaced
    // text is not scanned again. This runs before expandMacros() so that no "$(res)" is left for
    // it to fill in.
    for (size_t at = v.find("$(res)"); at != std::string::npos; at = v.find("$(res)", at + suffix.size()))
        v.replace(at, 6, suffix);
    return toolkit::expandMacros(v);
}

bool isXml(const fs::path& p) { return p.extension() == ".xml"; }

}  // namespace

SceneChecker::SceneChecker(AssetProbe& probe, Findings& findings) : probe_(probe), findings_(findings) {
    engine::LogCapture quiet;
    Language catalogue(Language::kCataloguePath);
    for (const auto& [code, info] : catalogue.languages()) {
        // The entry is made even when the language has no pack. Its key set then stays empty, and
        // checkKeys() reports each key a scene uses as missing for that language.
        std::set<std::string>& keys = packs_[code];
        if (info.pack)
            for (const auto& [key, text] : *info.pack) keys.insert(key);
    }
    if (packs_.empty()) findings_.error(Language::kCataloguePath, 0, "S8", "the language catalogue holds no pack");
}

std::vector<std::string> SceneChecker::shippedSceneFiles(const std::string& assetRoot) {
    const fs::path root(assetRoot);
    std::vector<std::string> files;
    auto add = [&](const fs::path& p) {
        const std::string rel = fs::relative(p, root).generic_string();
        // rfind(text, 0) == 0 is a "starts with" test. Language files and resource lists are XML
        // too but are not scenes.
        if (rel.rfind("lang/", 0) == 0 || p.filename().string().rfind("resources", 0) == 0) return;
        files.push_back(rel);
    };
    // With an error code, is_directory() answers false for an absent folder instead of throwing,
    // so a folder that does not exist simply adds no files.
    std::error_code ec;
    for (const char* dir : {"app assets/scenes", "my assets"}) {
        if (!fs::is_directory(root / dir, ec)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / dir, ec))
            if (entry.is_regular_file() && isXml(entry.path())) add(entry.path());
    }
    // This folder is read without its subfolders, and only for names starting with "hearts", so
    // other XML files lying beside them are not taken for scenes.
    if (fs::is_directory(root / "app assets", ec))
        for (const auto& entry : fs::directory_iterator(root / "app assets", ec))
            if (entry.is_regular_file() && isXml(entry.path()) &&
                entry.path().filename().string().rfind("hearts", 0) == 0)
                add(entry.path());
    // Directory iteration has no defined order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

void SceneChecker::loadResourceAtlases() {
    engine::LogCapture log;
    auto text = engine::FileUtils::instance().stringFromFile(kResourceList);
    pugi::xml_document doc;
    if (!text || !doc.load_buffer(text->data(), text->size())) {
        findings_.error(kResourceList, 0, "S1", "the resource list cannot be read");
        return;
    }
    for (const pugi::xpath_node& x : doc.select_nodes("//group[@name='images']/item")) {
        const pugi::xml_node item = x.node();
        const std::string base = item.attribute("path").value();
        const std::string name = item.attribute("name").value();
        // Scenes name an atlas by its short name, and checkImage() uses this map to get from there
        // to the file's base path.
        atlases_[name] = base;
        const int line = 0;
        for (const std::string& suffix : AssetProbe::densities()) {
            bool readable = false;
            probe_.atlasFrames(base, suffix, &readable);
            if (!readable)
                findings_.error(kResourceList, line, "S5", "atlas \"" + base + suffix + ".plist\" cannot be read");
        }
        // Every density is probed above, but only the running one is loaded into the image
        // manager, where the scene loader can find its frames.
        toolkit::ImageManager::instance().loadAtlas(base + toolkit::resolutionSuffix() + ".plist", name);
    }
}

// Puts the asset root in front of a relative path for the messages; absolute paths stay as they
// are.
std::string SceneChecker::shown(const std::string& file) const {
    if (file.empty() || file[0] == '/') return file;
    const std::string& root = engine::FileUtils::instance().assetRoot();
    return root.empty() ? file : root + "/" + file;
}

void SceneChecker::addLoaderLine(const std::string& file, const std::string& line) {
    // The loader's lines read "path:line: what"; anything else is the file's as a whole.
    int number = 0;
    std::string what = line;
    const std::string fullPath = engine::FileUtils::instance().fullPathForFilename(file);
    // The loader may name the file as it was given or by its full path, so both prefixes are
    // tried. For file "a.xml", the line "a.xml:12: unknown element" has its second colon at index
    // 8, which gives number 12 and the message from index 10.
    for (const std::string& prefix : {file + ":", fullPath + ":"}) {
        if (line.rfind(prefix, 0) != 0) continue;
        const size_t colon = line.find(':', prefix.size());
        if (colon == std::string::npos) break;
        try {
            number = std::stoi(line.substr(prefix.size(), colon - prefix.size()));
        } catch (...) {
            // Text after the path that is not a number makes stoi throw; the line is then kept
            // whole with line number 0.
            break;
        }
        // The start is capped at the line's length, because substr throws when it begins beyond
        // the end.
        what = line.substr(colon + 2 <= line.size() ? colon + 2 : line.size());
        break;
    }
    // The rule is picked from the loader's wording, so changing a message there can change the
    // rule reported here. The first match wins: an unknown attribute whose text also mentions a
    // font is S3, not S6. Lines that match nothing stay S0.
    std::string rule = "S0";
    if (what.find("unknown element") != std::string::npos) rule = "S2";
    else if (what.find("unknown attribute") != std::string::npos) rule = "S3";
    else if (what.find("' = '") != std::string::npos || what.find("outside") != std::string::npos) rule = "S4";
    else if (what.find("image '") != std::string::npos || what.find("frame") != std::string::npos) rule = "S5";
    else if (what.find("font") != std::string::npos) rule = "S6";
    else if (what.find("malformed XML") != std::string::npos || what.find("root element") != std::string::npos ||
             what.find("cannot read") != std::string::npos)
        rule = "S1";
    // The same frame is checked at every density below; the loader's own line stays (one density).
    findings_.error(shown(file), number, rule, what);
}

void SceneChecker::check(const std::string& file, const SceneFileContract* contract) {
    // 1. Through the loader, as a screen builds it.
    auto owner = CheckedOwner::create();
    {
        engine::LogCapture log;
        // Dropped before each load so that the file is taken afresh and its problems reach this
        // log capture, not an earlier one.
        toolkit::SceneFile::clearCache();
        owner->loadScene(file);
        for (const std::string& line : log.lines()) addLoaderLine(file, line);
    }
    // 2. Beside the loader: every density, sounds, catalogue keys.
    auto text = engine::FileUtils::instance().stringFromFile(file);
    pugi::xml_document doc;
    // Returning here skips the contract as well, so a file that cannot be parsed does not also
    // draw an S9 for every name the screen needs.
    if (!text || !doc.load_buffer(text->data(), text->size())) return;  // reported by the loader
    auto lineOf = [&](ptrdiff_t offset) {
        return 1 + static_cast<int>(std::count(text->begin(), text->begin() + std::min<ptrdiff_t>(offset, text->size()), '\n'));
    };
    for (const pugi::xpath_node& x : doc.select_nodes("//*")) {
        const pugi::xml_node e = x.node();
        const int line = lineOf(e.offset_debug());
        const std::string tag = e.name();
        for (const pugi::xml_attribute& a : e.attributes()) {
            const std::string name = a.name(), value = a.value();
            // A colour such as "#ffffff" gets this far too, but has a single mark, so keysIn()
            // finds no key in it.
            if (value.find('#') != std::string::npos) checkKeys(file, line, value);
            if ((name == "image" || name == "normal" || name == "selected" || name == "disabled") && !value.empty())
                checkImage(file, line, name, value);
            if (name == "bmfont") checkFont(file, line, value);
        }
        if ((tag == "sound" || tag == "music") && e.attribute("name")) {
            const std::string sound = e.attribute("name").value();
            // One hit among the four combinations of folder and extension is enough. Only
            // existence is tested, not whether the sound decodes.
            bool found = false;
            for (const char* folder : {"app assets/audios/", "my assets/audios/"})
                for (const char* extension : {".mp3", ".ogg"})
                    found = found || probe_.exists(folder + sound + extension);
            if (!found)
                findings_.error(shown(file), line, "S7",
                                "<" + tag + ">: no sound \"" + sound + ".mp3\" or \"" + sound +
                                    ".ogg\" in \"app assets/audios\" or \"my assets/audios\"");
        }
    }
    // 3. What the screen code looks up.
    if (!contract) return;
    for (const std::string& path : contract->nodes)
        if (!owner->childByPath(path))
            findings_.error(shown(file), 0, "S9", "the screen looks up the node \"" + path + "\"; the file has none");
    for (const std::string& event : contract->events)
        if (!owner->hasEvent(event))
            findings_.error(shown(file), 0, "S9", "the screen runs the event \"" + event + "\"; the file does not define it");
    // The set was filled while loadScene() ran above, through callbackFor().
    for (const std::string& cb : contract->callbacks)
        if (!owner->callbacks.count(cb))
            findings_.error(shown(file), 0, "S9", "the screen handles the callback \"" + cb + "\"; no item or step asks for it");
}

void SceneChecker::checkImage(const std::string& file, int line, const std::string& attribute, const std::string& value) {
    // "atlas::frame" names a frame in an atlas; a value without "::" is the path of a picture
    // file.
    const size_t sep = value.find("::");
    if (sep == std::string::npos) {
        for (const std::string& suffix : AssetProbe::densities()) {
            const std::string path = atDensity(value, suffix);
            const std::string why = probe_.pictureProblem(path);
            if (!why.empty()) findings_.error(shown(file), line, "S5", attribute + ": image \"" + path + "\" " + why);
            // Without "$(res)" the path is the same at every density, so one probe is enough and a
            // bad picture is reported once.
            if (value.find("$(res)") == std::string::npos) break;
        }
        return;
    }
    const std::string atlas = value.substr(0, sep), frame = value.substr(sep + 2);
    auto it = atlases_.find(atlas);
    if (it == atlases_.end()) return;  // an atlas the screen loads itself: the loader said what it found
    for (const std::string& suffix : AssetProbe::densities()) {
        if (suffix == toolkit::resolutionSuffix()) continue;  // the loader checked this one
        bool readable = false;
        const std::set<std::string>& frames = probe_.atlasFrames(it->second, suffix, &readable);
        // An unreadable atlas is passed over here because loadResourceAtlases() has already
        // reported it, and otherwise every frame in it would be reported too.
        if (readable && !frames.count(frame)) {
            std::vector<std::string> names(frames.begin(), frames.end());
            findings_.error(shown(file), line, "S5",
                            attribute + ": no frame \"" + frame + "\" in \"" + it->second + suffix + ".plist\"" +
                                toolkit::SceneSchema::didYouMean(frame, names));
        }
    }
}

void SceneChecker::checkFont(const std::string& file, int line, const std::string& value) {
    for (const std::string& suffix : AssetProbe::densities()) {
        const std::string path = atDensity(value, suffix);
        if (!probe_.exists(path)) findings_.error(shown(file), line, "S6", "bitmap font \"" + path + "\" is missing");
        // As for pictures, a path without "$(res)" needs only one look.
        if (value.find("$(res)") == std::string::npos) break;
    }
}

void SceneChecker::checkKeys(const std::string& file, int line, const std::string& value) {
    for (const std::string& key : keysIn(value)) {
        std::vector<std::string> missing;
        // A key must be in every language. With no packs at all nothing counts as missing, and the
        // constructor has already reported that.
        for (const auto& [code, keys] : packs_)
            if (!keys.count(key)) missing.push_back(code);
        if (missing.empty()) continue;
        std::string list;
        for (const std::string& code : missing) list += (list.empty() ? "" : ", ") + code;
        // Something is missing, so at least one pack exists and begin() is valid. Spelling
        // suggestions come from this first pack alone, even when it is one of those lacking the
        // key.
        const std::set<std::string>& any = packs_.begin()->second;
        findings_.error(shown(file), line, "S8",
                        "the text \"#" + key + "#\" is missing from the language pack" +
                            (missing.size() == 1 ? " " : "s ") + list +
                            toolkit::SceneSchema::didYouMean(key, {any.begin(), any.end()}));
    }
}

}  // namespace checker

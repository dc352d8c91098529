/*
 * Prepares the engine for one asset folder and hands its catalogue and scenes to two checkers that
 * share one probe and one findings list. The asset root and the custom elements are set before
 * either checker is made, because scenes are read and built with both. A false return means
 * nothing was checked; faults in the content still return true.
 */
#include "ContentCheck.h"

#include <filesystem>

#include "AssetProbe.h"
#include "CatalogueChecker.h"
#include "SceneChecker.h"
#include "core/app/SceneElements.h"
#include "engine/platform/FileUtils.h"
#include "tests/core/scenes/SceneFileContracts.h"

namespace checker {

bool ContentCheck::run() {
    std::error_code ec;
    if (!std::filesystem::is_directory(assetRoot, ec)) {
        findings.error(assetRoot, 0, "S1", "the asset folder does not exist");
        return false;
    }
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setAssetRoot(std::filesystem::absolute(assetRoot).string());
    declareGameSceneElements();  // the effects' and the screens' own elements

    AssetProbe probe;
    if (checkCatalogue) {
        const std::string path = cataloguePath.empty() ? assetRoot + "/catalogue/catalogue.xml" : cataloguePath;
        CatalogueChecker(probe, findings).check(path, files.assetRoot());
        ++filesChecked;
    }
    if (checkScenes) {
        SceneChecker scenes(probe, findings);
        // Must come before check(), which leaves frames of an atlas it has no entry for to the
        // loader.
        scenes.loadResourceAtlases();
        const std::vector<std::string> list = sceneFiles.empty() ? SceneChecker::shippedSceneFiles(assetRoot) : sceneFiles;
        for (const std::string& file : list) {
            const SceneFileContract* contract = nullptr;
            for (const SceneFileContract& row : sceneFileContracts())
                if (row.file == file) contract = &row;
            scenes.check(file, contract);
            ++filesChecked;
        }
    }
    return true;
}

}  // namespace checker

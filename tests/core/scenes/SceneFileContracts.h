#pragma once
// What the screen code looks up in each shipped scene file. One row per file
// (path relative to assets/); ShippedSceneFilesTest loads every shipped scene
// file and checks the rows against them. To cover a new screen, add a row.
#include <string>
#include <vector>

struct SceneFileContract {
    std::string file;
    // Node paths (as childByPath takes them) that must exist after loading.
    std::vector<std::string> nodes;
    // Event names the code runs.
    std::vector<std::string> events;
    // Callback descriptions the file must ask for (from menu items or steps).
    std::vector<std::string> callbacks;
    // Custom elements the screen's onCustomEntity reads (not reported as unknown).
    std::vector<std::string> customElements;
    // Atlases the screen loads itself before building: plist path, atlas name.
    std::vector<std::pair<std::string, std::string>> atlases;
};

inline const std::vector<SceneFileContract>& sceneFileContracts() {
    static const std::vector<SceneFileContract> rows = {
        {
            "app assets/scenes/StoreScreen.xml",
            {"userCredits", "menuLoja", "menuLoja/item0", "menuLoja/item0/title", "menuLoja/item0/price",
             "menuLoja/item1", "menuLoja/item1/title", "menuLoja/item1/price", "menuLoja/item2",
             "menuLoja/item2/title", "menuLoja/item2/price"},
            {"onEnter"},
            {"back", "buyItem0", "buyItem1", "buyItem2"},
            {},
            {},
        },
        {
            "my assets/TheEndScreen.xml",
            {"menu/back"},
            {},
            {"back"},
            {},
            {},
        },
    };
    return rows;
}

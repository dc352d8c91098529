// The language catalogue "lang/lang.xml" read from any bytes (its packs are
// missing), then a language chosen and a text looked up.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/lang/Language.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    static const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("quiz-lang-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "lang");
    {
        std::ofstream out(root / "lang" / "lang.xml", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::FileUtils::instance().setAssetRoot(root.string());
    {
        Language language("lang/lang.xml");
        language.string("#level#");
        language.setLanguage("es", "ES");
        language.getLanguagesList();
    }
    std::filesystem::remove_all(root);
    return 0;
}

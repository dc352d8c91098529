// A language pack (a property-list dictionary of texts) read from any bytes,
// then texts with keys looked up in it.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/lang/Language.h"
#include "engine/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("quiz-pack-fuzz-" + std::to_string(getpid()) + ".plist")).string();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    static Language language("lang/none.xml");
    auto pack = language.loadPack(path);
    if (pack)
        for (const auto& [key, value] : *pack) language.string("#" + key + "# " + value);
    std::remove(path.c_str());
    return 0;
}

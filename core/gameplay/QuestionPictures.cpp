#include "core/gameplay/QuestionPictures.h"

#include <memory>
#include <optional>

#include "engine/textures/TextureCache.h"

// The play screen sets these same files (PlayQuestion, PlayOptions): the paths are made here only.
std::string questionPicturePath(const bridge::Icon& icon) {
    return "app assets/icons/" + std::to_string(icon.id) + (icon.questionType == "jpg" ? ".jpg" : ".png");
}

std::optional<std::string> optionPicturePath(const bridge::Icon& icon, int n) {
    const std::string& text = n == 1   ? icon.option1
                              : n == 2 ? icon.option2
                              : n == 3 ? icon.option3
                              : n == 4 ? icon.option4
                                       : icon.option5;
    // Option texts come from the host: one that could leave the option folder
    // or name an atlas frame names no file. Dots alone cannot climb out without
    // a separator, so "WAIT..." names its picture.
    if (text.find('/') != std::string::npos || text.find('\\') != std::string::npos ||
        text.find("::") != std::string::npos || text.find('\0') != std::string::npos)
        return std::nullopt;
    return "app assets/icons/opts/" + std::to_string(icon.id) + "-" + text + ".png";
}

std::vector<std::string> questionPictures(const bridge::Icon& icon) {
    std::vector<std::string> out;
    const std::string& q = icon.questionType;
    if (q == "jpg" || q == "image" || q == "croppedImage" || q == "selectFullImage")
        out.push_back(questionPicturePath(icon));
    const std::string& a = icon.answerType;
    if (a == "selectFiveImages" || a == "selectFullImage")
        for (int n = 1; n <= 5; ++n)
            if (auto path = optionPicturePath(icon, n)) out.push_back(*path);
    return out;
}

void whenQuestionPicturesReady(const bridge::Icon& icon, std::function<void()> ready) {
    engine::TextureCache& cache = engine::TextureCache::instance();
    std::vector<std::string> missing;
    for (const std::string& path : questionPictures(icon))
        if (!cache.textureForKey(path)) missing.push_back(path);
    if (missing.empty() || !cache.isAsyncDecoding()) {
        for (const std::string& path : missing) cache.addImage(path);  // logged by the cache when it fails
        ready();
        return;
    }
    auto left = std::make_shared<size_t>(missing.size());
    auto done = std::make_shared<std::function<void()>>(std::move(ready));
    for (const std::string& path : missing)
        cache.addImageAsync(path, [left, done](engine::Texture2D*) {
            if (--*left == 0) (*done)();
        });
}

#pragma once
// The pictures of a question (its own picture, its image options), asked for
// on the texture loader's thread as soon as the question arrives, before the
// play screen is built from it: the new screen is made while the last one
// fades out, so by the time it is built its pictures are decoded and no
// frame step decodes one. With decoding off the thread (tests) they are
// decoded at once and the screen is built at once, as before.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/bridge/Icon.h"

// The question's own picture: "app assets/icons/<id>.jpg" for a "jpg"
// question, ".png" otherwise (one picture serves every density).
std::string questionPicturePath(const bridge::Icon& icon);
// The picture of option `n` (1..5): "app assets/icons/opts/<id>-<text>.png";
// none when the option's text cannot be part of a file name (a "/" or "\\"
// separator, a NUL ending the name early, or "::" naming an atlas frame).
std::optional<std::string> optionPicturePath(const bridge::Icon& icon, int n);

// The files the play screen shows for `icon` (paths under the asset root).
std::vector<std::string> questionPictures(const bridge::Icon& icon);

// Calls `ready` once every picture of `icon` is in the texture cache or has
// failed (a missing or broken file is logged by the cache and handled by the
// screen as before): at once when nothing was missing, else inside the step
// in which the last one is delivered.
void whenQuestionPicturesReady(const bridge::Icon& icon, std::function<void()> ready);

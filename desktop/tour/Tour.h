#pragma once
// Runs a tour script (TourScript.h) on the running game: stepped frames,
// taps and keys through the same input path a player's take, a screenshot
// per "shot" step. Fails (logged with the script line) at the first step that
// cannot be done: a node that is not there, a screen that does not come.
#include <functional>
#include <string>
#include <vector>

#include "desktop/tour/TourScript.h"

namespace desktop {

class Frames;

// Switches the player's game mode ("classic" or "hearts"); false when it cannot.
using ModeSwitch = std::function<bool(const std::string& mode)>;

// The screen's name in a tour: the scene's own name, or that of its first
// named child (a layered scene's main layer); "" inside a fade.
std::string tourScreenName();

// Returns the exit code: 0 when every step was done and a picture written.
int runTour(Frames& frames, const std::vector<TourStep>& steps, const std::string& screensDir, const ModeSwitch& mode);

}  // namespace desktop

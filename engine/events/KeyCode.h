#pragma once
// Key codes handed to keyboard listeners. They follow the phone platform's
// numbering where the game relies on it (the back key is 6).
namespace engine::KeyCode {

inline constexpr int None = 0;
inline constexpr int Back = 6;
inline constexpr int Menu = 15;
inline constexpr int Enter = 35;
inline constexpr int F1 = 131;  // the game's "say that again" key (the desktop program maps F1 here)
inline constexpr int Escape = Back;  // the desktop program maps Escape onto the back key

}  // namespace engine::KeyCode

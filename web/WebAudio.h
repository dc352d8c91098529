#pragma once
// The Web Audio functions of web/audio.js, as the game's C++ sees them.
extern "C" {
// Starts the sound file `path` (looped or once) at `volume` 0..1; 0 when the
// file is missing. With `reportEnd`, quiz_web_sound_ended(id) is called when
// it ends by itself (or cannot be decoded).
int quiz_audio_play(const char* path, int loop, float volume, int reportEnd);
void quiz_audio_stop(int id);
int quiz_audio_playing(int id);
// Pauses (1) or resumes (0) every sound.
void quiz_audio_suspend(int suspend);
}

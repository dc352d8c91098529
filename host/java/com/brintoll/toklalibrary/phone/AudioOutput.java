package com.brintoll.toklalibrary.phone;

// What plays the game's sound on a platform: SoundPool and MediaPlayer on a
// phone (host/android), a recording or javax.sound on the desktop JVM.
// Names are the game's asset names (full names of its asset folder, or of
// the packaged assets: "/android_asset/...").
public interface AudioOutput {
    int playEffect(String name);  // an id for stopEffect, 0 when nothing plays
    void stopEffect(int id);
    void stopAllEffects();
    void playMusic(String name, boolean loop);
    void stopMusic();
    boolean isMusicPlaying();
    void pauseAll();
    void resumeAll();
    default void preloadEffect(String name) {}
    default void preloadMusic(String name) {}

    // A question's sound; onEnd runs (on any thread) when it ends by itself, not when stopped.
    void playQuestionSound(String name, Runnable onEnd);
    void stopQuestionSound();
    void pauseQuestionSound();
    void resumeQuestionSound();
}

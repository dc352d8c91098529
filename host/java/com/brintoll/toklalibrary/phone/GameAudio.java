package com.brintoll.toklalibrary.phone;

import com.brintoll.toklalibrary.util.GameThread;
import com.brintoll.toklalibrary.util.MyCallbacks;

// The engine's sound calls, reached over JNI from the core (engine/phone/
// JavaAudioEngine): each forwards to the installed AudioOutput. The host's
// question-sound requests (playLevelAudio and the rest) come here through
// playQuestionSound; the end of a question sound is reported to the core with
// MyCallbacks.callbackPlayLevelAudio() on the GL thread, as the bridge expects.
public final class GameAudio {
    private static volatile AudioOutput output = new RecordingAudioOutput();
    private static volatile GameThread glThread = Runnable::run;

    private GameAudio() {}

    public static void install(AudioOutput out, GameThread thread) {
        output = out != null ? out : new RecordingAudioOutput();
        glThread = thread != null ? thread : Runnable::run;
    }

    public static AudioOutput output() { return output; }

    // --- called by the core ---
    static int playEffect(String name) { return output.playEffect(name); }
    static void stopEffect(int id) { output.stopEffect(id); }
    static void stopAllEffects() { output.stopAllEffects(); }
    static void playMusic(String name, boolean loop) { output.playMusic(name, loop); }
    static void stopMusic() { output.stopMusic(); }
    static boolean isMusicPlaying() { return output.isMusicPlaying(); }
    static void pauseAll() { output.pauseAll(); }
    static void resumeAll() { output.resumeAll(); }
    static void preloadEffect(String name) { output.preloadEffect(name); }
    static void preloadMusic(String name) { output.preloadMusic(name); }

    // --- called by a host for the question sounds ---
    public static void playQuestionSound(String name) {
        output.playQuestionSound(name, () -> glThread.post(MyCallbacks::callbackPlayLevelAudio));
    }
    public static void stopQuestionSound() { output.stopQuestionSound(); }
    public static void pauseQuestionSound() { output.pauseQuestionSound(); }
    public static void resumeQuestionSound() { output.resumeQuestionSound(); }
}

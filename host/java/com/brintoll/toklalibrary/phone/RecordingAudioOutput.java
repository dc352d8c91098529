package com.brintoll.toklalibrary.phone;

import java.util.ArrayList;
import java.util.List;

// An AudioOutput that plays nothing and keeps a line for every call
// ("effect <name>", "music <name> loop", "pause", ...): the desktop JVM path
// and the tests. A question sound ends when endQuestionSound() is called (a
// test), or never.
public final class RecordingAudioOutput implements AudioOutput {
    private final List<String> calls = new ArrayList<>();
    private int nextEffect = 1;
    private boolean musicPlaying;
    private Runnable questionEnd;

    public synchronized List<String> calls() { return new ArrayList<>(calls); }

    // The question sound playing now ends by itself; false when none plays.
    public boolean endQuestionSound() {
        Runnable end;
        synchronized (this) {
            end = questionEnd;
            questionEnd = null;
        }
        if (end == null) return false;
        end.run();
        return true;
    }

    private synchronized void record(String line) { calls.add(line); }

    @Override public synchronized int playEffect(String name) { record("effect " + name); return nextEffect++; }
    @Override public void stopEffect(int id) { record("stopEffect " + id); }
    @Override public void stopAllEffects() { record("stopAllEffects"); }
    @Override public synchronized void playMusic(String name, boolean loop) {
        record("music " + name + (loop ? " loop" : " once"));
        musicPlaying = true;
    }
    @Override public synchronized void stopMusic() { record("stopMusic"); musicPlaying = false; }
    @Override public synchronized boolean isMusicPlaying() { return musicPlaying; }
    @Override public void pauseAll() { record("pauseAll"); }
    @Override public void resumeAll() { record("resumeAll"); }
    @Override public synchronized void playQuestionSound(String name, Runnable onEnd) {
        record("question " + name);
        questionEnd = onEnd;
    }
    @Override public synchronized void stopQuestionSound() { record("stopQuestion"); questionEnd = null; }
    @Override public void pauseQuestionSound() { record("pauseQuestion"); }
    @Override public void resumeQuestionSound() { record("resumeQuestion"); }
}

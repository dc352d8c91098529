package com.brintoll.toklalibrary.android;

import android.content.res.AssetFileDescriptor;
import android.content.res.AssetManager;
import android.media.AudioAttributes;
import android.media.MediaPlayer;
import android.media.SoundPool;
import com.brintoll.toklalibrary.phone.AudioOutput;
import java.io.IOException;
import java.util.HashMap;
import java.util.HashSet;
import java.util.Map;
import java.util.Set;

// The game's sound on a phone: effects in a SoundPool, the music and the
// question sounds each in a MediaPlayer, all read from the packaged assets
// ("/android_asset/<name>" as the engine names them). Not compiled here.
public final class SoundPoolAudioOutput implements AudioOutput {
    private static final String PREFIX = "/android_asset/";
    private final AssetManager assets;
    private final SoundPool pool;
    private final Map<String, Integer> loaded = new HashMap<>();
    private final Set<Integer> streams = new HashSet<>();
    private MediaPlayer music, question;

    public SoundPoolAudioOutput(AssetManager assets) {
        this.assets = assets;
        AudioAttributes game = new AudioAttributes.Builder().setUsage(AudioAttributes.USAGE_GAME).build();
        pool = new SoundPool.Builder().setMaxStreams(16).setAudioAttributes(game).build();
    }

    private static String asset(String name) { return name.startsWith(PREFIX) ? name.substring(PREFIX.length()) : name; }

    private int load(String name) {
        Integer id = loaded.get(name);
        if (id != null) return id;
        try (AssetFileDescriptor fd = assets.openFd(asset(name))) {
            id = pool.load(fd, 1);
        } catch (IOException e) {
            return 0;
        }
        loaded.put(name, id);
        return id;
    }

    private MediaPlayer player(String name, boolean loop, Runnable onEnd) {
        try (AssetFileDescriptor fd = assets.openFd(asset(name))) {
            MediaPlayer p = new MediaPlayer();
            p.setDataSource(fd.getFileDescriptor(), fd.getStartOffset(), fd.getLength());
            p.setLooping(loop);
            if (onEnd != null) p.setOnCompletionListener(mp -> onEnd.run());
            p.prepare();
            p.start();
            return p;
        } catch (IOException e) {
            return null;
        }
    }

    @Override public int playEffect(String name) {
        int sound = load(name);
        if (sound == 0) return 0;
        int stream = pool.play(sound, 1f, 1f, 1, 0, 1f);  // the first play of a sound still loading is silent
        if (stream != 0) streams.add(stream);
        return stream;
    }
    @Override public void stopEffect(int id) { pool.stop(id); streams.remove(id); }
    @Override public void stopAllEffects() {
        for (int id : streams) pool.stop(id);
        streams.clear();
    }
    @Override public void playMusic(String name, boolean loop) { stopMusic(); music = player(name, loop, null); }
    @Override public void stopMusic() { if (music != null) { music.release(); music = null; } }
    @Override public boolean isMusicPlaying() { return music != null; }
    @Override public void pauseAll() {
        pool.autoPause();
        if (music != null) music.pause();
        if (question != null) question.pause();
    }
    @Override public void resumeAll() {
        pool.autoResume();
        if (music != null) music.start();
        if (question != null) question.start();
    }
    @Override public void preloadEffect(String name) { load(name); }
    @Override public void playQuestionSound(String name, Runnable onEnd) {
        stopQuestionSound();
        question = player(name, false, onEnd);
        if (question == null) onEnd.run();  // a missing sound ends at once, as the core expects an end
    }
    @Override public void stopQuestionSound() { if (question != null) { question.release(); question = null; } }
    @Override public void pauseQuestionSound() { if (question != null) question.pause(); }
    @Override public void resumeQuestionSound() { if (question != null) question.start(); }

    public void release() {
        stopMusic();
        stopQuestionSound();
        pool.release();
    }
}

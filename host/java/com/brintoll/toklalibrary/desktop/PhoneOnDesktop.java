package com.brintoll.toklalibrary.desktop;

import com.brintoll.toklalibrary.phone.GameAudio;
import com.brintoll.toklalibrary.phone.GlThreadDriver;
import com.brintoll.toklalibrary.phone.PhoneHost;
import com.brintoll.toklalibrary.phone.PhoneNatives;
import com.brintoll.toklalibrary.phone.RecordingAudioOutput;
import com.brintoll.toklalibrary.util.CatalogueHost;
import com.brintoll.toklalibrary.util.MyCallbacks;
import java.io.IOException;
import java.io.Writer;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;

// The whole game through the phone's entry points on a desktop JVM: what a
// phone's activity and GL view do, with the GL surface made by the program
// that runs this (a surfaceless EGL pbuffer; tests/phone). The host is the
// template's PhoneHost, the sound a RecordingAudioOutput, and the game's
// request to finish sets finished(). Host settings come as system properties,
// as for DesktopHost (quiz.catalogue, quiz.mode, quiz.videoReadyAfterMs, ...).
// Every method runs on the calling thread, which is the GL thread.
public final class PhoneOnDesktop {
    private static GlThreadDriver driver;
    private static PhoneHost host;
    private static final RecordingAudioOutput audio = new RecordingAudioOutput();
    private static volatile boolean finished;
    private static final List<String> spoken = new ArrayList<>();  // what the screen reader was given

    private PhoneOnDesktop() {}

    // What the activity's onCreate does: the host and the sound installed, the
    // game started on the GL thread before its first surface.
    public static void create(String assetFolder, String dataFolder, String language, String country) {
        CatalogueHost.Settings s = new CatalogueHost.Settings();
        s.assetRoot = assetFolder;
        s.dataFolder = dataFolder;
        s.cataloguePath = System.getProperty("quiz.catalogue", "");
        s.gameMode = System.getProperty("quiz.mode", "1");
        s.forceGameMode = Boolean.getBoolean("quiz.forceMode");
        s.videoReadyAfterMs = Long.getLong("quiz.videoReadyAfterMs", s.videoReadyAfterMs);
        s.videoLengthMs = Long.getLong("quiz.videoLengthMs", s.videoLengthMs);
        driver = new GlThreadDriver(() -> {
            // The asset root and the application object first: the host's first calls need them.
            if (!PhoneNatives.nativeStart(assetFolder, dataFolder, language, country)) return false;
            host.start();
            return true;
        });
        host = new PhoneHost(s, driver);
        host.setSpeech(text -> {
            synchronized (spoken) {
                spoken.add(text);
            }
        });
        MyCallbacks.install(host, driver);
        GameAudio.install(audio, driver);
        PhoneNatives.setFinishListener(() -> finished = true);
    }

    public static void steppedTime(long clockStart, int seed) { PhoneNatives.nativeUseSteppedTime(clockStart, seed); }
    public static void surfaceCreated() { driver.onSurfaceCreated(); }
    public static void surfaceChanged(int width, int height) { driver.onSurfaceChanged(width, height); }
    public static void drawFrame() { driver.onDrawFrame(); }
    public static void step(float seconds) { driver.stepFrame(seconds); }
    public static void tap(float x, float y) {
        driver.touchDown(0, x, y);
        driver.touchUp(0, x, y);
    }
    // Two fingers down together and lifted: the game's "say that again".
    public static void twoFingerTap(float x1, float y1, float x2, float y2) {
        driver.touchDown(0, x1, y1);
        driver.touchDown(1, x2, y2);
        driver.touchUp(0, x1, y1);
        driver.touchUp(1, x2, y2);
    }
    public static void back() { driver.backKey(); }
    public static void pause() { driver.pause(); }
    public static void resume() { driver.resume(); }
    public static void lowMemory() { driver.lowMemory(); }
    public static boolean finished() { return finished; }
    public static byte[] frame() { return PhoneNatives.nativeReadFrame(); }
    // The texts handed to the speech since the last call, one a line.
    public static String spoken() {
        synchronized (spoken) {
            String out = String.join("\n", spoken);
            spoken.clear();
            return out;
        }
    }
    public static String audioCalls() { return String.join("\n", audio.calls()); }
    public static boolean endQuestionSound() { return audio.endQuestionSound(); }

    // Plays a recorded session, the frames' hashes written to hashFile; returns the frames stepped.
    public static long replay(String sessionFile, String hashFile) throws IOException {
        SessionReplay session = SessionReplay.read(Path.of(sessionFile));
        try (Writer out = Files.newBufferedWriter(Path.of(hashFile), StandardCharsets.UTF_8)) {
            return session.play(driver, audio, out);
        }
    }

    public static void stop() {
        if (host != null) host.stop();
    }
}

package com.brintoll.toklalibrary.phone;

import com.brintoll.toklalibrary.util.GameThread;
import java.util.concurrent.ConcurrentLinkedQueue;

// Drives the engine's phone layer from the GL thread: the phone's
// GLSurfaceView.Renderer calls onSurfaceCreated, onSurfaceChanged and
// onDrawFrame (so does the desktop JVM loop); everything else (touches, the
// back key, pause and resume, low memory, the host's later answers through
// post) may come from any thread and is queued, then run on the GL thread in
// the order it came: at the start of the next frame, and at once when a
// waker is given (a phone's GLSurfaceView.queueEvent, which runs work on the
// GL thread even while the view is paused, so the background hook runs
// before the context goes). Only this class calls the natives.
public final class GlThreadDriver implements GameThread {
    // How the game is started, on the GL thread before the first surface.
    public interface Starter {
        boolean start();
    }

    private final ConcurrentLinkedQueue<Runnable> queue = new ConcurrentLinkedQueue<>();
    private final Starter starter;
    private final GameThread waker;
    private boolean started;
    private volatile Thread glThread;

    // waker: runs work on the GL thread (null: the queue waits for the next frame).
    public GlThreadDriver(Starter starter, GameThread waker) {
        this.starter = starter;
        this.waker = waker;
    }

    public GlThreadDriver(Starter starter) { this(starter, null); }

    // A folder of assets (the desktop, the tests); the settings in writableFolder.
    public static GlThreadDriver withAssetFolder(String assetFolder, String writableFolder, String language,
                                                 String country) {
        return new GlThreadDriver(() -> PhoneNatives.nativeStart(assetFolder, writableFolder, language, country));
    }

    // --- from the GL thread ---
    public void onSurfaceCreated() {
        glThread = Thread.currentThread();
        if (!started) started = starter.start();
        PhoneNatives.nativeSurfaceCreated();
    }

    public void onSurfaceChanged(int width, int height) { PhoneNatives.nativeSurfaceChanged(width, height); }

    // One frame with the real elapsed time.
    public void onDrawFrame() {
        runQueued();
        PhoneNatives.nativeDrawFrame();
    }

    // One frame of the given length (a test or a replay stepping time itself).
    public void stepFrame(float seconds) {
        runQueued();
        PhoneNatives.nativeStepFrame(seconds);
    }

    public boolean isStarted() { return started; }
    public boolean isGlThread() { return Thread.currentThread() == glThread; }

    // --- from any thread ---
    @Override
    public void post(Runnable work) {
        queue.add(work);
        if (waker != null) waker.post(this::runQueued);
    }

    public void touchDown(int id, float x, float y) { post(() -> PhoneNatives.nativeTouchDown(id, x, y)); }
    public void touchMove(int id, float x, float y) { post(() -> PhoneNatives.nativeTouchMove(id, x, y)); }
    public void touchUp(int id, float x, float y) { post(() -> PhoneNatives.nativeTouchUp(id, x, y)); }
    public void touchCancel(int id) { post(() -> PhoneNatives.nativeTouchCancel(id)); }
    public void backKey() { post(PhoneNatives::nativeBackKey); }
    public void pause() { post(PhoneNatives::nativePause); }
    public void resume() { post(PhoneNatives::nativeResume); }
    public void lowMemory() { post(PhoneNatives::nativeLowMemory); }

    // Runs what was queued before this call; what is queued meanwhile waits for the next frame.
    public void runQueued() {
        for (int n = queue.size(); n > 0; n--) {
            Runnable r = queue.poll();
            if (r == null) return;
            r.run();
        }
    }
}

package com.brintoll.toklalibrary.phone;

// The engine's phone layer, implemented in libquizcore.so and bound with
// RegisterNatives when the library is loaded (docs/phone-host.md lists the
// names and signatures). Call them only from the GL thread: GlThreadDriver
// does, and queues whatever comes from other threads.
public final class PhoneNatives {
    static {
        // Its JNI_OnLoad binds these natives (a second load in the VM is a no-op).
        if (!"registered".equals(System.getProperty("quiz.natives"))) System.loadLibrary("quizcore");
    }

    // Called by the core when the game ended itself (the back key on home).
    public interface FinishListener {
        void gameFinished();
    }

    private static volatile FinishListener finishListener;

    private PhoneNatives() {}

    public static void setFinishListener(FinishListener listener) { finishListener = listener; }

    // From the native side, on the GL thread, after the frame that ended the game.
    static void gameFinished() {
        FinishListener l = finishListener;
        if (l != null) l.gameFinished();
    }

    public static native boolean nativeStart(String assetFolder, String writableFolder, String language, String country);
    // assetManager: an android.content.res.AssetManager (the packaged assets); only on a phone.
    public static native boolean nativeStartWithAssetManager(Object assetManager, String writableFolder, String language,
                                                             String country);
    public static native void nativeSurfaceCreated();
    public static native void nativeSurfaceChanged(int width, int height);
    public static native void nativeDrawFrame();
    public static native void nativeStepFrame(float seconds);
    public static native void nativeTouchDown(int pointerId, float x, float y);
    public static native void nativeTouchMove(int pointerId, float x, float y);
    public static native void nativeTouchUp(int pointerId, float x, float y);
    public static native void nativeTouchCancel(int pointerId);
    public static native void nativeBackKey();
    public static native void nativePause();
    public static native void nativeResume();
    public static native void nativeLowMemory();
    public static native void nativeUseSteppedTime(long clockStart, int seed);
    // The frame as RGBA bytes, rows from the top, surface width x height.
    public static native byte[] nativeReadFrame();
}

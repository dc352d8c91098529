package com.brintoll.toklalibrary.util;

// How quiz-desktop (--host jvm) runs the game through the Java host: it starts
// the VM, binds the core's natives, calls start() once and runQueued() every
// frame, all on its frame-loop thread. Settings come as system properties:
// quiz.assets, quiz.data, quiz.catalogue, quiz.mode, quiz.forceMode,
// quiz.countAutoPlay, quiz.videoReadyAfterMs, quiz.videoLengthMs.
public final class DesktopHost {
    private static QueuedGameThread thread;
    private static CatalogueHost host;

    private DesktopHost() {}

    public static void start() {
        CatalogueHost.Settings s = new CatalogueHost.Settings();
        s.assetRoot = System.getProperty("quiz.assets", ".");
        s.dataFolder = System.getProperty("quiz.data", ".");
        s.cataloguePath = System.getProperty("quiz.catalogue", "");
        s.gameMode = System.getProperty("quiz.mode", "1");
        s.forceGameMode = Boolean.getBoolean("quiz.forceMode");
        s.countAutoPlay = Boolean.getBoolean("quiz.countAutoPlay");
        s.videoReadyAfterMs = Long.getLong("quiz.videoReadyAfterMs", s.videoReadyAfterMs);
        s.videoLengthMs = Long.getLong("quiz.videoLengthMs", s.videoLengthMs);
        thread = new QueuedGameThread();
        host = new CatalogueHost(s, thread);
        MyCallbacks.install(host, thread);
        host.start();
    }

    public static void runQueued() {
        if (thread != null) thread.runQueued();
    }

    // What the game announced since the last call, one text a line (tests).
    public static String takeAnnouncements() {
        return host != null ? host.takeAnnouncements() : "";
    }

    public static void stop() {
        if (host != null) host.stop();
        MyCallbacks.install(null, null);
        host = null;
        thread = null;
    }
}

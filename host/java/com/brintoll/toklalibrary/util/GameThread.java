package com.brintoll.toklalibrary.util;

// Runs a piece of host work on the game's frame-loop thread, the only thread
// allowed to call the core's natives. On a phone: the GL view's queue
// (glSurfaceView::queueEvent). On the desktop: a QueuedGameThread that the
// frame loop drains every frame.
@FunctionalInterface
public interface GameThread {
    void post(Runnable work);
}

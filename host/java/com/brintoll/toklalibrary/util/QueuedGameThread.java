package com.brintoll.toklalibrary.util;

import java.util.concurrent.ConcurrentLinkedQueue;

// A GameThread for a program whose frame loop calls runQueued() once a frame,
// on the frame-loop thread. post() may be called from any thread.
public final class QueuedGameThread implements GameThread {
    private final ConcurrentLinkedQueue<Runnable> queue = new ConcurrentLinkedQueue<>();

    @Override
    public void post(Runnable work) { queue.add(work); }

    // Runs what was posted before this call; work posted meanwhile waits for the next frame.
    public void runQueued() {
        for (int n = queue.size(); n > 0; n--) {
            Runnable r = queue.poll();
            if (r == null) return;
            r.run();
        }
    }
}

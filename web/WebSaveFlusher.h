#pragma once
// Keeps the player's folder (/data, on IndexedDB: web/pre.js) saved: after
// every frame in which the host or the settings wrote to it, the folder is
// written to IndexedDB, so a tab closed at any moment loses nothing.
namespace web {

class WebSaveFlusher {
public:
    // After a frame: flushes when anything in /data changed since the last look.
    static void afterFrame();
    // Flushes now (the page goes to the background or away).
    static void flush();
};

}  // namespace web

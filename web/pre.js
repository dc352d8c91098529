// Runs before the game's main(): the player's folder /data is mounted on
// IndexedDB and read back from it first, so the game starts with the
// progress a closed tab left.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('quiz-player-data');
  FS.syncfs(true, function (err) {
    if (err) console.error('quiz: the saved progress cannot be read (' + err + '); starting anew');
    removeRunDependency('quiz-player-data');
  });
});

// Writes /data to IndexedDB. One write at a time; a flush asked for while one
// runs is done right after it. Module.quizFlushed counts the finished ones.
Module.quizFlushed = 0;
Module.quizFlush = (function () {
  var running = false, again = false;
  function run() {
    running = true;
    again = false;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.error('quiz: the progress cannot be saved in this browser (' + err + ')');
      else Module.quizFlushed++;
      if (again) run();
    });
  }
  return function () {
    if (running) again = true;
    else run();
  };
})();

// What /data holds now, as names, sizes and modification times: a flush is
// due when it changed (web/WebSaveFlusher.cpp asks after every frame).
Module.quizDataSignature = function () {
  var parts = [];
  (function walk(path) {
    var names;
    try { names = FS.readdir(path); } catch (e) { return; }
    names.sort().forEach(function (name) {
      if (name === '.' || name === '..') return;
      var p = path + '/' + name, node;
      try { node = FS.lookupPath(p).node; } catch (e) { return; }
      if (FS.isDir(node.mode)) { parts.push(p + '/'); walk(p); }
      else parts.push(p + ':' + (node.usedBytes || 0) + ':' + node.timestamp);
    });
  })('/data');
  return parts.join('|');
};
Module.quizLastSignature = null;
Module.quizFlushIfChanged = function () {
  var s = Module.quizDataSignature();
  if (Module.quizLastSignature === null) { Module.quizLastSignature = s; return; }
  if (s === Module.quizLastSignature) return;
  Module.quizLastSignature = s;
  Module.quizFlush();
};

// Web Audio for the game (web/WebAudioEngine.cpp, web/WebSoundPlayer.cpp):
// sounds are decoded from the files in the program's file system, music
// loops, and a sound's natural end is reported back to the game.
mergeInto(LibraryManager.library, {
  $QuizAudio: {
    context: null,
    buffers: {},    // path -> AudioBuffer, or a list of waiters while decoding
    voices: {},     // id -> {source, gain}
    nextId: 1,
    ctx: function () {
      if (!QuizAudio.context) {
        var C = window.AudioContext || window.webkitAudioContext;
        if (!C) return null;
        QuizAudio.context = new C();
        // Browsers start audio only after a touch or a key: resume then.
        var resume = function () { if (QuizAudio.context.state === 'suspended') QuizAudio.context.resume(); };
        ['touchend', 'mousedown', 'keydown'].forEach(function (t) { window.addEventListener(t, resume, true); });
      }
      return QuizAudio.context;
    },
    buffer: function (path, then) {
      var ctx = QuizAudio.ctx();
      if (!ctx) return false;
      var b = QuizAudio.buffers[path];
      if (b instanceof AudioBuffer) { then(b); return true; }
      if (b) { b.push(then); return true; }
      var bytes;
      try { bytes = FS.readFile(path); } catch (e) { return false; }
      QuizAudio.buffers[path] = [then];
      var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
      ctx.decodeAudioData(copy, function (decoded) {
        var waiters = QuizAudio.buffers[path];
        QuizAudio.buffers[path] = decoded;
        waiters.forEach(function (w) { w(decoded); });
      }, function () {
        console.error('quiz: cannot decode the sound ' + path);
        var waiters = QuizAudio.buffers[path];
        delete QuizAudio.buffers[path];
        waiters.forEach(function (w) { w(null); });
      });
      return true;
    },
  },

  // Starts `path`; returns its voice id (0 when the file is missing). With
  // `endedCallback` set, the game's quiz_web_sound_ended(id) hears its end.
  quiz_audio_play__deps: ['$QuizAudio'],
  quiz_audio_play: function (pathPtr, loop, volume, reportEnd) {
    var path = UTF8ToString(pathPtr);
    var id = QuizAudio.nextId++;
    var voice = { source: null, gain: null, stopped: false, paused: false };
    QuizAudio.voices[id] = voice;
    var ok = QuizAudio.buffer(path, function (buf) {
      if (voice.stopped) return;
      if (!buf) {
        delete QuizAudio.voices[id];
        if (reportEnd) Module._quiz_web_sound_ended(id);
        return;
      }
      var ctx = QuizAudio.context;
      var src = ctx.createBufferSource();
      src.buffer = buf;
      src.loop = !!loop;
      var gain = ctx.createGain();
      gain.gain.value = volume;
      src.connect(gain);
      gain.connect(ctx.destination);
      src.onended = function () {
        if (voice.stopped || voice.paused) return;
        delete QuizAudio.voices[id];
        if (reportEnd) Module._quiz_web_sound_ended(id);
      };
      voice.source = src;
      voice.gain = gain;
      src.start();
    });
    if (!ok) { delete QuizAudio.voices[id]; return 0; }
    return id;
  },
  quiz_audio_stop__deps: ['$QuizAudio'],
  quiz_audio_stop: function (id) {
    var v = QuizAudio.voices[id];
    if (!v) return;
    v.stopped = true;
    if (v.source) { try { v.source.stop(); } catch (e) {} }
    delete QuizAudio.voices[id];
  },
  quiz_audio_playing__deps: ['$QuizAudio'],
  quiz_audio_playing: function (id) { return QuizAudio.voices[id] ? 1 : 0; },
  // The whole output paused (the page hidden) or resumed.
  quiz_audio_suspend__deps: ['$QuizAudio'],
  quiz_audio_suspend: function (suspend) {
    var ctx = QuizAudio.context;
    if (!ctx) return;
    if (suspend) ctx.suspend(); else ctx.resume();
  },
});

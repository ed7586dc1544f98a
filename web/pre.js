// The page around the game: loading bar, lasting saves in IndexedDB, the phone's page rules
// (fills the page, pauses when hidden, fullscreen on request), and the hooks the browser tests
// drive (arguments from the address, the dump read back, a lost graphics context).
(function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var statusText = document.getElementById('status');
  var bar = document.querySelector('#bar > div');
  var notice = document.getElementById('notice');
  var savesDir = '/libsdl';
  var query = new URLSearchParams(location.search);

  Module.canvas = canvas;
  Module.velmora = {
    firstFrameAt: 0,
    storageRefused: false,
    persistCount: 0,
    ready: false,
  };

  // Arguments: the page's size in CSS pixels (SDL multiplies by the pixel ratio), then any
  // the address adds (?args=--seed%207%20--input%20/script.txt).
  var args = (query.get('args') || '').split(' ').filter(Boolean);
  if (args.indexOf('--size') < 0)
    args = ['--size', Math.max(1, Math.round(window.innerWidth)) + 'x' +
                      Math.max(1, Math.round(window.innerHeight))].concat(args);
  Module.arguments = args;

  function say(text) {
    notice.textContent = text;
    notice.style.display = 'block';
    setTimeout(function () { notice.style.display = 'none'; }, 6000);
  }
  function markRefused(why) {
    if (Module.velmora.storageRefused) return;
    Module.velmora.storageRefused = true;
    console.warn('velmora: storage refused: ' + why);
    if (Module._velmora_storage_refused) Module._velmora_storage_refused();
    say('This browser will not keep your progress: play on, but it is lost when the page closes.');
  }

  // Loading bar: emscripten reports the packed assets' progress as "Downloading data... (a/b)".
  Module.setStatus = function (text) {
    var m = /\((\d+(\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (m) bar.style.width = (100 * Number(m[1]) / Math.max(1, Number(m[3]))) + '%';
    if (text) statusText.textContent = text.replace(/\s*\(.*\)$/, '') || 'Loading…';
  };
  Module.monitorRunDependencies = function (left) {
    if (left === 0) bar.style.width = '100%';
  };

  // Saves: IndexedDB mounted where SDL puts the player's folder, read before the game starts.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(savesDir);
    try {
      FS.mount(IDBFS, {}, savesDir);
    } catch (e) {
      markRefused(e);
      return;
    }
    addRunDependency('velmora-saves');
    var done = false;
    var finish = function (err) {
      if (done) return;
      done = true;
      if (err) markRefused(err);
      removeRunDependency('velmora-saves');
    };
    // A browser that never answers (some private modes) must not hold the game back.
    setTimeout(function () { finish('no answer from IndexedDB'); }, 4000);
    try {
      FS.syncfs(true, finish);
    } catch (e) {
      finish(e);
    }
  });
  // A script for the tests (?script=URL) is fetched into /script.txt before the game starts.
  if (query.get('script')) {
    Module.preRun.push(function () {
      addRunDependency('velmora-script');
      fetch(query.get('script')).then(function (r) { return r.text(); }).then(function (text) {
        FS.writeFile('/script.txt', text);
        removeRunDependency('velmora-script');
      });
    });
  }
  Module.onRuntimeInitialized = function () {
    if (Module.velmora.storageRefused && Module._velmora_storage_refused)
      Module._velmora_storage_refused();
  };

  // After each write: one copy into IndexedDB at a time; writes during a copy make one more.
  var syncing = false, again = false;
  Module.velmoraPersist = function () {
    if (Module.velmora.storageRefused) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) { markRefused(err); return; }
      Module.velmora.persistCount++;
      if (again) { again = false; Module.velmoraPersist(); }
    });
  };

  // The first frame on screen ends the loading cover.
  Module.postRun = Module.postRun || [];
  Module.postRun.push(function () {
    requestAnimationFrame(function () {
      Module.velmora.firstFrameAt = performance.now();
      Module.velmora.ready = true;
      document.body.classList.remove('loading');
      document.getElementById('loading').style.display = 'none';
    });
  });

  // Each frame's own work (the game's frame inside the browser's callback) and the time
  // between frames, the last minute of them, for the benchmark and the tests.
  var FrameRing = 3600;
  Module.velmora.frameWork = new Float32Array(FrameRing);
  Module.velmora.frameGap = new Float32Array(FrameRing);
  Module.velmora.frameAllocations = new Uint32Array(FrameRing);
  Module.velmora.inPlay = new Uint8Array(FrameRing);
  Module.velmora.frames = 0;
  var frameStart = 0, lastStart = 0, allocationsBefore = 0;
  // The benchmark's page can trace the heap's calls inside play: traceBudget calls, from
  // frame traceFrom, in the frames that follow one in play.
  Module.velmora.traceBudget = 0;
  Module.velmora.traceFrom = 0;
  var lastInPlay = 0;
  Module.preMainLoop = function () {
    frameStart = performance.now();
    if (Module._velmora_allocations) allocationsBefore = Module._velmora_allocations();
    var v = Module.velmora;
    if (Module._velmora_trace_allocations && v.traceBudget > 0 && lastInPlay &&
        v.frames >= v.traceFrom)
      Module._velmora_trace_allocations(v.traceBudget);
  };
  Module.postMainLoop = function () {
    var v = Module.velmora, i = v.frames % FrameRing;
    v.frameWork[i] = performance.now() - frameStart;
    if (Module._velmora_allocations)
      v.frameAllocations[i] = Module._velmora_allocations() - allocationsBefore;
    v.inPlay[i] = Module._velmora_in_play ? Module._velmora_in_play() : 0;
    if (Module._velmora_trace_allocations && v.traceBudget > 0 && lastInPlay &&
        v.frames >= v.traceFrom)
      v.traceBudget = Module._velmora_trace_allocations(0);
    lastInPlay = v.inPlay[i];
    v.frameGap[i] = lastStart ? frameStart - lastStart : 0;
    lastStart = frameStart;
    v.frames++;
  };

  // A hidden tab pauses the game as a window losing the focus does.
  document.addEventListener('visibilitychange', function () {
    if (document.hidden) window.dispatchEvent(new FocusEvent('blur'));
  });

  // Fullscreen on request (a browser only grants it from a tap).
  var fsButton = document.getElementById('fullscreen');
  fsButton.addEventListener('click', function (e) {
    e.stopPropagation();
    var el = document.documentElement;
    var ask = el.requestFullscreen || el.webkitRequestFullscreen;
    if (ask) {
      var p = ask.call(el);
      if (p && p.catch) p.catch(function () {});
    }
    if (screen.orientation && screen.orientation.lock) screen.orientation.lock('any').catch(function () {});
  });
  document.addEventListener('fullscreenchange', function () {
    document.body.classList.toggle('fullscreen', !!document.fullscreenElement);
  });
  // Rotation and resizes reach SDL through the canvas's own size; some phones report the new
  // size a little after the rotation, so look again shortly after.
  window.addEventListener('orientationchange', function () {
    setTimeout(function () { window.dispatchEvent(new Event('resize')); }, 300);
  });

  // A lost graphics context: the browser is told we want it back, and once it is, the game
  // makes its renderer and textures anew.
  canvas.addEventListener('webglcontextlost', function (e) { e.preventDefault(); }, false);
  canvas.addEventListener('webglcontextrestored', function () {
    if (Module._velmora_graphics_lost) Module._velmora_graphics_lost();
  }, false);

  window.addEventListener('error', function (e) { console.error('velmora: ' + e.message); });
})();

// Runs inside the game's script before it starts: the options from the page's address, the data folder
// on IndexedDB, its flushes, and the page's side of pausing, sound and touch.
(function () {
  const page = Module.pelmoraPage || {};
  const notice = page.notice || ((text) => console.warn(text));
  const SAVE = '/save';
  // The decoded models, in memory for this visit: a second visit reaches its first frame sooner parsing
  // the models again than reading their decoded form back from IndexedDB (bench/README.md), so only
  // ?model-cache=indexeddb keeps them there.
  const CACHE = '/cache';
  const cacheKept = new URLSearchParams(location.search).get('model-cache') === 'indexeddb';

  // ?seed=1&autoplay=1&fps=60&girl-type=Witch: each name becomes --name; a flag takes 1 (0 leaves it out).
  const FLAGS = new Set(['autoplay', 'headless']);
  const PAGE = new Set(['sound', 'model-cache']);  // the page's own, not the game's
  const VALUES = new Set(['seed', 'ads', 'fps', 'girl-type', 'frames', 'seconds', 'log-level',
                          'state-out', 'events-out', 'stats', 'remote-config']);
  function argumentsOf(query) {
    const args = ['--data-dir', SAVE];
    new URLSearchParams(query).forEach((value, name) => {
      if (FLAGS.has(name)) {
        if (value !== '0') args.push('--' + name);
      } else if (VALUES.has(name)) {
        args.push('--' + name, value);
      } else if (!PAGE.has(name)) {
        notice(`unknown option "${name}" in the address: left out`);
      }
    });
    if (!new URLSearchParams(query).has('headless')) {
      args.push('--window', `${Math.max(1, innerWidth)}x${Math.max(1, innerHeight)}`);
    }
    return args;
  }
  Module.arguments = argumentsOf(location.search);

  let storageKept = true;
  function sayNotKept(error) {
    if (!storageKept) return;
    storageKept = false;
    notice('Progress will not be kept on this device (' + (error && error.message || error ||
           'no IndexedDB') + ').');
  }

  // The save folder's copy on IndexedDB, in the records IDBFS reads back at the next start. Each flush
  // starts its write before it returns: a page being closed or reloaded runs no later callback, so
  // FS.syncfs, which first reads what is stored and only then writes, would lose the last save.
  const stored = new Set();  // the paths IndexedDB holds
  let flushedAt = 0, writing = 0;
  // (No destructuring in this file: the old minifier of Debian's emscripten mangles it.)
  const saveMount = () => FS.lookupPath(SAVE).node.mount;
  Module.pelmoraFlush = function () {
    if (!storageKept) return;
    const mount = saveMount(), db = IDBFS.dbs[mount.mountpoint];
    if (!db) return;  // still loading: nothing was written yet
    // Files changed since the previous flush began (the same millisecond included), and those gone.
    const since = flushedAt;
    flushedAt = Date.now();
    IDBFS.getLocalSet(mount, (error, local) => {
      if (error) return sayNotKept(error);
      try {
        const transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
        for (const path of Object.keys(local.entries)) {
          if (stored.has(path) && local.entries[path].timestamp.getTime() < since) continue;
          IDBFS.loadLocalEntry(path, (failed, record) => {
            if (failed) throw failed;
            store.put(record, path);
          });
          stored.add(path);
        }
        for (const path of [...stored]) {
          if (local.entries[path]) continue;
          store.delete(path);
          stored.delete(path);
        }
        // Committed now rather than when this task ends: a page being unloaded never gets there.
        if (transaction.commit) transaction.commit();
        ++writing;
        transaction.oncomplete = () => --writing;
        transaction.onabort = () => { --writing; sayNotKept(transaction.error); };
      } catch (failed) {
        sayNotKept(failed);
      }
    });
  };
  Module.pelmoraSynced = () => writing === 0;
  Module.pelmoraNotice = notice;
  Module.pelmoraEnded = (code) => { Module.pelmoraExitCode = code; if (page.ended) page.ended(code); };
  // For the page's measures: when, after navigation, the first frame was drawn.
  Module.pelmoraFrameDrawn = () => {
    if (Module.pelmoraFirstFrameAt === undefined) Module.pelmoraFirstFrameAt = performance.now();
  };
  Module.pelmoraState = () => JSON.parse(UTF8ToString(Module._PelmoraWebStateJson()));

  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    ENV.PELMORA_DATA = '/data';
    ENV.SDL_VIDEODRIVER = 'emscripten';
    // ?sound=0 plays silently (the game's own silent backend), for pages that must make no sound.
    ENV.SDL_AUDIODRIVER = new URLSearchParams(location.search).get('sound') === '0' ? 'none' : 'emscripten';
    ENV.XDG_CACHE_HOME = CACHE;
    FS.mkdir(SAVE);
    FS.mkdir(CACHE);
    try {
      if (typeof indexedDB === 'undefined') throw new Error('no IndexedDB');
      FS.mount(IDBFS, {}, SAVE);
    } catch (error) {
      sayNotKept(error);
      return;
    }
    if (cacheKept) {
      FS.mount(IDBFS, {}, CACHE);
      addRunDependency('pelmora-cache');
      // A cache that can't be read is only parsed afresh.
      IDBFS.syncfs(FS.lookupPath(CACHE).node.mount, true, () => removeRunDependency('pelmora-cache'));
    }
    addRunDependency('pelmora-save');
    IDBFS.syncfs(saveMount(), true, (error) => {
      if (error) {
        sayNotKept(error);
      } else {
        IDBFS.getLocalSet(saveMount(), (_, local) => Object.keys(local.entries).forEach((p) => stored.add(p)));
        flushedAt = Date.now();
      }
      removeRunDependency('pelmora-save');
    });
  });

  // The model cache is copied out now and then: losing a copy costs only a parse at the next visit.
  function keepModelCache() {
    if (cacheKept && storageKept) IDBFS.syncfs(FS.lookupPath(CACHE).node.mount, false, () => {});
  }
  Module.postRun = Module.postRun || [];
  Module.postRun.push(() => setInterval(keepModelCache, 10000));

  // Hidden, the game pauses and saves as a phone game does when sent to the background; the page may
  // be closed from there without another word.
  function hiddenChanged(hidden) {
    if (Module._PelmoraWebSetHidden) Module._PelmoraWebSetHidden(hidden ? 1 : 0);
    if (hidden) Module.pelmoraFlush();
    if (hidden) keepModelCache();
    const context = soundContext();
    if (context && soundStarted) hidden ? context.suspend() : context.resume();
  }
  document.addEventListener('visibilitychange', () => hiddenChanged(document.visibilityState === 'hidden'));
  addEventListener('pagehide', () => hiddenChanged(true));
  addEventListener('pageshow', (e) => { if (e.persisted) hiddenChanged(document.visibilityState === 'hidden'); });

  // Browsers start sound only after a gesture: the first tap resumes SDL's audio context, if open.
  // Until then the game plays on and its mixer is simply not asked for samples.
  const soundContext = () => Module.SDL2 && Module.SDL2.audioContext;
  let soundStarted = false;
  function startSound() {
    const context = soundContext();
    if (!context || soundStarted) return;
    soundStarted = true;
    if (context.state === 'suspended') context.resume();
  }
  ['touchend', 'pointerup', 'click', 'keydown'].forEach((type) => {
    addEventListener(type, startSound, {capture: true, passive: true});
  });
  // No scrolling, zooming or menus over the game.
  const canvas = Module.canvas;
  ['touchstart', 'touchmove', 'touchend', 'gesturestart'].forEach((type) => {
    canvas.addEventListener(type, (e) => e.preventDefault(), {passive: false});
  });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
})();

// Runs inside the game's script before it starts: the options from the page's address, the data folder
// on IndexedDB, its flushes, and the page's side of pausing, sound and touch.
(function () {
  const page = Module.pelmoraPage || {};
  const notice = page.notice || ((text) => console.warn(text));
  const SAVE = '/save';

  // ?seed=1&autoplay=1&fps=60&girl-type=Witch: each name becomes --name; a flag takes 1 (0 leaves it out).
  const FLAGS = new Set(['autoplay', 'headless']);
  const PAGE = new Set(['sound']);  // the page's own, not the game's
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

  // One copy to IndexedDB at a time; writes that come meanwhile are taken by one more copy after it.
  let syncing = false, again = false;
  Module.pelmoraFlush = function () {
    if (!storageKept) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) sayNotKept(error);
      if (again) { again = false; Module.pelmoraFlush(); }
    });
  };
  Module.pelmoraSynced = () => !syncing && !again;
  Module.pelmoraNotice = notice;
  Module.pelmoraEnded = (code) => { Module.pelmoraExitCode = code; if (page.ended) page.ended(code); };
  Module.pelmoraState = () => JSON.parse(UTF8ToString(Module._PelmoraWebStateJson()));

  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    ENV.PELMORA_DATA = '/data';
    ENV.SDL_VIDEODRIVER = 'emscripten';
    // Silent for now: with SDL's emscripten sound driver open, a windowed run loses heap memory (the
    // first template the game registers goes missing after a level), so the game takes its silent
    // backend here until that is found. ?sound=1 opens the driver anyway, to look into it.
    ENV.SDL_AUDIODRIVER = new URLSearchParams(location.search).get('sound') === '1' ? 'emscripten' : 'none';
    FS.mkdir(SAVE);
    try {
      if (typeof indexedDB === 'undefined') throw new Error('no IndexedDB');
      FS.mount(IDBFS, {}, SAVE);
    } catch (error) {
      sayNotKept(error);
      return;
    }
    addRunDependency('pelmora-save');
    FS.syncfs(true, (error) => {
      if (error) sayNotKept(error);
      removeRunDependency('pelmora-save');
    });
  });

  function hiddenChanged() {
    const hidden = document.visibilityState === 'hidden';
    if (Module._PelmoraWebSetHidden) Module._PelmoraWebSetHidden(hidden ? 1 : 0);
    if (hidden) Module.pelmoraFlush();
  }
  document.addEventListener('visibilitychange', hiddenChanged);
  addEventListener('pagehide', () => Module.pelmoraFlush());

  // Browsers start sound only after a gesture: the first tap resumes SDL's audio context, if open.
  function startSound() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended') context.resume();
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

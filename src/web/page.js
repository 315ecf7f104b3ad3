// The page's side of the game, run before the game's own code (emscripten's --pre-js): the
// command line from the query string, the save data on IndexedDB, the loading bar, the console
// levels, a phone's conventions (fullscreen and the landscape lock on the first touch, audio
// resumed by a touch's end, the game away under the "turn your phone" page while upright),
// the service worker that keeps the game for offline play, and the testing hook
// window.needlejump.
(function () {
  // "?autoplay=centre&levels=1&stats" is "--autoplay centre --levels 1 --stats".
  // (No destructuring here: emscripten's JavaScript optimiser of this version mangles it.)
  const args = [];
  new URLSearchParams(window.location.search).forEach((value, name) => {
    args.push('--' + name);
    if (value !== '') args.push(value);
  });
  // The save data and the log live in /data, which IndexedDB keeps between visits.
  if (!args.includes('--data-dir')) args.unshift('--data-dir', '/data');
  Module['arguments'] = args;
  const dataDir = args[args.indexOf('--data-dir') + 1];

  // The game's log: its lines go to the console's own levels (the log marks warnings and errors);
  // a damaged or unsaved store is also said on the page, once.
  let noticeShown = false;
  function showNotice(text) {
    const notice = document.getElementById('notice');
    if (noticeShown || !notice) return;
    noticeShown = true;
    notice.textContent = text;
    notice.style.display = 'block';
    setTimeout(() => { notice.style.display = 'none'; }, 12000);
  }
  function logLine(text) {
    if (text.startsWith('error: ')) console.error(text);
    else if (text.startsWith('warning: ')) console.warn(text);
    else console.info(text);
    if (/^(error|warning): Preferences: /.test(text)) showNotice(text.replace(/^(error|warning): Preferences: /, 'Saved game: '));
  }
  Module['print'] = logLine;
  Module['printErr'] = logLine;
  Module['canvas'] = document.getElementById('canvas');
  // WebGL context loss would otherwise leave a dead canvas without a word.
  Module['canvas'].addEventListener('webglcontextlost', e => {
    console.error('the browser lost the WebGL context; reload the page');
    e.preventDefault();
  });

  const bar = document.getElementById('loading-bar');
  const loading = document.getElementById('loading');
  Module['setStatus'] = text => {
    const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (m && bar) bar.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
    if (!text && loading) loading.style.display = 'none';
  };
  Module['onRuntimeInitialized'] = () => { if (loading) loading.style.display = 'none'; };
  Module['postRun'] = (Module['postRun'] || []).concat([() => followOrientation()]);

  // Copies of the data directory to IndexedDB: one at a time; commits made meanwhile are in the
  // next. A copy that fails (a file the game removed while it was being read) is tried again
  // once at once; a failure is said once, and again only after a copy has worked.
  // Nothing is copied before the stored save has come back: a copy of the still empty directory
  // would delete the save from IndexedDB (a page closed while it loads, or a second page of the
  // game opened and closed at once).
  let restored = false;
  let copying = false, again = false, failing = false, retried = false;
  function persist() {
    if (typeof FS === 'undefined' || !FS.syncfs || !restored) return;
    if (copying) { again = true; return; }
    copying = true;
    FS.syncfs(false, err => {
      copying = false;
      if (err && !retried) { retried = true; again = true; }
      else {
        if (err && !failing) console.error('Preferences: the browser did not keep the save data (' + err + '); progress is not being saved');
        else if (!err && failing) console.info('Preferences: the browser keeps the save data again');
        failing = !!err;
        retried = false;
      }
      if (again) { again = false; persist(); }
    });
  }
  document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') persist(); });
  window.addEventListener('pagehide', persist);

  Module['preRun'] = (Module['preRun'] || []).concat([() => {
    FS.mkdirTree(dataDir);
    FS.mount(IDBFS, {}, dataDir);
    addRunDependency('save data');
    FS.syncfs(true, err => {
      if (err) console.error('Preferences: the browser\'s saved data could not be read (' + err + '); starting without it, and not saving over it');
      else restored = true;
      removeRunDependency('save data');
    });
  }]);

  // A phone's first touch asks for the whole screen, held sideways (where the browser lets a
  // page: the lock needs fullscreen on most). Audio resumes at a touch's end, where browsers
  // grant the page its gesture, on every one until it plays.
  let askedFullscreen = false;
  function onGesture(e) {
    const audio = Module['SDL2'] && Module['SDL2'].audioContext;
    if (audio && audio.state === 'suspended') audio.resume().catch(() => {});
    const touch = e.type === 'touchend' || e.pointerType === 'touch';
    if (!touch || askedFullscreen || document.fullscreenElement) return;
    askedFullscreen = true;
    // After the touch has reached the game (the page keeps its gesture a few seconds), so the
    // press that asked for the screen still counts as a press.
    setTimeout(() => {
      const root = document.documentElement;
      const full = root.requestFullscreen ? Promise.resolve(root.requestFullscreen({ navigationUI: 'hide' })).catch(() => {}) : Promise.resolve();
      full.then(() => {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape').catch(() => {});
      });
    }, 0);
  }
  for (const type of ['touchend', 'pointerup', 'keydown', 'click']) document.addEventListener(type, onGesture);

  // Held upright, the page says to turn the phone and covers the game whole; the game is told it
  // is away from the player's eyes, as when a phone puts it away (a running level pauses, the
  // sound goes quiet), while its menus and loading go on under the cover. Back to landscape it
  // is in front again: the level waits on its pause panel, where the player left it.
  const upright = window.matchMedia('(orientation: portrait) and (max-width: 900px)');
  let held = null;
  function followOrientation() {
    if (!Module['calledRun'] || held === upright.matches) return;
    const first = held === null;
    held = upright.matches;
    if (first && !held) return; // sideways from the start: nothing to say
    Module.ccall('nj_page_held_upright', null, ['number'], [held ? 1 : 0]);
  }
  upright.addEventListener('change', followOrientation);

  // The service worker keeps this build for offline play (scripts/web-build names it after the
  // build, so a new build replaces it).
  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch(e => console.info('page: no offline copy (' + e + ')'));
    });
  }

  window.needlejump = {
    persist,
    /// The on-screen rectangle (CSS pixels) of the UI object at a scene path, or null when it
    /// is not shown.
    controlRect(path) {
      if (!Module['calledRun'] || typeof path !== 'string') return null;
      const at = Module.ccall('nj_control_rect', 'number', ['string'], [path]);
      if (!at) return null;
      const v = Array.from(HEAPF32.subarray(at >> 2, (at >> 2) + 6));
      const box = Module['canvas'].getBoundingClientRect();
      const kx = v[4] > 0 ? box.width / v[4] : 1, ky = v[5] > 0 ? box.height / v[5] : 1;
      return { x: box.left + v[0] * kx, y: box.top + v[1] * ky, width: v[2] * kx, height: v[3] * ky };
    },
  };
  Module['needlejump'] = window.needlejump;
})();

// The page's side of the game, run before the game's own code (emscripten's --pre-js):
// the command line from the query string, the save data on IndexedDB, the loading bar, and the
// testing hook window.needlejump.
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

  Module['print'] = text => console.log(text);
  Module['printErr'] = text => console.warn(text);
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

  // Copies of the data directory to IndexedDB: one at a time; commits made meanwhile are in the
  // next. A copy that fails is said once, and again only after one has worked.
  let copying = false, again = false, failing = false;
  function persist() {
    if (typeof FS === 'undefined' || !FS.syncfs) return;
    if (copying) { again = true; return; }
    copying = true;
    FS.syncfs(false, err => {
      copying = false;
      if (err && !failing) console.error('Preferences: the browser did not keep the save data (' + err + '); progress is not being saved');
      else if (!err && failing) console.log('Preferences: the browser keeps the save data again');
      failing = !!err;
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
      if (err) console.error('Preferences: the browser\'s saved data could not be read (' + err + '); starting without it');
      removeRunDependency('save data');
    });
  }]);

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

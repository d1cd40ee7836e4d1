// The page around the game: checks for WebGL 2, downloads the game with a progress bar, starts it,
// asks for full screen on the first touch of a phone, unlocks audio on the first gesture, keeps the
// game on the device for offline play (swapping in a new build only between runs), asks the browser
// to keep the saves, and offers window.grindvale for tests and tools.
'use strict';

(() => {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const loadingFill = document.getElementById('loading-fill');
  const loadingStatus = document.getElementById('loading-status');
  const message = document.getElementById('message');

  const pendingScreenshots = [];
  const devLog = [];

  function fail(text) {
    loading.hidden = true;
    message.textContent = text;
    message.hidden = false;
  }

  // Called by the game after each frame it drew, while the drawing buffer still holds it.
  function frameDrawn() {
    if (api.firstFrameMs === null) {
      api.firstFrameMs = performance.now();
      loading.classList.add('done');
      setTimeout(() => { loading.hidden = true; }, 350);
      keepForOffline();
      setInterval(watchGame, kWatchMs);
    }
    if (pendingScreenshots.length > 0) {
      const url = canvas.toDataURL('image/png');
      pendingScreenshots.splice(0).forEach((resolve) => resolve(url));
    }
  }
  window.grindvalePage = { frameDrawn, fail };

  const gameRunning = () => Boolean(window.Module && Module.calledRun);
  const api = {
    /// The game's state as an object (frames, time, pointer, focus, background, paused, ...).
    state: () => (gameRunning() ? JSON.parse(Module.UTF8ToString(Module._gv_web_state())) : null),
    /// The middle of a menu node, by its path from the menu root's node (as a script's tap names
    /// it), in CSS pixels of the page, or null when it is not on screen (or the game not started).
    nodeCentre: (path) => {
      if (!gameRunning()) return null;
      const centre = JSON.parse(Module.ccall('gv_web_node_centre', 'string', ['string'], [path]));
      if (centre === null) return null;
      const box = canvas.getBoundingClientRect();
      return { x: box.left + centre.x, y: box.top + centre.y };
    },
    /// A PNG data URL of the next frame drawn.
    screenshot: () => new Promise((resolve) => pendingScreenshots.push(resolve)),
    /// Saves a text value through the game's preferences (one flushed batch); true when stored.
    savePreference: (key, value) => Module.ccall('gv_web_pref_set', 'number', ['string', 'string'], [key, value]) === 1,
    /// Saves several text values ({key: text}) as one flushed batch; true when stored.
    saveBatch: (values) => Module.ccall('gv_web_pref_set_batch', 'number', ['string'], [JSON.stringify(values)]) === 1,
    /// The saved text of a key, or null.
    readPreference: (key) => Module.ccall('gv_web_pref_get', 'string', ['string'], [key]),
    /// Lines of the game's development log.
    log: devLog,
    /// Audio contexts to resume on the first gesture; the audio backend adds its own.
    audioContexts: [],
    audioUnlocked: false,
    /// performance.now() of the first frame the game drew, or null.
    firstFrameMs: null,
    /// performance.now() at the steps of loading: downloads done, runtime started.
    timings: {},
    /// The build the service worker keeps for offline play, once it serves this page; else null.
    build: null,
    /// The text the game last copied to the clipboard (a save code), or null.
    copiedText: null,
  };
  window.grindvale = api;

  // A line for the development log that is not a problem of the page.
  function note(line) {
    devLog.push(line);
    console.info('[grindvale] ' + line);
  }

  // A browser that blocks storage (private modes, site data refused) throws on the first touch of
  // localStorage. The game then plays from defaults and keeps its changes in memory; whatever an
  // earlier visit saved stays where it is.
  function checkStorage() {
    try {
      const storage = window.localStorage;
      storage.getItem('grindvale-journal');
    } catch (error) {
      note('storage: the browser blocks this page\'s storage (' + error.name + '); progress is kept only until the page closes');
    }
  }
  checkStorage();

  // A GPU reset or a browser short of graphics memory takes the WebGL context away. The game asks
  // for it back and plays on undrawn; if the browser does not give it back soon, the player is told.
  const kContextBackMs = 3000;
  let contextBackTimer = null;
  canvas.addEventListener('webglcontextlost', () => {
    note('graphics: the WebGL context was lost; waiting for the browser to restore it');
    clearTimeout(contextBackTimer);
    contextBackTimer = setTimeout(() => {
      message.textContent = 'The browser took the graphics away and has not given them back. Your progress is saved: reload the page to play on.';
      message.hidden = false;
    }, kContextBackMs);
  });
  canvas.addEventListener('webglcontextrestored', () => {
    note('graphics: the WebGL context was restored');
    clearTimeout(contextBackTimer);
    message.hidden = true;
  });

  // Installed and offline play. The service worker keeps every file of one build. A newer build
  // is fetched while this one plays and waits; it takes over only between runs, on the home
  // screens, and the page then reloads as a whole, so that no page ever runs two builds' files.
  const kWatchMs = 1000;
  const kUpdateCheckMs = 60 * 60 * 1000;
  const offline = { waiting: null, replaced: false };
  let savesKeepingAsked = false;

  function betweenRuns(game) {
    return game !== null && !game.run.on && (game.menus?.open ?? []).includes('NavigationRoot');
  }

  function askBuild(worker) {
    const channel = new MessageChannel();
    channel.port1.onmessage = (event) => { api.build = event.data; };
    worker.postMessage('build', [channel.port2]);
  }

  async function keepForOffline() {
    if (!('serviceWorker' in navigator)) {
      note('offline: this browser cannot keep the game for offline play');
      return;
    }
    const workers = navigator.serviceWorker;
    // Every page the old build served hears this once the new one took over; each reloads when
    // its own player is between runs.
    workers.addEventListener('controllerchange', () => { offline.replaced = true; });
    if (workers.controller) askBuild(workers.controller);
    try {
      const registration = await workers.register('grindvale-sw.js');
      // A build that is not the one serving this page waits for it to let go.
      const noteWaiting = () => {
        if (registration.waiting && workers.controller) offline.waiting = registration.waiting;
      };
      noteWaiting();
      registration.addEventListener('updatefound', () => {
        const worker = registration.installing;
        worker.addEventListener('statechange', () => { if (worker.state === 'installed') noteWaiting(); });
      });
      // A page left open for days on a phone still hears of new builds.
      setInterval(() => registration.update().catch(() => {}), kUpdateCheckMs);
      document.addEventListener('visibilitychange', () => {
        if (!document.hidden) registration.update().catch(() => {});
      });
    } catch (error) {
      note('offline: the game could not be kept for offline play (' + error.message + ')');
    }
  }

  // Saves live in the browser's storage, which a browser may clear when the device runs short of
  // space unless the site asked to keep it. Asked once a player has played a whole run, so that a
  // browser that asks its user does so when the game has shown what would be lost.
  async function keepSaves() {
    savesKeepingAsked = true;
    if (!navigator.storage || !navigator.storage.persist) {
      note('storage: this browser cannot be asked to keep the saves');
      return;
    }
    try {
      if (await navigator.storage.persisted()) {
        note('storage: persistent already, the saves are kept');
      } else if (await navigator.storage.persist()) {
        note('storage: persistence granted, the saves are kept');
      } else {
        note('storage: persistence refused, the browser may clear the saves when space runs short');
      }
    } catch (error) {
      note('storage: asking to keep the saves failed (' + error.message + ')');
    }
  }

  function watchGame() {
    const game = api.state();
    if (game === null) return;
    if (!savesKeepingAsked && game.run.ended > 0) keepSaves();
    if (!betweenRuns(game)) return;
    if (offline.replaced) {
      offline.replaced = false;
      note('offline: a new build took over; reloading');
      location.reload();
    } else if (offline.waiting) {
      offline.waiting.postMessage('take-over');
      offline.waiting = null;
    }
  }

  // Browsers start audio only from a gesture; full screen on phones needs one too. Asked once:
  // a player who leaves full screen is not pulled back into it.
  const kGestures = ['touchend', 'mouseup', 'keydown'];
  function onFirstGesture() {
    kGestures.forEach((type) => window.removeEventListener(type, onFirstGesture, true));
    api.audioContexts.forEach((context) => context.resume && context.resume().catch(() => {}));
    api.audioUnlocked = true;
    const coarse = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
    const root = document.documentElement;
    if (coarse && !document.fullscreenElement && root.requestFullscreen) {
      root.requestFullscreen({ navigationUI: 'hide' })
        .then(() => (screen.orientation && screen.orientation.lock ? screen.orientation.lock('portrait') : null))
        .catch(() => {});  // declined or unsupported: the page stays as it is
    }
  }
  kGestures.forEach((type) => window.addEventListener(type, onFirstGesture, { passive: true, capture: true }));

  // Pinch and double-tap zoom of iOS Safari ignore user-scalable=no.
  document.addEventListener('gesturestart', (event) => event.preventDefault());
  document.addEventListener('dblclick', (event) => event.preventDefault());
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  // Downloads with progress; the bar shows the sum over the game's files.
  const progress = { loaded: {}, total: {} };
  function showProgress() {
    const loaded = Object.values(progress.loaded).reduce((a, b) => a + b, 0);
    const total = Object.values(progress.total).reduce((a, b) => a + b, 0);
    const percent = total > 0 ? Math.min(100, Math.round((100 * loaded) / total)) : 0;
    loadingFill.style.width = percent + '%';
    loading.setAttribute('aria-valuenow', String(percent));
    loadingStatus.textContent = total > 0 ? `Loading… ${(loaded / 1048576).toFixed(1)} of ${(total / 1048576).toFixed(1)} MB` : 'Loading…';
  }
  const downloads = new AbortController();
  async function download(url) {
    const response = await fetch(url, { signal: downloads.signal });
    if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
    progress.total[url] = Number(response.headers.get('Content-Length')) || 0;
    progress.loaded[url] = 0;
    if (!response.body) return response.arrayBuffer();
    const reader = response.body.getReader();
    const chunks = [];
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      progress.loaded[url] += value.length;
      showProgress();
    }
    const bytes = new Uint8Array(chunks.reduce((n, c) => n + c.length, 0));
    let offset = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, offset);
      offset += chunk.length;
    }
    return bytes.buffer;
  }

  api.timings.pageStarted = performance.now();
  // The downloads start before the WebGL check: creating the first context can take a while.
  const files = { wasm: download('grindvale.wasm'), data: download('grindvale.data') };
  const probe = document.createElement('canvas').getContext('webgl2');
  api.timings.webglChecked = performance.now();
  if (!probe) {
    downloads.abort();
    fail('This browser cannot show Grindvale: it has no WebGL 2. Try an up-to-date Chrome, Firefox or Safari.');
    return;
  }
  // Only one context is needed: hand the probe's back to the browser.
  const lose = probe.getExtension('WEBGL_lose_context');
  if (lose) lose.loseContext();
  Promise.all([files.wasm, files.data]).then(([wasm, data]) => {
    api.timings.downloaded = performance.now();
    loadingStatus.textContent = 'Starting…';
    window.Module = {
      canvas,
      wasmBinary: wasm,
      getPreloadedPackage: () => data,
      print: (line) => devLog.push(line),
      // The development log goes to stderr; it is for developers, not an error of the page.
      printErr: (line) => {
        devLog.push(line);
        console.warn('[grindvale] ' + line);
      },
      onRuntimeInitialized: () => { api.timings.runtimeStarted = performance.now(); },
      onAbort: (what) => fail('Grindvale stopped unexpectedly (' + what + '). Reload the page to play again.'),
    };
    const script = document.createElement('script');
    script.src = 'grindvale.js';
    script.onerror = () => fail('Grindvale could not be loaded. Check the connection and reload the page.');
    document.body.appendChild(script);
  }).catch((error) => {
    if (downloads.signal.aborted) return;
    fail('Grindvale could not be downloaded (' + error.message + '). Check the connection and reload the page.');
  });
})();

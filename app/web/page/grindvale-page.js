// The page around the game: checks for WebGL 2, downloads the game with a progress bar, starts it,
// asks for full screen on the first touch of a phone, unlocks audio on the first gesture, and
// offers window.grindvale for tests and tools.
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
    }
    if (pendingScreenshots.length > 0) {
      const url = canvas.toDataURL('image/png');
      pendingScreenshots.splice(0).forEach((resolve) => resolve(url));
    }
  }
  window.grindvalePage = { frameDrawn, fail };

  const api = {
    /// The game's state as an object (frames, time, pointer, focus, background, paused, ...).
    state: () => (window.Module && Module.calledRun ? JSON.parse(Module.UTF8ToString(Module._gv_web_state())) : null),
    /// The middle of a menu node, by its path from the menu root's node (as a script's tap names
    /// it), in CSS pixels of the page, or null when it is not on screen.
    nodeCentre: (path) => {
      const centre = JSON.parse(Module.ccall('gv_web_node_centre', 'string', ['string'], [path]));
      if (centre === null) return null;
      const box = canvas.getBoundingClientRect();
      return { x: box.left + centre.x, y: box.top + centre.y };
    },
    /// A PNG data URL of the next frame drawn.
    screenshot: () => new Promise((resolve) => pendingScreenshots.push(resolve)),
    /// Saves a text value through the game's preferences (one flushed batch); true when stored.
    savePreference: (key, value) => Module.ccall('gv_web_pref_set', 'number', ['string', 'string'], [key, value]) === 1,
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
  };
  window.grindvale = api;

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

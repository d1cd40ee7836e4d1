// Benchmark of the web build: the download size (raw and gzip, every file of the installed app),
// the time from navigation to the first frame (the preload screen), and the frame rate over 10 s of
// the autoplay bot's riding, in a run the first launch's screens start, in headless
// Chromium at the phone viewport beside an empty WebGL2 page cleared each frame at the same canvas
// size, in the same browser run, with the render scale the game chose (it is given a few seconds
// to settle first) and the page's main-thread milliseconds per frame. Prints one JSON object.
// Usage: node bench.mjs [SECONDS] [QUERY] (QUERY is added to the game's address, e.g.
// renderScale=1 to hold the 3D picture at full resolution).
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { gzipSync } from 'node:zlib';

import { downloadedFiles, kPhone, kSiteDir, launchChromium, lowestScreen, startFirstRun } from './browser.mjs';
import { startServer } from './serve.mjs';

const seconds = Number(process.argv[2] || 10);
const query = process.argv[3] ? `&${process.argv[3]}` : '';
const kSettleSeconds = 4;
const kDownloadLimitGzip = 3 * 1024 * 1024;

// The same canvas as the game's page (portrait, at most 2 canvas pixels per CSS pixel), cleared
// every animation frame and nothing else: what the browser and GPU cost by themselves.
const kEmptyPage = `<!doctype html><html><head><meta name="viewport" content="width=device-width, initial-scale=1">
<style>html,body{margin:0;height:100%;overflow:hidden}canvas{position:fixed;top:0;left:50%;transform:translateX(-50%);
height:100dvh;width:min(100vw,calc(100dvh*0.5625))}</style></head><body><canvas id="c"></canvas><script>
const c = document.getElementById('c');
const r = Math.min(devicePixelRatio, 2);
c.width = Math.round(c.clientWidth * r); c.height = Math.round(c.clientHeight * r);
const gl = c.getContext('webgl2', { alpha: false, antialias: false });
window.frames_ = 0;
function frame() { gl.clearColor(0.95, 0.78, 0.65, 1); gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT); ++window.frames_; requestAnimationFrame(frame); }
requestAnimationFrame(frame);
</script></body></html>`;

function sizes() {
  const files = downloadedFiles();
  const out = { files: {}, raw: 0, gzip: 0 };
  for (const name of files) {
    const bytes = readFileSync(path.join(kSiteDir, name));
    const gz = gzipSync(bytes, { level: 9 }).length;
    out.files[name] = { raw: bytes.length, gzip: gz };
    out.raw += bytes.length;
    out.gzip += gz;
  }
  out.underLimit = out.gzip < kDownloadLimitGzip;
  return out;
}

/// Frames per second over `seconds`; `sample`, when given, is read every second meanwhile.
async function frameRate(page, readFrames, sample = null) {
  const start = await page.evaluate(readFrames);
  const t0 = Date.now();
  const samples = [];
  for (let s = 0; s < seconds; ++s) {
    await page.waitForTimeout(1000);
    if (sample) samples.push(await page.evaluate(sample));
  }
  const end = await page.evaluate(readFrames);
  return { fps: (end - start) / ((Date.now() - t0) / 1000), samples };
}

function scaleSummary(samples) {
  const scales = samples.map((s) => s.renderScale.scale);
  const last = samples[samples.length - 1];
  return {
    adaptive: last.renderScale.adaptive,
    final: Number(last.renderScale.scale.toFixed(3)),
    min: Number(Math.min(...scales).toFixed(3)),
    max: Number(Math.max(...scales).toFixed(3)),
    scenePixels: `${last.renderScale.width}x${last.renderScale.height}`,
    canvasPixels: `${last.screen.width}x${last.screen.height}`,
  };
}

const site = await startServer(kSiteDir);
const emptyDir = mkdtempSync(path.join(tmpdir(), 'gv-bench-'));
writeFileSync(path.join(emptyDir, 'index.html'), kEmptyPage);
const empty = await startServer(emptyDir);
const browser = await launchChromium();
try {
  const context = await browser.newContext(kPhone);
  const game = await context.newPage();
  // The autoplay bot rides the run the first launch's screens start, as in the native window's
  // benchmark.
  await game.goto(`${site.url}?seed=1&autoplay=1${query}`);
  await game.waitForFunction(() => window.grindvale && window.grindvale.firstFrameMs !== null, null, { timeout: 60000 });
  // performance.now() counts from the start of navigation; the first frame shows the preload screen.
  const firstFrameMs = await game.evaluate(() => window.grindvale.firstFrameMs);
  const screenAtFirstFrame = lowestScreen(await game.evaluate(() => window.grindvale.state()));
  const timings = await game.evaluate(() => window.grindvale.timings);
  await startFirstRun(game);
  await game.waitForTimeout(kSettleSeconds * 1000);
  const measured = await frameRate(game, () => window.grindvale.state().frames, () => window.grindvale.state());
  const gameFps = measured.fps;
  const runAfter = await game.evaluate(() => window.grindvale.state().run);
  await game.close();

  const blank = await context.newPage();
  await blank.goto(empty.url);
  await blank.waitForFunction(() => window.frames_ > 10);
  const emptyFps = (await frameRate(blank, () => window.frames_)).fps;

  const result = {
    seconds,
    gameFps: Number(gameFps.toFixed(2)),
    emptyWebGl2Fps: Number(emptyFps.toFixed(2)),
    fpsRatio: Number((gameFps / emptyFps).toFixed(3)),
    renderScale: scaleSummary(measured.samples),
    mainThreadMsPerFrame: measured.samples[measured.samples.length - 1].work,
    firstFrameMs: Math.round(firstFrameMs),
    screenAtFirstFrame,
    run: runAfter ? { runs: runAfter.started, distance: Math.round(runAfter.distance), score: runAfter.score } : null,
    loadingMs: Object.fromEntries(Object.entries(timings).map(([step, ms]) => [step, Math.round(ms)])),
    download: sizes(),
  };
  console.log(JSON.stringify(result, null, 2));
  if (!result.download.underLimit) {
    console.error(`bench: the download is ${result.download.gzip} bytes gzip, over the 3 MB limit`);
    process.exitCode = 1;
  }
} finally {
  await browser.close();
  site.server.close();
  empty.server.close();
  rmSync(emptyDir, { recursive: true, force: true });
}

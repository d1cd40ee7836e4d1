// Headless Chromium for the browser tests and the benchmark: Debian's chromium from PATH, WebGL
// through SwiftShader (no GPU here), and nothing that would reach the network.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

import { startServer } from './serve.mjs';

export const kSiteDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../build/web/site');

/// A built site as its service worker keeps it: the build id, every file the page needs with its
/// SHA-256 (as the build listed them in the worker) and the worker's own text.
export function siteBuild(dir = kSiteDir) {
  const worker = readFileSync(path.join(dir, 'grindvale-sw.js'), 'utf8');
  const build = /const kBuild = '([0-9a-f]+)';/.exec(worker)[1];
  const files = Object.fromEntries([...worker.matchAll(/^ {2}'([^']+)': '([0-9a-f]{64})',$/gm)].map((m) => [m[1], m[2]]));
  return { worker, build, files };
}

/// Every file a player of the site downloads: what the worker keeps for offline play, and the worker.
export function downloadedFiles(dir = kSiteDir) {
  return [...Object.keys(siteBuild(dir).files), 'grindvale-sw.js'];
}

/// The phone the tests play on: 390 x 844 CSS pixels at 3 device pixels each, with touch.
export const kPhone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

function findChromium() {
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH (scripts/install-deps installs it)');
}

export function launchChromium() {
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: [
      '--use-gl=angle',
      '--use-angle=swiftshader',
      '--enable-unsafe-swiftshader',
      '--ignore-gpu-blocklist',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--disable-quic',
      '--disable-default-apps',
      '--disable-extensions',
    ],
  });
}

/// Hides or shows the page as a phone does when the player switches apps. Headless Chromium keeps
/// every page visible, so the page's own visibility state is changed and its event raised.
export function setHidden(page, hidden) {
  return page.evaluate((value) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => value });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (value ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

/// Statistics of a picture decoded in the page, the game's own screenshot unless `src` names
/// another: size, share of opaque pixels, mean brightness and the number of distinct colours on a
/// sample grid.
export function pictureStats(page, src = null) {
  return page.evaluate(async (address) => {
    const image = new Image();
    image.src = address ?? (await window.grindvale.screenshot());
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
    let samples = 0;
    let opaque = 0;
    let brightness = 0;
    let luma = 0;
    let lumaSquares = 0;
    const colours = new Set();
    for (let i = 0; i < pixels.length; i += 4 * 37) {
      ++samples;
      if (pixels[i + 3] === 255) ++opaque;
      brightness += (pixels[i] + pixels[i + 1] + pixels[i + 2]) / 3;
      const y = 0.2126 * pixels[i] + 0.7152 * pixels[i + 1] + 0.0722 * pixels[i + 2];
      luma += y;
      lumaSquares += y * y;
      // Quantised to 5 bits a channel so that noise does not count as variety.
      colours.add(((pixels[i] >> 3) << 10) | ((pixels[i + 1] >> 3) << 5) | (pixels[i + 2] >> 3));
    }
    const meanLuma = luma / samples;
    return {
      width: image.width,
      height: image.height,
      opaque: opaque / samples,
      brightness: brightness / samples,
      colours: colours.size,
      luminanceDeviation: Math.sqrt(Math.max(0, lumaSquares / samples - meanLuma * meanLuma)),
    };
  }, src);
}

// The game played through its screens, for the tests, the benchmark and the screenshots.

/// The lowest open screen's node name, or null before the menus run.
export function lowestScreen(game) {
  const open = game && game.menus ? game.menus.open : [];
  return open.length > 0 ? open[open.length - 1] : null;
}

/// Waits until `screen` is the lowest open screen, and returns the state then.
export async function waitForScreen(page, screen, timeout = 90000) {
  await page.waitForFunction((name) => {
    const open = window.grindvale.state().menus?.open ?? [];
    return open[open.length - 1] === name;
  }, screen, { timeout, polling: 50 });
  return page.evaluate(() => window.grindvale.state());
}

/// Taps the middle of a menu node, named by its path from the menu root's node, with a finger.
export async function tapNode(page, path) {
  const at = await page.waitForFunction((p) => window.grindvale.nodeCentre(p), path, { timeout: 30000, polling: 50 });
  const { x, y } = await at.jsonValue();
  await page.touchscreen.tap(x, y);
}

/// From a first launch: the consent screen's Continue, the tutorial skipped at its first step,
/// then the run tab's Play; returns the state once the run is on, on the HUD.
export async function startFirstRun(page) {
  await waitForScreen(page, 'VerifyAnalytics');
  await tapNode(page, 'Root/VerifyAnalytics/SafeArea/Continue Button');
  await waitForScreen(page, 'TutorialStart');
  await tapNode(page, 'Root/TutorialRoot/SafeArea/Skip Button');
  await waitForScreen(page, 'RunTab');
  await tapNode(page, 'Root/NavigationRoot/RunTab/SafeArea/Play Button');
  await waitForScreen(page, 'GameplayHUD');
  await page.waitForFunction(() => window.grindvale.state().run.running, null, { timeout: 30000, polling: 50 });
  return page.evaluate(() => window.grindvale.state());
}

/// The built site served on the loopback address and headless Chromium, started before a test
/// file's tests and stopped after them (give it node:test's `before` and `after`); the session's
/// `browser` and `url` are set once started.
export function servedSite(before, after) {
  const session = { browser: null, url: null };
  let server = null;
  before(async () => {
    const site = await startServer(kSiteDir);
    server = site.server;
    session.url = site.url;
    session.browser = await launchChromium();
  });
  after(async () => {
    await session.browser?.close();
    server?.close();
  });
  return session;
}

/// Waits for the game's first frame; until then its state is null.
export async function waitForFirstFrame(page) {
  await page.waitForFunction(() => window.grindvale && window.grindvale.firstFrameMs !== null, null, { timeout: 30000 });
}

/// A fresh device (its own storage) on the served site at `query`, once the game has drawn;
/// `problems` collects console errors. `beforeLoad(arg)` runs in the page before the game's scripts.
export async function openGame(session, { device = kPhone, query = '', beforeLoad = null, arg } = {}) {
  const context = await session.browser.newContext(device);
  const page = await context.newPage();
  const problems = [];
  page.on('console', (line) => line.type() === 'error' && problems.push(line.text()));
  page.on('pageerror', (error) => problems.push(error.message));
  if (beforeLoad) await page.addInitScript(beforeLoad, arg);
  await page.goto(session.url + query);
  await waitForFirstFrame(page);
  return { context, page, problems };
}

/// From the run tab: the skater shop, its carousel scrolled one skater a tap from the first to
/// Bruno the bear (seventh in the store), and the buy button tapped.
export async function buyTheBear(page) {
  await tapNode(page, 'Root/NavigationRoot/SafeArea/Skaters Tab');
  await waitForScreen(page, 'SkatersTab');
  const shop = 'Root/NavigationRoot/SkaterTab/SkatersTab/SafeArea';
  for (const skater of ['Cat', 'Shark', 'Donkey', 'Ostrich', 'Toucan', 'Bear']) {
    await tapNode(page, `${shop}/Carrousel/${skater}`);
    const start = (await page.evaluate(() => window.grindvale.state())).frames;
    await page.waitForFunction((target) => window.grindvale.state().frames >= target, start + 20);
  }
  await tapNode(page, `${shop}/Buy Button`);
}

// Pictures of the web build, taken by the game itself: node screenshots.mjs [OUT_DIR] [QUERY]
// (default build/web/screenshots) writes
//   phone-2s.png, phone-30s.png   the autoplay bot's run at the phone viewport, 2 s and 30 s after
//                                 the first launch's screens started it;
//   gallery-WxH.png               the widget gallery on a notched phone of W x H pixels, its
//                                 focus woken by an arrow key;
//   gallery-popup-WxH.png         the gallery with its popup open after a tap.
// QUERY is added to the game's address, e.g. renderScale=0.25 to see the 3D picture at its lowest
// resolution.
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';

import { kPhone, kSiteDir, launchChromium, startFirstRun } from './browser.mjs';
import { startServer } from './serve.mjs';

const outDir = path.resolve(process.argv[2] || path.join(kSiteDir, '..', 'screenshots'));
const query = process.argv[3] ? `&${process.argv[3]}` : '';
mkdirSync(outDir, { recursive: true });

// A 390 x 844 phone at three pixel densities. The page draws at most 2 canvas pixels per CSS
// pixel, so the third is the 1170 x 2532 screen seen as CSS pixels one to one.
const kGalleryPhones = [
  { viewport: { width: 390, height: 844 }, deviceScaleFactor: 1, insets: '47,34,0,0' },
  { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, insets: '47,34,0,0' },
  { viewport: { width: 1170, height: 2532 }, deviceScaleFactor: 1, insets: '141,102,0,0' },
];

async function save(page, name) {
  const url = await page.evaluate(() => window.grindvale.screenshot());
  const file = path.join(outDir, name);
  writeFileSync(file, Buffer.from(url.slice(url.indexOf(',') + 1), 'base64'));
  console.log(file);
}

async function openPage(browser, device, address) {
  const page = await (await browser.newContext(device)).newPage();
  await page.goto(address);
  await page.waitForFunction(() => window.grindvale && window.grindvale.firstFrameMs !== null, null, { timeout: 60000 });
  return page;
}

async function waitForTime(page, seconds) {
  await page.waitForFunction((s) => window.grindvale.state().time >= s, seconds, { timeout: (seconds * 10 + 30) * 1000, polling: 100 });
}

const site = await startServer(kSiteDir);
const browser = await launchChromium();
try {
  // The autoplay bot rides the run the first launch's screens start, as in the native window's
  // screenshots.
  const phone = await openPage(browser, kPhone, `${site.url}?seed=1&autoplay=1${query}`);
  const started = (await startFirstRun(phone)).time;
  for (const seconds of [2, 30]) {
    await waitForTime(phone, started + seconds);
    await save(phone, `phone-${seconds}s.png`);
  }
  await phone.context().close();

  for (const { insets, ...device } of kGalleryPhones) {
    const page = await openPage(browser, { ...device, hasTouch: true, isMobile: true },
      `${site.url}?scene=ui/gallery&safeInsets=${insets}${query}`);
    const { width, height } = (await page.evaluate(() => window.grindvale.state())).screen;
    // Held until a frame has seen it, so the focus wakes (on Play, or one step below it).
    await page.keyboard.down('ArrowDown');
    await page.waitForFunction(() => window.grindvale.state().axes['Gamepad-D-Y'] !== 0, null, { polling: 'raf' });
    await page.keyboard.up('ArrowDown');
    await waitForTime(page, 1);  // the popup's slide and the turning showcase settle
    await save(page, `gallery-${width}x${height}.png`);
    // "Show popup", right in the second row of buttons, in CSS pixels of the viewport.
    const scale = device.viewport.width / 390;
    await page.touchscreen.tap(286 * scale, 258 * scale);
    const shown = (await page.evaluate(() => window.grindvale.state().time)) + 0.5;
    await waitForTime(page, shown);
    await save(page, `gallery-popup-${width}x${height}.png`);
    await page.context().close();
  }
} finally {
  await browser.close();
  site.server.close();
}

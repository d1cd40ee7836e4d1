// Pictures of the web build at the phone viewport, taken by the game itself after 2 s and 30 s of
// the autoplay bot's play: node screenshots.mjs [OUT_DIR] [QUERY] (default build/web/screenshots)
// writes phone-2s.png and phone-30s.png. QUERY is added to the game's address, e.g.
// renderScale=0.25 to see the 3D picture at its lowest resolution.
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';

import { kPhone, kSiteDir, launchChromium } from './browser.mjs';
import { startServer } from './serve.mjs';

const outDir = path.resolve(process.argv[2] || path.join(kSiteDir, '..', 'screenshots'));
const query = process.argv[3] ? `&${process.argv[3]}` : '';
mkdirSync(outDir, { recursive: true });

const site = await startServer(kSiteDir);
const browser = await launchChromium();
try {
  const page = await (await browser.newContext(kPhone)).newPage();
  // The autoplay bot rides, as in the native window's screenshots.
  await page.goto(`${site.url}?seed=1&autoplay=1${query}`);
  await page.waitForFunction(() => window.grindvale && window.grindvale.firstFrameMs !== null, null, { timeout: 60000 });
  for (const seconds of [2, 30]) {
    await page.waitForFunction((s) => window.grindvale.state().time >= s, seconds, { timeout: (seconds * 10 + 30) * 1000, polling: 100 });
    const url = await page.evaluate(() => window.grindvale.screenshot());
    const file = path.join(outDir, `phone-${seconds}s.png`);
    writeFileSync(file, Buffer.from(url.slice(url.indexOf(',') + 1), 'base64'));
    console.log(file);
  }
} finally {
  await browser.close();
  site.server.close();
}

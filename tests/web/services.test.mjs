// The web build on the game services server: a page opened with ?services= signs in over fetch
// (across origins: the page and the server listen on different ports) and its first save puts the
// cloud copy on the server; without the parameter the page never calls it.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';

import { kPhone, kSiteDir, launchChromium } from './browser.mjs';
import { startServer } from './serve.mjs';

const kServicesBinary = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../build/release/bin/grindvale-services');

let browser;
let site;
let services;
let work;
let servicesUrl;

before(async () => {
  work = mkdtempSync(path.join(tmpdir(), 'gv-services-web-'));
  services = spawn(kServicesBinary, ['--db', path.join(work, 'services.db'), '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  servicesUrl = await new Promise((resolve, reject) => {
    let printed = '';
    services.stdout.on('data', (chunk) => {
      printed += chunk;
      const port = /listening on [^:]+:(\d+)/.exec(printed);
      if (port) resolve(`http://127.0.0.1:${port[1]}`);
    });
    services.on('exit', (code) => reject(new Error(`grindvale-services exited ${code}`)));
  });
  site = await startServer(kSiteDir);
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
  site?.server.close();
  services?.kill();
  rmSync(work, { recursive: true, force: true });
});

/// What the server's records hold: players, and the cloud copies with their versions.
function records() {
  const ask = (sql) => execFileSync('sqlite3', [path.join(work, 'services.db'), sql], { encoding: 'utf8' }).trim();
  return { players: Number(ask('SELECT COUNT(*) FROM players')), copies: ask("SELECT name || ' ' || version FROM cloud_saves") };
}

async function waitForRecords(check, timeout = 60000) {
  const giveUp = Date.now() + timeout;
  for (;;) {
    const now = records();
    if (check(now)) return now;
    if (Date.now() > giveUp) return now;
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
}

test('a page given the server signs in there and keeps its cloud copy there', async () => {
  const offline = await browser.newContext(kPhone);
  await (await offline.newPage()).goto(site.url);
  await new Promise((resolve) => setTimeout(resolve, 3000));
  assert.deepEqual(records(), { players: 0, copies: '' });
  await offline.close();

  const context = await browser.newContext(kPhone);
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(`${site.url}?services=${encodeURIComponent(servicesUrl)}`);
  const held = await waitForRecords((now) => now.players === 1 && now.copies === 'GameDataRX 1');
  assert.deepEqual(held, { players: 1, copies: 'GameDataRX 1' });
  assert.deepEqual(problems, []);
  await context.close();
});

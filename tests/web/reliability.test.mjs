// The web build under a hostile browser: a page reloaded or killed at random moments of its batch
// saves finds each batch whole or not at all, and the page survives blocked storage, a full quota,
// a lost WebGL context and a tab suspended for an hour, each with a clear log line and without
// losing what was saved before.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import {
  kPhone,
  lowestScreen,
  pictureStats,
  servedSite,
  setHidden,
  startFirstRun,
  waitForFirstFrame,
} from './browser.mjs';

const kBatchKeys = Array.from({ length: 8 }, (_, i) => `ReloadBatch${i}`);
/// The storage writes of one batch: its journal, one per key, and the journal's removal.
const kBatchWrites = kBatchKeys.length + 2;
/// Reloads in the batch-save case, half of them killing the tab in a batch (each write once, and
/// more with GV_WEB_RELOADS).
const kReloads = Number(process.env.GV_WEB_RELOADS) || 2 * kBatchWrites + 4;

const session = servedSite(before, after);

// Runs in every page before the game's scripts: faults of the page's storage and clock that a
// test switches on through window.faults. sessionStorage stays out of them: the tests keep their
// own notes there across reloads.
function installFaults() {
  const faults = { writesLeft: Infinity, gone: false, quotaFull: false, clockAheadMs: 0 };
  window.faults = faults;
  const real = { setItem: Storage.prototype.setItem, removeItem: Storage.prototype.removeItem };
  const guarded = (kind) =>
    function (...args) {
      if (this === window.sessionStorage) return real[kind].apply(this, args);
      // A tab killed in the middle of a batch: the writes before landed, none after.
      if (faults.gone) throw new DOMException('the page is gone', 'InvalidStateError');
      if (faults.writesLeft <= 0) {
        faults.gone = true;
        throw new DOMException('the page is gone', 'InvalidStateError');
      }
      if (faults.quotaFull && kind === 'setItem') throw new DOMException('the quota is used up', 'QuotaExceededError');
      faults.writesLeft -= 1;
      return real[kind].apply(this, args);
    };
  Storage.prototype.setItem = guarded('setItem');
  Storage.prototype.removeItem = guarded('removeItem');

  if (window.sessionStorage.getItem('block-storage') === '1') {
    Object.defineProperty(window, 'localStorage', {
      configurable: true,
      get() {
        throw new DOMException('access to storage is denied for this page', 'SecurityError');
      },
    });
  }

  // The clocks a suspended tab sees jump when it wakes.
  const performanceNow = performance.now.bind(performance);
  const dateNow = Date.now;
  performance.now = () => performanceNow() + faults.clockAheadMs;
  Date.now = () => dateNow() + faults.clockAheadMs;
}

async function openPage() {
  const context = await session.browser.newContext(kPhone);
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.addInitScript(installFaults);
  await page.goto(session.url);
  await waitForFirstFrame(page);
  return { context, page, problems };
}

async function reload(page) {
  await page.reload();
  await waitForFirstFrame(page);
}

const state = (page) => page.evaluate(() => window.grindvale.state());
const logHas = (page, text) => page.evaluate((t) => window.grindvale.log.some((line) => line.includes(t)), text);
const readPreference = (page, key) => page.evaluate((k) => window.grindvale.readPreference(k), key);
const savePreference = (page, key, value) =>
  page.evaluate(([k, v]) => window.grindvale.savePreference(k, v), [key, value]);

async function afterFrames(page, count) {
  const start = (await state(page)).frames;
  await page.waitForFunction((target) => window.grindvale.state().frames >= target, start + count, { timeout: 30000 });
  return state(page);
}

/// The generation each batch key holds after a reload (null where the key was never saved).
const storedGenerations = (page) =>
  page.evaluate((keys) => keys.map((key) => {
    const text = window.grindvale.readPreference(key);
    return text ? Number(text.split(' ')[0]) : null;  // an unsaved key reads as ''
  }), kBatchKeys);

describe('the web build under faults', { concurrency: false }, () => {
  test('reloads at random moments of batch saves find every batch whole or not at all', async () => {
    const { context, page, problems } = await openPage();
    // The real reloads come at random moments, from a fixed seed so that a failure can be played again.
    let seed = 24;
    const random = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);
    let saved = 0;  // the newest generation the page was told is stored
    for (let i = 0; i < kReloads; ++i) {
      // Every other reload kills the tab after a number of the batch's writes, each number in turn.
      const killAt = i % 2 === 0 ? (i / 2) % kBatchWrites : null;
      if (killAt !== null) {
        // The tab dies after `killAt` writes of the next batch (armed in the same task, so that no
        // save of the game's own comes between).
        const stored = await page.evaluate(([keys, generation, writes]) => {
          window.faults.writesLeft = writes;
          return window.grindvale.saveBatch(
            Object.fromEntries(keys.map((key) => [key, `${generation} ${key} ${'x'.repeat(200)}`])));
        }, [kBatchKeys, saved + 1, killAt]);
        assert.equal(stored, false, 'a batch cut short is not reported as stored');
        await reload(page);
        // Once its journal landed the batch is completed at the next start; before, it never was.
        const expected = killAt >= 1 ? saved + 1 : saved;
        assert.deepEqual(await storedGenerations(page), kBatchKeys.map(() => expected || null),
          `reload ${i}: a batch killed after ${killAt} of its ${kBatchWrites} writes`);
        saved = expected;
      } else {
        // The player reloads while the game saves batch after batch.
        await page.evaluate(([keys, first]) => {
          window.sessionStorage.setItem('saved', String(first - 1));
          let generation = first;
          window.saving = setInterval(() => {
            const values = Object.fromEntries(keys.map((key) => [key, `${generation} ${key} ${'y'.repeat(200)}`]));
            if (window.grindvale.saveBatch(values)) window.sessionStorage.setItem('saved', String(generation++));
          }, 4);
        }, [kBatchKeys, saved + 1]);
        await page.waitForTimeout(50 + Math.floor(random() * 400));
        await reload(page);
        const told = Number(await page.evaluate(() => window.sessionStorage.getItem('saved')));
        const generations = await storedGenerations(page);
        assert.ok(generations.every((g) => g === generations[0]), `reload ${i}: a mixed store ${generations}`);
        assert.ok(generations[0] === told || generations[0] === told + 1,
          `reload ${i}: the store holds generation ${generations[0]}, the page was told ${told}`);
        saved = generations[0];
      }
    }
    assert.deepEqual(problems, []);
    await context.close();
  });

  // Each fault, with what the page must show while it lasts. Every case first saves a value, then
  // reloads after the fault and finds it.
  const faults = [
    {
      name: 'blocked storage',
      before: (page) => page.evaluate(() => window.sessionStorage.setItem('block-storage', '1')),
      during: async (page) => {
        await reload(page);
        assert.ok(await logHas(page, 'blocks this page\'s storage (SecurityError)'));
        // The game plays from its defaults and keeps changes in memory.
        assert.equal(await savePreference(page, 'FaultProbe', 'changed'), false);
        assert.equal(await readPreference(page, 'FaultProbe'), 'changed');
        assert.ok(await logHas(page, 'refused the save'));
        await page.evaluate(() => window.sessionStorage.removeItem('block-storage'));
      },
    },
    {
      name: 'a full quota',
      during: async (page) => {
        await page.evaluate(() => { window.faults.quotaFull = true; });
        assert.equal(await savePreference(page, 'FaultProbe', 'changed'), false);
        assert.equal(await readPreference(page, 'FaultProbe'), 'changed');
        assert.ok(await logHas(page, 'refused the save'));
      },
    },
    {
      name: 'a lost WebGL context, restored',
      during: async (page) => {
        await page.evaluate(() => {
          window.lose = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
          window.lose.loseContext();
        });
        await page.waitForFunction(() => window.grindvale.state().contextLosses === 1, null, { timeout: 10000 });
        const lost = await afterFrames(page, 5);
        assert.equal(lost.drawing, false);
        assert.ok(await logHas(page, 'the WebGL context was lost'));
        await page.evaluate(() => window.lose.restoreContext());
        await page.waitForFunction(() => window.grindvale.state().drawing, null, { timeout: 20000 });
        assert.ok(await logHas(page, 'restored; the renderer loaded its resources again'));
        assert.equal(await page.locator('#message').isHidden(), true);
        // It draws a picture again, not a cleared canvas.
        const { colours } = await pictureStats(page);
        assert.ok(colours > 20, `${colours} colours after the restore`);
      },
    },
    {
      name: 'a lost WebGL context, never given back',
      during: async (page) => {
        await page.evaluate(() => {
          document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context').loseContext();
        });
        await page.locator('#message').waitFor({ state: 'visible', timeout: 10000 });
        assert.match(await page.locator('#message').textContent(), /progress is saved: reload the page/);
        const still = await afterFrames(page, 5);
        assert.equal(still.drawing, false);
      },
    },
    {
      name: 'a tab suspended for an hour in a run',
      during: async (page) => {
        await startFirstRun(page);
        await setHidden(page, true);
        const away = await state(page);
        await page.evaluate(() => { window.faults.clockAheadMs += 3600 * 1000; });
        await setHidden(page, false);
        const back = await afterFrames(page, 10);
        assert.ok(back.longestGapMs >= 3600 * 1000, `the longest gap seen: ${back.longestGapMs} ms`);
        assert.ok(await logHas(page, 'no animation frame for 3600 s'));
        // The hour is not played: the run waits on the pause screen, a frame's worth further on.
        assert.equal(lowestScreen(back), 'Pause');
        assert.ok(back.time - away.time < 1, `${back.time - away.time} s of game time passed`);
        assert.ok(Number.isFinite(back.run.distance));
      },
    },
  ];

  for (const fault of faults) {
    test(`the page survives ${fault.name} and keeps what was saved`, async () => {
      const { context, page, problems } = await openPage();
      assert.equal(await savePreference(page, 'FaultProbe', `saved before ${fault.name}`), true);
      if (fault.before) await fault.before(page);
      await fault.during(page);
      const running = await afterFrames(page, 5);
      assert.ok(running.frames > 0, 'the game still runs');
      await reload(page);
      assert.equal(await readPreference(page, 'FaultProbe'), `saved before ${fault.name}`);
      assert.deepEqual(problems, []);
      await context.close();
    });
  }
});


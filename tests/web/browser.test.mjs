// The web build in headless Chromium at a phone's viewport: it loads cleanly at the preload screen,
// draws, hears touches and keys, is played through its screens by touch, pauses when hidden or
// unfocused, and keeps saves across a reload; installed, it starts offline and takes a new build
// only between runs.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { gzipSync } from 'node:zlib';

import {
  buyTheBear,
  downloadedFiles,
  kPhone,
  kSiteDir,
  lowestScreen,
  pictureStats,
  servedSite,
  setHidden,
  siteBuild,
  startFirstRun,
  tapNode,
  waitForScreen,
} from './browser.mjs';
import { startServer } from './serve.mjs';

const session = servedSite(before, after);

/// A fresh phone (own storage) with the game started at the address's query; `problems` collects
/// console errors. `beforeLoad` runs in the page before the game's scripts (a stand-in pad).
async function openGame(device = kPhone, query = '', beforeLoad = null) {
  const context = await session.browser.newContext(device);
  const page = await context.newPage();
  const problems = [];
  page.on('console', (line) => line.type() === 'error' && problems.push(line.text()));
  page.on('pageerror', (error) => problems.push(error.message));
  if (beforeLoad) await page.addInitScript(beforeLoad);
  await page.goto(session.url + query);
  await waitForFirstFrame(page);
  return { context, page, problems };
}

async function waitForFirstFrame(page) {
  await page.waitForFunction(() => window.grindvale && window.grindvale.firstFrameMs !== null, null, { timeout: 30000 });
}

/// A pad as the Gamepad API reports it; a test sets its buttons and sticks through window.pad.
function installPad() {
  const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
  window.pad = { id: 'test pad', index: 0, connected: true, mapping: 'standard', timestamp: 0, axes: [0, 0, 0, 0], buttons };
  navigator.getGamepads = () => [window.pad, null, null, null];
}

/// Holds the pad's buttons of the standard mapping (indices) down, or none.
function holdPad(page, pressed) {
  return page.evaluate((held) => {
    window.pad.buttons.forEach((button, i) => {
      button.pressed = held.includes(i);
      button.value = button.pressed ? 1 : 0;
    });
    window.pad.timestamp += 1;
  }, pressed);
}

const state = (page) => page.evaluate(() => window.grindvale.state());

/// Waits until the game has drawn `count` more frames, and returns its state then.
async function afterFrames(page, count = 2) {
  const start = (await state(page)).frames;
  await page.waitForFunction((target) => window.grindvale.state().frames >= target, start + count);
  return state(page);
}

const kHud = 'Root/GameplayRoot/GameplayHUDRoot/GameplayHUD/SafeArea';

/// Waits for the game's time to reach `seconds` past now.
async function play(page, seconds) {
  const now = (await state(page)).time;
  await page.waitForFunction((t) => window.grindvale.state().time >= t, now + seconds, { timeout: 90000, polling: 100 });
  return state(page);
}

describe('web build on a phone', () => {
  test('loads without a console error, starts at the preload screen and draws the run behind the HUD', async () => {
    const { context, page, problems } = await openGame();
    const first = await state(page);
    assert.match(first.gl, /WebGL 2\.0/);
    // 390 x 844 CSS pixels at a device ratio of 3, capped to 2 canvas pixels per CSS pixel.
    assert.deepEqual([first.screen.width, first.screen.height, first.screen.pixelRatio], [780, 1688, 2]);
    assert.deepEqual(first.screen.safeArea, { x: 0, y: 0, width: 780, height: 1688 });
    // The boot scene's preload screen, or already the main scene's first screens after it.
    assert.ok(['Preload', 'Splash', 'Loading'].includes(lowestScreen(first)), JSON.stringify(first.menus));
    assert.equal(first.saved.newUser, true);
    const riding = await startFirstRun(page);
    // Three seconds of riding: on a software rasteriser (SwiftShader on a busy machine) frames
    // may come slower than the game's longest frame step, so game time runs behind the clock.
    const later = await play(page, 3);
    assert.ok(later.frames > riding.frames + 10, `frames ${riding.frames} -> ${later.frames}`);
    const picture = await pictureStats(page);
    assert.deepEqual([picture.width, picture.height], [780, 1688]);
    assert.equal(picture.opaque, 1);
    assert.ok(picture.brightness > 20 && picture.brightness < 250, `brightness ${picture.brightness}`);
    // A scene, not a cleared screen: many colours and a real spread of brightness.
    assert.ok(picture.colours >= 64, `distinct colours ${picture.colours}`);
    assert.ok(picture.luminanceDeviation >= 10, `luminance deviation ${picture.luminanceDeviation}`);
    assert.equal(later.run.started, 1);
    assert.ok(later.run.distance > 20 || later.run.lost, `distance ${later.run.distance}`);
    assert.equal(await page.locator('#message').isHidden(), true);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('a tap and a two-finger touch reach the game in canvas pixels, origin lower left', async () => {
    const { context, page, problems } = await openGame();
    const before = await state(page);
    await page.touchscreen.tap(195, 600);
    const tapped = await afterFrames(page);
    assert.equal(tapped.pointer.presses, before.pointer.presses + 1);
    assert.equal(tapped.pointer.releases, before.pointer.releases + 1);
    assert.deepEqual([tapped.pointer.x, tapped.pointer.y, tapped.pointer.held], [390, 1688 - 1200, false]);

    const cdp = await context.newCDPSession(page);
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    const fingers = [{ x: 100, y: 200, id: 1 }, { x: 300, y: 700, id: 2 }];
    await touch('touchStart', fingers);
    await touch('touchMove', [{ x: 120, y: 260, id: 1 }, fingers[1]]);
    const held = await afterFrames(page);
    assert.deepEqual([held.pointer.touches, held.pointer.held, held.pointer.x, held.pointer.y], [2, true, 240, 1688 - 520]);
    await touch('touchEnd', []);
    const released = await afterFrames(page);
    assert.deepEqual([released.pointer.touches, released.pointer.held], [0, false]);
    // The first touch asked for full screen and unlocked audio without a page error.
    assert.equal(await page.evaluate(() => window.grindvale.audioUnlocked), true);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('on the HUD a drag steers and a tap on the ground makes the skater jump', async () => {
    const { context, page, problems } = await openGame();
    const start = (await startFirstRun(page)).run;
    const cdp = await context.newCDPSession(page);
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    // A drag to the right, held over a few frames: the steering follows the finger's travel.
    await touch('touchStart', [{ x: 195, y: 600, id: 1 }]);
    for (const x of [215, 235, 255, 275]) {
      await touch('touchMove', [{ x, y: 600, id: 1 }]);
      await afterFrames(page, 2);
    }
    await touch('touchEnd', []);
    const steered = await afterFrames(page, 10);
    assert.ok(steered.run.position[0] > start.position[0] + 0.5, `x ${start.position[0]} -> ${steered.run.position[0]}`);
    // The release of that drag jumped; once the skater is down again a tap jumps once more.
    await page.waitForFunction(() => window.grindvale.state().run.grounded, null, { timeout: 20000, polling: 16 });
    const grounded = (await state(page)).run;
    await page.touchscreen.tap(195, 600);
    const jumped = await page.waitForFunction((floorY) => {
      const run = window.grindvale.state().run;
      return !run.grounded && run.position[1] > floorY + 1 ? run : null;
    }, grounded.position[1], { timeout: 10000, polling: 16 });
    assert.ok(await jumped.jsonValue(), 'the skater left the ground after a tap');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('the tutorial by touch: every step with its gesture, then the first run with the player no longer new', async () => {
    const { context, page, problems } = await openGame();
    const cdp = await context.newCDPSession(page);
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    const down = (x = 195, y = 500) => touch('touchStart', [{ x, y, id: 1 }]);
    const move = (x, y) => touch('touchMove', [{ x, y, id: 1 }]);
    const up = () => touch('touchEnd', []);
    const shown = (step, panel) => page.waitForFunction((p) => window.grindvale.nodeCentre(p),
      `Root/TutorialRoot/${step}/SafeArea/${panel}`, { timeout: 60000, polling: 16 });
    const tutorial = async () => (await state(page)).tutorial;
    // Gestures asked for once the tutorial has slowed to a stop wait that long first.
    const slowed = () => play(page, 0.6);

    await waitForScreen(page, 'VerifyAnalytics');
    await tapNode(page, 'Root/VerifyAnalytics/SafeArea/Continue Button');
    assert.equal((await waitForScreen(page, 'TutorialStart')).saved.newUser, false);

    // Hold to roll to the coin.
    await down();
    await waitForScreen(page, 'TutorialJump');
    // The skater waits at the jump stretch for a new touch: hold, let go at the crates, touch over them.
    await up();
    await afterFrames(page, 2);
    await down();
    await shown('TutorialJump', 'Jump Dialog');
    await up();
    await shown('TutorialJump', 'Slam Dialog');
    await slowed();
    await down();
    // Still holding: the kick flip comes with the jump at the next crates.
    await waitForScreen(page, 'TutorialKickFlip');
    await shown('TutorialKickFlip', 'Jump Dialog');
    await up();
    // Grab: roll, jump, swipe up in the air, let go on the way down.
    await waitForScreen(page, 'TutorialGrabTrick');
    await afterFrames(page, 2);
    await down();
    await shown('TutorialGrabTrick', 'Jump Dialog');
    await slowed();
    await up();
    await shown('TutorialGrabTrick', 'Drag Dialog');
    await slowed();
    await down();
    for (const y of [480, 440, 400, 360, 320]) {
      await move(195, y);
      await afterFrames(page, 2);
    }
    await shown('TutorialGrabTrick', 'Release Dialog');
    await slowed();
    await up();
    // Manual: roll, jump, two quick taps in the air.
    await waitForScreen(page, 'TutorialManual');
    await down();
    await shown('TutorialManual', 'Jump Dialog');
    await slowed();
    await up();
    await shown('TutorialManual', 'Double Tap Dialog');
    await slowed();
    await page.touchscreen.tap(195, 500);
    await afterFrames(page, 3);
    await page.touchscreen.tap(195, 500);
    // Steer: slide toward each coin beside the crates, and straight again on its line. A coin
    // missed or a crash (the page's frames come unevenly) is met again after the mistake zone past
    // the last coin, or after the skater is put back.
    await waitForScreen(page, 'TutorialSteer');
    await down();
    let x = 195;
    const coins = [[665, -8], [710, 8], [755, -8], [800, 8]];
    // Waits for the steering's condition on the tutorial's state, or for the step to be over.
    const steerUntil = (condition, value) => page.waitForFunction(([kind, v]) => {
      const game = window.grindvale.state();
      const open = game.menus?.open ?? [];
      if (open[open.length - 1] !== 'TutorialSteer') return true;
      const t = game.tutorial;
      if (kind === 'past') return t.courseZ > v;
      if (kind === 'sent back') return t.courseZ < v;
      if (t.lost || !t.running) return true;  // a crash into the crates, and the skater put back
      if (kind === 'across') return t.position[0] * v[1] >= v[0] * v[1];
      return t.courseZ > v || t.courseZ < v - 60;  // 'coin passed', or sent back before it
    }, [condition, value], { timeout: 30000, polling: 16 });
    const steering = async () => lowestScreen(await state(page)) === 'TutorialSteer';
    for (let tries = 0; tries < 12 && (await steering()); ++tries) {
      let here = await tutorial();
      if (here.lost || !here.running) {
        // Put back after a crash, the skater waits for a new touch.
        await page.waitForFunction(() => !window.grindvale.state().tutorial.lost, null, { timeout: 10000, polling: 16 });
        await up();
        await afterFrames(page, 2);
        await down();
        here = await tutorial();
      }
      const next = coins.find(([z]) => z > here.courseZ + 20);
      if (!next) {
        await steerUntil('sent back', here.courseZ);
        continue;
      }
      const [coinZ, coinX] = next;
      await steerUntil('past', coinZ - 45);
      // A slide of a third of the screen's width steers at full speed, sliding back goes straight;
      // back short of the coin's line, since the slide back reaches the game a few frames later.
      const sign = Math.sign(coinX - (await tutorial()).position[0]);
      await move(x += sign * 120, 500);
      await steerUntil('across', [coinX - sign * 2.4, sign]);
      await move(x -= sign * 120, 500);
      await steerUntil('coin passed', coinZ + 2);
    }
    await up();
    const home = await waitForScreen(page, 'RunTab');
    assert.equal(home.tutorial.step, 'Steer');
    await tapNode(page, 'Root/NavigationRoot/RunTab/SafeArea/Play Button');
    const riding = await waitForScreen(page, 'GameplayHUD');
    assert.deepEqual([riding.run.started, riding.saved.newUser], [1, false]);
    assert.equal((await tutorial()).courseZ, 60, 'the tutorial is reset for a replay');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('the whole loop by touch: crash, revive with coins, crash, run end, restart, home; a reload finds the saves', async () => {
    // A revive costs 1000 coins. The simulator's playthrough banks them by riding for minutes,
    // which would take far longer here in real time, so this player has 1500 saved already.
    const seedCoins = () => {
      if (localStorage.getItem('grindvale:Coins') === null) localStorage.setItem('grindvale:Coins', 'i:1500');
    };
    const { context, page, problems } = await openGame(kPhone, '', seedCoins);
    assert.equal((await startFirstRun(page)).saved.coins, 1500);

    // Left alone the skater rolls into the first obstacle in its way; the revive offer follows.
    await waitForScreen(page, 'GameplayRevive');
    await tapNode(page, 'Root/GameplayRoot/GameplayHUDRoot/GameplayRevive/SafeArea/Revive Panel/Buy Button');
    const reviving = await waitForScreen(page, 'GameplayCountdown');
    assert.equal(reviving.saved.coins, 500, 'the revive is paid from the saved coins');
    assert.equal(reviving.run.lost, false);
    const storageLines = () => page.evaluate(() => window.grindvale.log.filter((line) => line.startsWith('storage:')));
    assert.deepEqual(await storageLines(), [], 'the saves are not worth keeping before a run was played');
    await waitForScreen(page, 'GameplayHUD');

    // The next crash's offer runs out: the run end banks the run's coins.
    await waitForScreen(page, 'GameplayRevive');
    const ended = await waitForScreen(page, 'GameEnd');
    assert.deepEqual([ended.run.ended, ended.run.endedRuns[0].quit], [1, false]);
    assert.equal(ended.saved.coins, 500 + ended.run.endedRuns[0].coins);
    assert.equal(ended.saved.gamesPlayed, 1);
    assert.equal(ended.saved.highScore, ended.run.endedRuns[0].score);
    // Now that a run was played, keeping the storage is asked (the browser answers in its own time).
    await page.waitForFunction(() => window.grindvale.log.some((line) => line.startsWith('storage:')), null, { timeout: 20000 });

    await tapNode(page, 'Root/GameplayRoot/GameEnd/SafeArea/Restart Button');
    const restarted = await waitForScreen(page, 'GameplayHUD');
    assert.equal(restarted.run.started, 2);
    await tapNode(page, `${kHud}/Pause Button`);
    await waitForScreen(page, 'Pause');
    await tapNode(page, 'Root/GameplayRoot/GameplayHUDRoot/Pause/SafeArea/Quit Button');
    const home = await waitForScreen(page, 'RunTab');
    assert.deepEqual([home.run.ended, home.run.on, home.saved.newUser], [2, false, false]);
    // It was asked once, whatever the browser answered: the second run's end asks no more, as a
    // few of the page's looks at the game later show.
    await page.waitForTimeout(3000);
    const asked = await storageLines();
    assert.equal(asked.length, 1, asked.join(' | '));
    assert.match(asked[0], /^storage: persist/);

    // The saves outlive the page: the next launch goes straight to the run tab with the coins.
    await page.reload();
    await waitForFirstFrame(page);
    const again = await waitForScreen(page, 'RunTab');
    assert.deepEqual(again.saved, home.saved);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('the skater shop by touch: a skater bought with exactly its price is owned, selected and ridden', async () => {
    // A returning player past the consent screens, with Bruno the bear's price and not a coin more.
    const returning = () => {
      if (localStorage.getItem('grindvale:Coins') !== null) return;
      localStorage.setItem('grindvale:Coins', 'i:15000');
      localStorage.setItem('grindvale:NewUser', 'i:0');
      localStorage.setItem('grindvale:ShouldVerifyAnalyticsForNewUser', 'i:0');
    };
    const { context, page, problems } = await openGame(kPhone, '', returning);
    await waitForScreen(page, 'RunTab');
    await buyTheBear(page);
    await page.waitForFunction(() => window.grindvale.state().saved.coins === 0, null, { timeout: 10000, polling: 50 });
    assert.equal(await page.evaluate(() => window.localStorage.getItem('grindvale:SelectedCharacter')), 's:1');

    await tapNode(page, 'Root/NavigationRoot/SafeArea/Run Tab');
    await waitForScreen(page, 'RunTab');
    await tapNode(page, 'Root/NavigationRoot/RunTab/SafeArea/Play Button');
    const riding = await waitForScreen(page, 'GameplayHUD');
    assert.equal(riding.run.skater.character, 'Bear');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('the settings from the home bar: sound and music off are saved; the analytics log stops at a withdrawn consent', async () => {
    const { context, page, problems } = await openGame();
    const started = await startFirstRun(page);
    assert.ok(started.analytics.some((line) => JSON.parse(line).event === 'event_game_start'),
      'the start of the first run is in the analytics log of the page');
    await tapNode(page, `${kHud}/Pause Button`);
    await waitForScreen(page, 'Pause');
    await tapNode(page, 'Root/GameplayRoot/GameplayHUDRoot/Pause/SafeArea/Quit Button');
    await waitForScreen(page, 'RunTab');

    await tapNode(page, 'Root/NavigationRoot/SafeArea/Settings Button');
    await waitForScreen(page, 'Settings');
    await tapNode(page, 'Root/Settings/SafeArea/Sound/Toggle');
    await tapNode(page, 'Root/Settings/SafeArea/Music/Toggle');
    await tapNode(page, 'Root/Settings/SafeArea/Withdraw Consent Button');
    const switched = await afterFrames(page);
    assert.deepEqual([switched.saved.settings.sound, switched.saved.settings.music], [false, false]);
    assert.equal(switched.saved.settings.consentToConfirm, true);

    await tapNode(page, 'Root/Settings/SafeArea/Back Button');
    await waitForScreen(page, 'RunTab');
    await tapNode(page, 'Root/NavigationRoot/RunTab/SafeArea/Play Button');
    const playing = await waitForScreen(page, 'GameplayHUD');
    assert.equal(playing.analytics.length, switched.analytics.length, 'nothing is sent once the consent is withdrawn');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('on a desktop the left mouse button is the pointer', async () => {
    const { context, page } = await openGame({ viewport: { width: 1000, height: 800 }, deviceScaleFactor: 1 });
    // The portrait column: 450 x 800 CSS pixels in the middle of the page.
    const first = await state(page);
    assert.deepEqual([first.screen.width, first.screen.height], [450, 800]);
    await page.mouse.move(275 + 100, 700);
    await page.mouse.down();
    await page.mouse.move(275 + 300, 100, { steps: 4 });
    const held = await afterFrames(page);
    assert.deepEqual([held.pointer.held, held.pointer.x, held.pointer.y], [true, 300, 700]);
    await page.mouse.up({ button: 'left' });
    const released = await afterFrames(page);
    assert.equal(released.pointer.held, false);
    assert.equal(released.pointer.releases, first.pointer.releases + 1);
    await context.close();
  });

  test('the keyboard drives the named inputs as in the native window', async () => {
    const { context, page } = await openGame();
    const cases = [
      { keys: ['Space'], buttons: ['Gamepad-Button-A'] },
      { keys: ['KeyJ', 'KeyK'], buttons: ['Gamepad-Button-A', 'Gamepad-Button-B'] },
      { keys: ['KeyU', 'KeyI'], buttons: ['Gamepad-Button-X', 'Gamepad-Button-Y'] },
      { keys: ['Enter'], buttons: ['Gamepad-Select'] },
      { keys: ['Escape'], buttons: ['Cancel'] },
      { keys: ['KeyD', 'KeyW'], axes: { 'Gamepad-X': 1, 'Gamepad-Y': 1 } },
      { keys: ['KeyA', 'KeyD'], axes: { 'Gamepad-X': 0 } },
      { keys: ['ArrowLeft', 'ArrowDown'], axes: { 'Gamepad-D-X': -1, 'Gamepad-D-Y': -1 } },
    ];
    for (const c of cases) {
      for (const key of c.keys) await page.keyboard.down(key);
      const held = await afterFrames(page);
      assert.deepEqual(held.buttons, c.buttons ?? [], c.keys.join('+'));
      for (const [axis, value] of Object.entries(c.axes ?? {})) assert.equal(held.axes[axis], value, `${c.keys} ${axis}`);
      for (const key of c.keys) await page.keyboard.up(key);
      const released = await afterFrames(page);
      assert.deepEqual(released.buttons, [], `${c.keys} released`);
      assert.ok(Object.values(released.axes).every((v) => v === 0), `${c.keys} axes released`);
    }
    await context.close();
  });

  test('a gamepad of the standard mapping drives the same named inputs', async () => {
    const { context, page } = await openGame(kPhone, '', installPad);
    const cases = [
      { buttons: [0, 3], axes: [0.5, -1], held: ['Gamepad-Button-A', 'Gamepad-Button-Y'], expect: { 'Gamepad-X': 0.5, 'Gamepad-Y': 1 } },
      { buttons: [1, 9], axes: [0.1, 0.15], held: ['Gamepad-Select', 'Gamepad-Button-B'], expect: { 'Gamepad-X': 0, 'Gamepad-Y': 0 } },
      { buttons: [8, 2, 14, 12], axes: [0, 0], held: ['Cancel', 'Gamepad-Button-X'], expect: { 'Gamepad-D-X': -1, 'Gamepad-D-Y': 1 } },
    ];
    for (const c of cases) {
      await page.evaluate((axes) => { window.pad.axes = [...axes, 0, 0]; }, c.axes);
      await holdPad(page, c.buttons);
      const now = await afterFrames(page);
      assert.deepEqual([...now.buttons].sort(), [...c.held].sort(), `buttons ${c.buttons}`);
      for (const [axis, value] of Object.entries(c.expect)) assert.equal(now.axes[axis], value, `${axis} for ${c.axes}`);
    }
    await context.close();
  });

  test('the widget gallery on a notched phone: keys and a pad move its focus, a tap opens its popup', async () => {
    // 47 CSS pixels of status bar and notch, 34 of home indicator.
    const { context, page, problems } = await openGame(kPhone, '?scene=ui/gallery&safeInsets=47,34,0,0', installPad);
    const first = await afterFrames(page);
    assert.deepEqual(first.screen.safeArea, { x: 0, y: 68, width: 780, height: 1688 - 94 - 68 });
    assert.deepEqual(first.menus, { open: ['Gallery'], focused: null });

    // A push's first frame wakes the focus on the screen's default widget (Play); held on, the
    // next frame moves it (the locked button is passed by). A direction repeats only after
    // 0.44 s, so each push is held for 0.2 s of game time.
    const key = (name) => ({ press: () => page.keyboard.down(name), release: () => page.keyboard.up(name) });
    const pad = (button) => ({ press: () => holdPad(page, [button]), release: () => holdPad(page, []) });
    const steps = [
      { name: 'arrow key down', ...key('ArrowDown'), focused: 'Sound' },
      { name: 'pad d-pad up', ...pad(12), focused: 'Primary' },
      { name: 'arrow key right', ...key('ArrowRight'), focused: 'Secondary' },
      { name: 'pad d-pad left', ...pad(14), focused: 'Primary' },
    ];
    for (const step of steps) {
      const pushed = (await state(page)).time;
      await step.press();
      await page.waitForFunction((t) => window.grindvale.state().time >= t, pushed + 0.2, { polling: 'raf' });
      await step.release();
      assert.equal((await afterFrames(page, 3)).menus.focused, step.focused, step.name);
    }

    await page.touchscreen.tap(286, 258);  // "Show popup", right in the second row of buttons
    assert.deepEqual((await afterFrames(page, 4)).menus.open, ['Gallery', 'Popup']);
    await page.keyboard.down('Escape');  // the back button shuts it
    await afterFrames(page);
    await page.keyboard.up('Escape');
    assert.deepEqual((await afterFrames(page, 4)).menus.open, ['Gallery']);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('a hidden page or a lost focus pauses the run on the pause screen; Continue counts down back to play', async () => {
    const { context, page } = await openGame();
    await startFirstRun(page);
    // Headless Chromium keeps every page visible and focused, so the page's own visibility and
    // focus events are raised the way a phone raises them when the player switches apps.
    const cases = [
      { name: 'hidden', leave: () => setHidden(page, true), back: () => setHidden(page, false), field: 'background', away: true },
      {
        name: 'blurred',
        leave: () => page.evaluate(() => window.dispatchEvent(new FocusEvent('blur'))),
        back: () => page.evaluate(() => window.dispatchEvent(new FocusEvent('focus'))),
        field: 'focus',
        away: false,
      },
    ];
    for (const c of cases) {
      await c.leave();
      const left = await state(page);
      assert.equal(left[c.field], c.away, c.name);
      assert.equal(left.paused, true, c.name);
      assert.deepEqual([lowestScreen(left), left.run.paused], ['Pause', true], c.name);
      const stillAway = await afterFrames(page, 10);
      assert.equal(stillAway.fixedSteps, left.fixedSteps, `${c.name}: no game time passes`);
      await c.back();
      const back = await afterFrames(page, 10);
      assert.equal(back[c.field], !c.away, c.name);
      assert.equal(back.paused, false, c.name);
      assert.ok(back.fixedSteps > left.fixedSteps, `${c.name}: game time runs again`);
      // The run itself waits on the pause screen for the player.
      assert.deepEqual([lowestScreen(back), back.run.paused, back.run.distance], ['Pause', true, left.run.distance], c.name);
      await tapNode(page, 'Root/GameplayRoot/GameplayHUDRoot/Pause/SafeArea/Continue Button');
      await waitForScreen(page, 'GameplayCountdown');
      const going = await waitForScreen(page, 'GameplayHUD');
      assert.equal(going.run.paused, false, `${c.name}: the countdown goes back to play`);
      const riding = await afterFrames(page, 10);
      assert.ok(riding.run.distance > left.run.distance || riding.run.lost, `${c.name}: the skater rides on`);
    }
    await context.close();
  });

  test('a value saved before a reload is read after it', async () => {
    const { context, page, problems } = await openGame();
    assert.equal(await page.evaluate(() => window.grindvale.savePreference('WebTestSave', 'kept 12|3')), true);
    const stored = await page.evaluate(() => ({ ...window.localStorage }));
    // One key per value under the game's prefix (the run's own saves are there too).
    assert.equal(stored['grindvale:WebTestSave'], 's:kept 12|3');
    assert.ok(Object.keys(stored).every((key) => key.startsWith('grindvale:')), Object.keys(stored).join(' '));
    await page.reload();
    await waitForFirstFrame(page);
    assert.equal(await page.evaluate(() => window.grindvale.readPreference('WebTestSave')), 'kept 12|3');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('a full storage keeps the game running with the value in memory, and a reload sees none of the batch', async () => {
    const { context, page } = await openGame();
    assert.equal(await page.evaluate(() => window.grindvale.savePreference('Coins', 'before')), true);
    // Fill the origin's quota with another key until not even one character fits.
    await page.evaluate(() => {
      let size = 1 << 22;
      let index = 0;
      while (size >= 1) {
        try {
          window.localStorage.setItem('filler-' + index++, 'x'.repeat(size));
        } catch {
          size = Math.floor(size / 2);
        }
      }
    });
    assert.equal(await page.evaluate(() => window.grindvale.savePreference('Coins', 'after')), false);
    assert.equal(await page.evaluate(() => window.grindvale.readPreference('Coins')), 'after');
    assert.ok(await page.evaluate(() => window.grindvale.log.some((line) => line.includes('refused the save'))));
    const running = await state(page);
    assert.ok((await afterFrames(page, 5)).frames >= running.frames + 5);
    await page.reload();
    await waitForFirstFrame(page);
    assert.equal(await page.evaluate(() => window.grindvale.readPreference('Coins')), 'before');
    await context.close();
  });

  test('a browser without WebGL2 gets a clear message and the game does not start', async () => {
    const context = await session.browser.newContext(kPhone);
    const page = await context.newPage();
    await page.addInitScript(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
      };
    });
    const requests = [];
    page.on('request', (request) => requests.push(new URL(request.url()).pathname));
    await page.goto(session.url);
    await page.locator('#message').waitFor({ state: 'visible' });
    assert.match(await page.locator('#message').textContent(), /no WebGL 2/);
    assert.equal(requests.includes('/grindvale.js'), false);
    assert.equal(await page.evaluate(() => window.grindvale.state()), null);
    await context.close();
  });
});

/// A copy of the site on a server of its own, which a test may change or shut down.
async function serveCopy() {
  const dir = mkdtempSync(path.join(tmpdir(), 'grindvale-site-'));
  cpSync(kSiteDir, dir, { recursive: true });
  const { server, url } = await startServer(dir);
  const close = () => {
    server.closeAllConnections();
    server.close();
  };
  return { dir, url, close, remove: () => rmSync(dir, { recursive: true, force: true }) };
}

/// The service worker's state once it has stored the build and serves the page's origin.
const workerReady = (page) =>
  page.evaluate(async () => {
    const worker = (await navigator.serviceWorker.ready).active;
    while (worker.state === 'activating') await new Promise((resolve) => worker.addEventListener('statechange', resolve, { once: true }));
    return worker.state;
  });

describe('the installed web app', () => {
  test('the page links a manifest the browser takes for an installable app, with icons of the sizes it lists', async () => {
    const { context, page, problems } = await openGame();
    assert.equal(await workerReady(page), 'activated');
    const cdp = await context.newCDPSession(page);
    const { url, errors, data } = await cdp.send('Page.getAppManifest');
    assert.deepEqual(errors, []);
    assert.equal(new URL(url).pathname, '/grindvale.webmanifest');
    const manifest = JSON.parse(data);
    assert.deepEqual([manifest.display, manifest.orientation, manifest.start_url], ['standalone', 'portrait', './']);
    assert.ok(manifest.name && manifest.short_name.length <= 12, 'a short name that fits under an icon');
    const themeMeta = await page.locator('meta[name="theme-color"]').getAttribute('content');
    assert.equal(manifest.theme_color, themeMeta);
    assert.match(manifest.background_color, /^#[0-9a-f]{6}$/);
    // Everything the browser wants of an app it installs, but a real profile: a test's context is
    // an incognito one.
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors.filter((error) => error.errorId !== 'in-incognito'), []);

    const sizes = [...new Set(manifest.icons.map((icon) => icon.sizes))].sort();
    assert.deepEqual(sizes, ['192x192', '512x512']);
    assert.ok(manifest.icons.some((icon) => icon.purpose === 'maskable'), 'an icon a launcher may cut to its own shape');
    for (const icon of manifest.icons) {
      // Decoded at its size; opaque all over (a mask may cut anywhere) and a drawing, not a fill.
      const picture = await pictureStats(page, icon.src);
      assert.equal(`${picture.width}x${picture.height}`, icon.sizes, icon.src);
      assert.equal(picture.opaque, 1, icon.src);
      assert.ok(picture.colours >= 32, `${icon.src}: ${picture.colours} colours`);
    }
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('the download the page starts with, the worker and its manifest included, is at most 1.5 MB gzip', () => {
    // The icons are fetched by the worker once the game runs, and by a browser installing the app.
    const names = downloadedFiles().filter((name) => !name.endsWith('.png'));
    const gzip = names.reduce((sum, name) => sum + gzipSync(readFileSync(path.join(kSiteDir, name)), { level: 9 }).length, 0);
    assert.ok(gzip <= 1.5 * 1024 * 1024, `${gzip} bytes gzip over ${names.join(' ')}`);
  });

  test('after one visit the game starts with the network cut, every file it asks for kept', async () => {
    const copy = await serveCopy();
    const context = await session.browser.newContext(kPhone);
    const page = await context.newPage();
    const requested = new Set();
    page.on('request', (request) => requested.add(new URL(request.url()).pathname.slice(1)));
    await page.goto(copy.url);
    await waitForFirstFrame(page);
    assert.equal(await workerReady(page), 'activated');
    const { build, files } = siteBuild(copy.dir);
    const missing = [...requested].filter((name) => name !== '' && name !== 'grindvale-sw.js' && !(name in files));
    assert.deepEqual(missing, [], 'asked for by the page but not kept for offline play');
    assert.equal([...requested].some((name) => name.endsWith('.png')), false, 'the icons are no part of the start');

    await context.setOffline(true);
    copy.close();
    const problems = [];
    page.on('pageerror', (error) => problems.push(error.message));
    await page.reload();
    await waitForFirstFrame(page);
    await waitForScreen(page, 'VerifyAnalytics');
    assert.equal(await page.evaluate(() => window.grindvale.build), build);
    assert.equal(await page.locator('#message').isHidden(), true);
    assert.deepEqual(problems, []);
    await context.close();
    copy.remove();
  });

  test('a new build while a run is on waits for the run to end and the player to go home, then the page reloads to it', async () => {
    const copy = await serveCopy();
    const context = await session.browser.newContext(kPhone);
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(error.message));
    await page.goto(copy.url);
    await waitForFirstFrame(page);
    assert.equal(await workerReady(page), 'activated');
    // The first visit was served by the network; from the next load on the worker serves it.
    await page.reload();
    await waitForFirstFrame(page);
    const first = siteBuild(copy.dir);
    await page.waitForFunction(() => window.grindvale.build !== null);
    assert.equal(await page.evaluate(() => window.grindvale.build), first.build);
    await startFirstRun(page);

    // The second build: a changed page script, and a worker listing it under a new build id.
    const pageScript = path.join(copy.dir, 'grindvale-page.js');
    const changed = readFileSync(pageScript, 'utf8') + "\nwindow.grindvaleSecondBuild = true;\n";
    writeFileSync(pageScript, changed);
    const secondBuild = 'f'.repeat(16);
    const digest = createHash('sha256').update(changed).digest('hex');
    writeFileSync(path.join(copy.dir, 'grindvale-sw.js'), first.worker
      .replace(`const kBuild = '${first.build}';`, `const kBuild = '${secondBuild}';`)
      .replace(first.files['grindvale-page.js'], digest));
    const waiting = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      while (!registration.waiting) await new Promise((resolve) => setTimeout(resolve, 100));
      return registration.waiting.state;
    });
    assert.equal(waiting, 'installed');

    // Neither the run nor its end is broken off by the new build.
    await page.evaluate(() => { window.sameDocument = true; });
    const ended = await waitForScreen(page, 'GameEnd');
    assert.equal(ended.run.ended, 1);
    await play(page, 2);
    assert.deepEqual(await page.evaluate(() => [window.sameDocument, window.grindvaleSecondBuild, window.grindvale.build]),
      [true, undefined, first.build]);

    // Home, where an interstitial comes first: the page waits for it too, then reloads.
    const reload = page.waitForEvent('load', { timeout: 60000 });
    await tapNode(page, 'Root/GameplayRoot/GameEnd/SafeArea/Quit Button');
    await waitForScreen(page, 'HouseAd');
    assert.equal(await page.evaluate(() => window.sameDocument), true, 'no reload while the ad is on');
    // Its close button works once the ad's countdown ran out.
    while (lowestScreen(await page.evaluate(() => window.grindvale.state()).catch(() => null)) === 'HouseAd') {
      await tapNode(page, 'Root/HouseAd/SafeArea/Ad Panel/Close Button');
      await page.waitForTimeout(500);
    }
    await reload;
    await waitForFirstFrame(page);
    const home = await waitForScreen(page, 'RunTab');
    assert.equal(home.saved.gamesPlayed, 1);
    await page.waitForFunction(() => window.grindvale.build !== null);
    assert.deepEqual(await page.evaluate(async () => [window.sameDocument, window.grindvaleSecondBuild, window.grindvale.build, await caches.keys()]),
      [undefined, true, secondBuild, [`grindvale-${secondBuild}`]]);
    assert.deepEqual(problems, []);
    await context.close();
    copy.close();
    copy.remove();
  });
});

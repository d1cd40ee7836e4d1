// The controls screen on the web page: a key bound there drives the game at once and after a
// reload, and the left-handed HUD puts the pause button under the other thumb.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { kPhone, openGame, servedSite, tapNode, waitForFirstFrame, waitForScreen } from './browser.mjs';

const session = servedSite(before, after);

// A returning player, past the consent screens, on the run tab.
function returningPlayer() {
  if (localStorage.getItem('grindvale:NewUser') !== null) return;
  localStorage.setItem('grindvale:NewUser', 'i:0');
  localStorage.setItem('grindvale:ShouldVerifyAnalyticsForNewUser', 'i:0');
}

const kControls = 'Root/Controls/SafeArea';

async function openControls(page) {
  await waitForScreen(page, 'RunTab');
  await tapNode(page, 'Root/NavigationRoot/SafeArea/Settings Button');
  await waitForScreen(page, 'Settings');
  await tapNode(page, 'Root/Settings/SafeArea/Controls Button');
  await waitForScreen(page, 'Controls');
}

/// The named buttons held after the game has drawn a few more frames.
async function heldAfterFrames(page, count = 3) {
  const start = await page.evaluate(() => window.grindvale.state().frames);
  await page.waitForFunction((target) => window.grindvale.state().frames >= target, start + count);
  return page.evaluate(() => window.grindvale.state().buttons);
}

async function holding(page, key) {
  await page.keyboard.down(key);
  const held = await heldAfterFrames(page);
  await page.keyboard.up(key);
  await heldAfterFrames(page);
  return held;
}

test('a key bound on the controls screen jumps at once and after a reload; the key it replaced no longer does', async () => {
  const { context, page, problems } = await openGame(session, { beforeLoad: returningPlayer });
  await openControls(page);

  await tapNode(page, `${kControls}/Tabs/Keyboard Tab`);
  await tapNode(page, `${kControls}/Keyboard Page/Jump/Key 1`);
  await page.waitForFunction((path) => window.grindvale.nodeCentre(path) !== null, `${kControls}/Listening/Panel/Cancel Button`);
  assert.deepEqual(await holding(page, 'KeyL'), [], 'the key heard for the binding does nothing else');
  assert.match(await page.evaluate(() => window.grindvale.readPreference('InputBindings')), /^Jump=KeyL,KeyJ,A;/);

  assert.deepEqual(await holding(page, 'KeyL'), ['Gamepad-Button-A']);
  assert.deepEqual(await holding(page, 'Space'), []);

  await page.reload();
  await waitForFirstFrame(page);
  await waitForScreen(page, 'RunTab');
  assert.deepEqual(await holding(page, 'KeyL'), ['Gamepad-Button-A'], 'after a reload');
  assert.deepEqual(problems, []);
  await context.close();
});

test('the left-handed HUD puts the pause button on the right and the pre-run offers on the left', async () => {
  const { context, page, problems } = await openGame(session, { beforeLoad: returningPlayer });
  await openControls(page);
  await tapNode(page, `${kControls}/Touch Page/Left Handed/Toggle`);
  await tapNode(page, `${kControls}/Back Button`);
  await waitForScreen(page, 'Settings');
  await tapNode(page, 'Root/Settings/SafeArea/Back Button');
  await waitForScreen(page, 'RunTab');
  await tapNode(page, 'Root/NavigationRoot/RunTab/SafeArea/Play Button');
  await waitForScreen(page, 'GameplayHUD');

  const hud = 'Root/GameplayRoot/GameplayHUDRoot/GameplayHUD/SafeArea';
  const pause = await page.waitForFunction((path) => window.grindvale.nodeCentre(path), `${hud}/Pause Button`);
  const offer = await page.waitForFunction((path) => window.grindvale.nodeCentre(path), `${hud}/Pre-game Powerups/Headstart`);
  const middle = kPhone.viewport.width / 2;
  assert.ok((await pause.jsonValue()).x > middle, 'pause on the right');
  assert.ok((await offer.jsonValue()).x < middle, 'the headstart under the left thumb');
  assert.deepEqual(problems, []);
  await context.close();
});

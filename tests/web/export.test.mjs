// Saves that survive the browser: a player banks coins and buys a skater, copies the save code,
// the browser's storage is cleared, and the code typed into the fresh game brings back the same
// coins and the same skater.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { buyTheBear, lowestScreen, openGame, servedSite, tapNode, waitForFirstFrame, waitForScreen } from './browser.mjs';

const session = servedSite(before, after);

const state = (page) => page.evaluate(() => window.grindvale.state());
const stored = (page, key) => page.evaluate((k) => window.localStorage.getItem(`grindvale:${k}`), key);
const kSaveCode = 'Root/Save Code/SafeArea';

async function openSaveCode(page) {
  await tapNode(page, 'Root/NavigationRoot/SafeArea/Settings Button');
  await waitForScreen(page, 'Settings');
  await tapNode(page, 'Root/Settings/SafeArea/Save Code Button');
  await waitForScreen(page, 'Save Code');
}

test('export, clear the browser storage, import: the same coins and unlocks', async () => {
  // A returning player with Bruno the bear's price saved (a run alone banks far less, in real
  // time), and no interstitial between the run's end and the home screen.
  const returning = () => {
    if (sessionStorage.getItem('seeded') !== null) return;
    sessionStorage.setItem('seeded', '1');
    localStorage.setItem('grindvale:Coins', 'i:15000');
    localStorage.setItem('grindvale:NewUser', 'i:0');
    localStorage.setItem('grindvale:ShouldVerifyAnalyticsForNewUser', 'i:0');
  };
  const { context, page, problems } = await openGame(session, { query: '?no-ads=1', beforeLoad: returning });
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: session.url });

  // A run banks its coins: left alone, the skater rolls into an obstacle and the offer runs out.
  await waitForScreen(page, 'RunTab');
  await tapNode(page, 'Root/NavigationRoot/RunTab/SafeArea/Play Button');
  await waitForScreen(page, 'GameplayRevive');
  const ended = await waitForScreen(page, 'GameEnd');
  const runCoins = ended.run.endedRuns[0].coins;
  assert.equal(ended.saved.coins, 15000 + runCoins);
  await tapNode(page, 'Root/GameplayRoot/GameEnd/SafeArea/Quit Button');
  await waitForScreen(page, 'RunTab');

  await buyTheBear(page);
  await page.waitForFunction((left) => window.grindvale.state().saved.coins === left, runCoins, { timeout: 10000, polling: 50 });
  await tapNode(page, 'Root/NavigationRoot/SafeArea/Run Tab');
  await waitForScreen(page, 'RunTab');
  const owned = await stored(page, 'CharacterPurchaseStates');
  assert.equal(await stored(page, 'SelectedCharacter'), 's:1');

  // The code, copied to the browser's clipboard.
  await openSaveCode(page);
  await tapNode(page, `${kSaveCode}/Copy Button`);
  await page.waitForFunction(() => Boolean(window.grindvale.copiedText), null, { timeout: 10000 });
  const code = await page.evaluate(() => window.grindvale.copiedText);
  assert.match(code, /^GV1(-[0-9A-HJKMNP-TV-Z]{1,5})+$/);
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), code);

  // The browser forgets everything; the game starts as on a new device.
  await page.evaluate(() => window.localStorage.clear());
  await page.reload();
  await waitForFirstFrame(page);
  await waitForScreen(page, 'VerifyAnalytics');
  await tapNode(page, 'Root/VerifyAnalytics/SafeArea/Continue Button');
  await waitForScreen(page, 'TutorialStart');
  await tapNode(page, 'Root/TutorialRoot/SafeArea/Skip Button');
  const fresh = await waitForScreen(page, 'RunTab');
  assert.equal(fresh.saved.coins, 0);
  assert.equal(await stored(page, 'SelectedCharacter'), null);

  // The code typed on the keyboard (letters that also stand for pad buttons only type here),
  // imported, and confirmed.
  await openSaveCode(page);
  await page.keyboard.type(code);
  assert.equal(lowestScreen(await state(page)), 'Save Code', 'typing pressed no button');
  await tapNode(page, `${kSaveCode}/Import Button`);
  await tapNode(page, `${kSaveCode}/Import Confirmation/Panel/Confirm Button`);
  await page.waitForFunction((coins) => window.grindvale.state().saved.coins === coins, runCoins, { timeout: 10000, polling: 50 });
  assert.equal(await stored(page, 'CharacterPurchaseStates'), owned);
  assert.equal(await stored(page, 'SelectedCharacter'), 's:1');

  // Kept: the next launch is the returning player's, with the bear.
  await page.reload();
  await waitForFirstFrame(page);
  const again = await waitForScreen(page, 'RunTab');
  assert.equal(again.saved.coins, runCoins);
  await tapNode(page, 'Root/NavigationRoot/RunTab/SafeArea/Play Button');
  const riding = await waitForScreen(page, 'GameplayHUD');
  assert.equal(riding.run.skater.character, 'Bear');
  assert.deepEqual(problems, []);
  await context.close();
});


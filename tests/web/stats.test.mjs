// The leaderboards tab and the snapshot in the web build, by touch on a phone: the combo board
// lives in the page's storage and outlasts a reload, the statistics are a tab of the leaderboards,
// and the shop's snapshot offers its picture as a PNG download.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { openGame, servedSite, tapNode, waitForFirstFrame, waitForScreen } from './browser.mjs';

const session = servedSite(before, after);

const kTabs = 'Root/NavigationRoot/LeaderboardsTab/SafeArea/Tab_Menu';
const kComboBoardKey = 'grindvale:GameService.Leaderboard.grindvale_best_combo';
const kSavedBestCombo = 4321;

/// A returning player past the consent screens whose best combo so far is saved; no ads, so no
/// interstitial stands between the run end and home.
function returningComboPlayer(bestCombo) {
  if (localStorage.getItem('grindvale:NewUser') !== null) return;
  localStorage.setItem('grindvale:NewUser', 'i:0');
  localStorage.setItem('grindvale:ShouldVerifyAnalyticsForNewUser', 'i:0');
  localStorage.setItem('grindvale:StatBestCombo', `i:${bestCombo}`);
}

/// From the run tab: the leaderboards button (the statistics), then the combo tab; the rows shown.
async function openComboBoard(page) {
  await tapNode(page, 'Root/NavigationRoot/RunTab/SafeArea/Leaderboards Button');
  await waitForScreen(page, 'PlayerStats');
  await tapNode(page, `${kTabs}/Combo Leaderboard Tab`);
  await page.waitForFunction(() => (window.grindvale.state().menus?.leaderboard?.length ?? 0) > 0, null, { timeout: 10000 });
  return (await page.evaluate(() => window.grindvale.state())).menus.leaderboard;
}

describe('leaderboards and snapshot on a phone', () => {
  test('a run end posts the best combo to a board kept in the page storage; the shop snapshot is a PNG download', async () => {
    const { context, page, problems } = await openGame(session, {
      query: '?no-ads=1',
      beforeLoad: returningComboPlayer,
      arg: kSavedBestCombo,
    });

    // Left alone the skater rolls into the first obstacle; the revive offer runs out into the run end.
    await waitForScreen(page, 'RunTab');
    await tapNode(page, 'Root/NavigationRoot/RunTab/SafeArea/Play Button');
    await waitForScreen(page, 'GameplayHUD');
    await waitForScreen(page, 'GameEnd');
    await tapNode(page, 'Root/GameplayRoot/GameEnd/SafeArea/Quit Button');
    await waitForScreen(page, 'RunTab');

    const expected = [{ rank: '1', trophy: true, score: '4,321', own: true }];
    const shown = (rows) => rows.map(({ rank, trophy, score, own }) => ({ rank, trophy, score, own }));
    assert.deepEqual(shown(await openComboBoard(page)), expected);
    const stored = await page.evaluate((key) => localStorage.getItem(key), kComboBoardKey);
    assert.match(stored ?? '', new RegExp(`\\b${kSavedBestCombo}\\b`), 'the board is in the page storage');

    // The next launch reads the board back from the storage.
    await page.reload();
    await waitForFirstFrame(page);
    await waitForScreen(page, 'RunTab');
    assert.deepEqual(shown(await openComboBoard(page)), expected);
    await tapNode(page, `${kTabs}/Stats Tab`);
    await waitForScreen(page, 'PlayerStats');

    // The skater shop's snapshot: the picture comes as a download, and back leads to the shop.
    await tapNode(page, 'Root/NavigationRoot/SafeArea/Skaters Tab');
    await waitForScreen(page, 'SkatersTab');
    await tapNode(page, 'Root/NavigationRoot/SkaterTab/SkatersTab/SafeArea/Snapshot Button');
    await waitForScreen(page, 'Snapshot');
    const download = page.waitForEvent('download', { timeout: 20000 });
    await tapNode(page, 'Root/Snapshot/SafeArea/Place Button');
    assert.match((await download).suggestedFilename(), /^grindvale-\d{4}(-\d{2}){5}\.png$/);
    await tapNode(page, 'Root/Snapshot/SafeArea/Back Button');
    await waitForScreen(page, 'SkatersTab');
    assert.deepEqual(problems, []);
    await context.close();
  });
});

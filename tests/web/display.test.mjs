// The display and sound settings in the browser: reduced motion is on from the first launch when the
// browser asks for reduced motion (prefers-reduced-motion), off otherwise, and the player's choice
// on the settings screen outlasts a reload whatever the browser asks.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { kPhone, openGame, servedSite, tapNode, waitForFirstFrame, waitForScreen } from './browser.mjs';

const session = servedSite(before, after);

const comfort = (page) => page.evaluate(() => window.grindvale.state().comfort);

describe('display and sound settings in the browser', () => {
  test('reduced motion follows prefers-reduced-motion on a first launch', async () => {
    for (const reducedMotion of ['reduce', 'no-preference']) {
      const { context, page, problems } = await openGame(session, { device: { ...kPhone, reducedMotion } });
      assert.equal((await comfort(page)).reducedMotion, reducedMotion === 'reduce', reducedMotion);
      assert.deepEqual(problems, []);
      await context.close();
    }
  });

  test("the player's choice of reduced motion and text size is kept over the browser's wish across a reload", async () => {
    const { context, page, problems } = await openGame(session, { device: { ...kPhone, reducedMotion: 'reduce' } });
    await waitForScreen(page, 'VerifyAnalytics');
    await tapNode(page, 'Root/VerifyAnalytics/SafeArea/Continue Button');
    await waitForScreen(page, 'TutorialStart');
    await tapNode(page, 'Root/TutorialRoot/SafeArea/Skip Button');
    await waitForScreen(page, 'RunTab');
    await tapNode(page, 'Root/NavigationRoot/SafeArea/Settings Button');
    await waitForScreen(page, 'Settings');
    await tapNode(page, 'Root/Settings/SafeArea/Display Button');
    await waitForScreen(page, 'DisplaySettings');
    await tapNode(page, 'Root/DisplaySettings/SafeArea/Reduced Motion/Toggle');
    await tapNode(page, 'Root/DisplaySettings/SafeArea/Text Size/Toggle');
    // Each tap is taken on a frame of its own: wait for both choices to be shown.
    await page.waitForFunction(() => !window.grindvale.state().comfort.reducedMotion, null, { timeout: 10000 });
    await page.waitForFunction(() => window.grindvale.state().comfort.textSizePercent === 115, null, { timeout: 10000 });
    assert.equal((await comfort(page)).textSizePercent, 115);

    await page.reload();
    await waitForFirstFrame(page);
    const kept = await comfort(page);
    assert.equal(kept.reducedMotion, false, 'the choice outlasts the browser asking for reduced motion');
    assert.equal(kept.textSizePercent, 115);
    assert.deepEqual(problems, []);
    await context.close();
  });
});

// Screenshots of the main screen in a 540 x 960 window and on a 1080 x 2340 phone at device pixel ratio
// 3: the BATTLE button is on the screen, big enough for a fingertip, and a touch at its centre starts
// the battle. The pictures go to build/web-tests/ for a person to look at.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { assertQuiet, centre, findElement, launch, openPage, PHONE, runTest, serve, SOURCE_DIR, status,
         touchTap, waitForMainScene, waitForStatus, waitFrames, webDir, WINDOW } from './lib.mjs';

const shots = process.env.OSTREL_WEB_SHOTS || path.join(SOURCE_DIR, 'build', 'web-tests');

await runTest('Web.Screens', async (t) => {
  fs.mkdirSync(shots, { recursive: true });
  const server = await serve(webDir());
  t.cleanups.push(server.close);
  for (const [viewport, name] of [[WINDOW, 'screen-540x960.png'], [PHONE, 'screen-1080x2340.png']]) {
    const browser = await launch(); // a fresh store each: the tutorial's first step shows BATTLE alone
    try {
      const page = await openPage(browser, viewport);
      await page.goto(server.url + '?fixed-step&seed=7');
      await waitForMainScene(page);
      await waitFrames(page, 40); // past the tutorial hand's first tap
      const file = path.join(shots, name);
      await page.screenshot({ path: file });
      const box = await findElement(page, 'BattleButton');
      assert.ok(box, 'the battle button is shown');
      t.log(`${name}: BATTLE at ${box.x.toFixed(0)},${box.y.toFixed(0)} ${box.w.toFixed(0)}x${box.h.toFixed(0)} ` +
            `CSS px (${box.from}), picture in ${file}`);
      assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.w <= viewport.width && box.y + box.h <= viewport.height,
                'the whole button is on the screen');
      // Big enough for a fingertip (48 CSS pixels, the platforms' guideline for a touch target).
      assert.ok(box.h >= 48 && box.w >= 48, `the button is ${box.w.toFixed(0)}x${box.h.toFixed(0)} CSS px`);
      t.log(`${name}: the button spans ${(100 * box.w / viewport.width).toFixed(0)} % of the width`);

      // The touch at its centre starts the battle.
      const before = await status(page);
      const at = centre(box);
      await touchTap(page, at.x, at.y);
      if ('battle' in before) {
        await waitForStatus(page, (s) => s.battle === true);
      } else if (box.from === 'ostrelFind') {
        await page.waitForFunction(() => !window.ostrelFind('BattleButton'), { polling: 100 });
      } else {
        await waitForStatus(page, (s, level) => s.level > level, before.level); // the battle is won
      }
      t.log(`${name}: the touch started the battle`);
      assertQuiet(page, name);
    } finally {
      await browser.close();
    }
  }
});

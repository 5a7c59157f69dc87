// A first player's first battle on a phone, by touch events alone: from a fresh store the tutorial
// shows BATTLE; the touch starts the battle, the army wins it, Continue is touched on the victory
// dialog. A reload keeps the level and the money won.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { assertQuiet, centre, launch, openPage, runTest, serve, SOURCE_DIR, status, touchTap, waitForElement,
         waitForMainScene, waitForStatus, waitFrames, webDir, WINDOW } from './lib.mjs';

const shots = process.env.OSTREL_WEB_SHOTS || path.join(SOURCE_DIR, 'build', 'web-tests');

await runTest('Web.TouchBattle', async (t) => {
  fs.mkdirSync(shots, { recursive: true });
  const server = await serve(webDir());
  t.cleanups.push(server.close);
  const browser = await launch();
  t.cleanups.push(() => browser.close());
  const page = await openPage(browser, WINDOW);
  await page.goto(server.url + '?fixed-step&seed=7');
  const fresh = await waitForMainScene(page);
  t.log(`fresh store: level ${fresh.level}, money ${fresh.money}`);
  assert.equal(fresh.level, 0, 'a fresh store starts at level 0');
  await waitFrames(page, 30); // a button drops the touches of the game's first 0.2 s

  const battle = centre(await waitForElement(page, 'BattleButton'));
  await touchTap(page, battle.x, battle.y);
  if ('battle' in fresh) await waitForStatus(page, (s) => s.battle === true, undefined, 60_000);
  const won = await waitForStatus(page, (s) => s.level === 1);
  t.log(`won at frame ${won.frame}: level ${won.level}, money ${won.money}`);
  assert.ok(won.money > fresh.money, 'the kills paid');

  // The victory dialog comes 1.2 s after the end and slides in; Continue loads the next battle.
  await waitFrames(page, 180);
  await page.screenshot({ path: path.join(shots, 'victory-540x960.png') });
  const cont = centre(await waitForElement(page, 'ContinueButton'));
  await touchTap(page, cont.x, cont.y);
  await waitFrames(page, 120);
  await page.screenshot({ path: path.join(shots, 'after-continue-540x960.png') });
  const kept = await status(page);
  assert.equal(kept.level, 1);
  assertQuiet(page, 'the first battle');

  await page.evaluate(() => window.ostrelFlush && window.ostrelFlush());
  await page.reload();
  const back = await waitForMainScene(page);
  t.log(`after the reload: level ${back.level}, money ${back.money}`);
  assert.equal(back.level, kept.level, 'the level is kept');
  assert.equal(back.money, kept.money, 'the money is kept');
  assertQuiet(page, 'the reload');
});

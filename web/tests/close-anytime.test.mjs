// Closing the tab at any moment keeps the last committed state, never a torn database: a play-through
// (?simulate, on the browser's own store) is closed at 20 moments drawn from a fixed seed, by closing
// the tab or by killing its renderer. After each, the stored file is read back from IndexedDB in a page
// that runs no game and SQLite's integrity check passes on it; the next opening of the game plays on
// from the level stored there and finds the store sound (nothing logged at warning or error).
import assert from 'node:assert/strict';
import { assertQuiet, BLANK_PATH, checkStoredDatabase, launch, openPage, readStoredFiles, runTest, seeded,
         serve, status, waitFrames, webDir } from './lib.mjs';

const CLOSES = Number(process.env.OSTREL_WEB_CLOSES || 20);
const SMALL = { width: 270, height: 480, deviceScaleFactor: 1, hasTouch: true, isMobile: false };

await runTest('Web.CloseAnyMoment', async (t) => {
  const server = await serve(webDir());
  t.cleanups.push(server.close);
  const browser = await launch();
  t.cleanups.push(() => browser.close());
  const random = seeded(21);
  let stored = false;
  let storedLevel = 0;

  for (let i = 0; i < CLOSES; ++i) {
    const frames = 5 + Math.floor(random() * 600); // up to 10 s of game time into this opening
    const crash = random() < 0.3;
    const page = await openPage(browser, SMALL);
    await page.goto(server.url + '?simulate&fixed-step&seed=11');
    await page.waitForFunction(() => window.ostrelReady === true && typeof window.ostrelStatus === 'function',
                               { polling: 50 });
    const opened = await status(page);
    assert.equal(opened.level, storedLevel, `opening ${i + 1} plays on from the stored level`);
    const at = await waitFrames(page, frames);
    assertQuiet(page, `opening ${i + 1}`);
    if (crash) {
      // The renderer dies: no pagehide, no flush. The protocol never answers a crash, so the test
      // waits for the page's crash event instead.
      const crashed = new Promise((resolve) => page.once('error', resolve));
      page.ostrelCdp.send('Page.crash').catch(() => {});
      await crashed;
      await page.close().catch(() => {});
    } else {
      await page.close(); // pagehide: the game flushes what it has
    }

    const reader = await openPage(browser);
    await reader.goto(server.url + BLANK_PATH.slice(1));
    const files = await readStoredFiles(reader);
    await reader.close();
    const names = Object.keys(files).filter((k) => /save\.db/.test(k));
    if (names.length === 0) {
      assert.ok(!stored, `close ${i + 1}: the store that was kept has gone`);
      t.log(`close ${i + 1} (${crash ? 'crash' : 'close'}) at frame ${at.frame}, level ${at.level}: nothing stored yet`);
      continue;
    }
    stored = true;
    const check = checkStoredDatabase(files);
    t.log(`close ${i + 1} (${crash ? 'crash' : 'close'}) at frame ${at.frame}, level ${at.level}: ` +
          `${names.map((n) => `${n} ${files[n].length} B`).join(', ')}; integrity_check: ${check.output}, stored level ${check.level}`);
    assert.ok(check.ok, `close ${i + 1}: ${check.output}`);
    // What was kept is a state the game was in: no level lost that an earlier close had kept, none
    // beyond the one it had reached. (A commit in the last moment before a close may still be on its way
    // to IndexedDB; the game promises it within a second, not at the instant of a close.)
    assert.ok(check.level >= storedLevel && check.level <= at.level + 1, // + the frames until the close
              `close ${i + 1}: stored level ${check.level}, earlier ${storedLevel}, reached ${at.level}`);
    storedLevel = check.level;
  }
  assert.ok(stored, 'the play-through stored something');
});

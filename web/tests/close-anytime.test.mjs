// Closing the tab at any moment keeps the last committed state, never a torn database: a play-through
// (?simulate, on the browser's own store) is closed at 20 moments drawn from a fixed seed, by closing
// the tab or by killing its renderer. After each, the stored file is read back from IndexedDB in a page
// that runs no game and SQLite's integrity check passes on it; the next opening of the game finds the
// store sound (nothing logged at warning or error).
import assert from 'node:assert/strict';
import { assertQuiet, BLANK_PATH, checkStoredDatabase, launch, openPage, readStoredFiles, runTest, seeded,
         serve, waitFrames, webDir } from './lib.mjs';

const CLOSES = Number(process.env.OSTREL_WEB_CLOSES || 20);
const SMALL = { width: 270, height: 480, deviceScaleFactor: 1, hasTouch: true, isMobile: false };

await runTest('Web.CloseAnyMoment', async (t) => {
  const server = await serve(webDir());
  t.cleanups.push(server.close);
  const browser = await launch();
  t.cleanups.push(() => browser.close());
  const random = seeded(21);
  let stored = false;

  for (let i = 0; i < CLOSES; ++i) {
    const frames = 5 + Math.floor(random() * 600); // up to 10 s of game time into this opening
    const crash = random() < 0.3;
    const page = await openPage(browser, SMALL);
    await page.goto(server.url + '?simulate&fixed-step&seed=11&data-dir=/data');
    await page.waitForFunction(() => window.ostrelReady === true && typeof window.ostrelStatus === 'function',
                               { polling: 50 });
    const at = await waitFrames(page, frames);
    assertQuiet(page, `opening ${i + 1}`);
    if (crash) {
      const cdp = await page.createCDPSession();
      await cdp.send('Page.crash').catch(() => {}); // the renderer dies: no pagehide, no flush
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
          `${names.map((n) => `${n} ${files[n].length} B`).join(', ')}; integrity_check: ${check.output}`);
    assert.ok(check.ok, `close ${i + 1}: ${check.output}`);
  }
  assert.ok(stored, 'the play-through stored something');
});

// The page reaches the main scene with nothing logged at warning or error; its canvas fills the
// viewport at the device pixel ratio; the query string becomes the game's options; without WebGL 2 the
// page says so and loads nothing of the game.
import assert from 'node:assert/strict';
import { assertQuiet, launch, openPage, PHONE, runTest, serve, status, waitForMainScene, waitFrames,
         webDir, WINDOW } from './lib.mjs';

await runTest('Web.Loads', async (t) => {
  const server = await serve(webDir());
  t.cleanups.push(server.close);
  const browser = await launch();
  t.cleanups.push(() => browser.close());

  for (const viewport of [WINDOW, PHONE]) {
    const page = await openPage(browser, viewport);
    await page.goto(server.url + '?fixed-step&seed=7');
    const first = await waitForMainScene(page);
    t.log(`${viewport.width}x${viewport.height}@${viewport.deviceScaleFactor}: main scene at frame ${first.frame}`);
    const after = await waitFrames(page, 30);
    assert.ok(after.frame >= first.frame + 30, 'the frames go on');
    assert.equal(typeof after.level, 'number');
    assert.equal(typeof after.money, 'number');

    const shape = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height, bufferWidth: c.width,
               bufferHeight: c.height, innerWidth, innerHeight, dpr: devicePixelRatio,
               scrollable: document.scrollingElement.scrollHeight > innerHeight,
               touchAction: getComputedStyle(c).touchAction, select: getComputedStyle(document.body).userSelect,
               args: Module.arguments, safe: window.ostrelSafeArea(),
               cover: getComputedStyle(document.getElementById('cover')).opacity };
    });
    assert.deepEqual([shape.left, shape.top, shape.width, shape.height],
                     [0, 0, shape.innerWidth, shape.innerHeight], 'the canvas fills the viewport');
    assert.equal(shape.scrollable, false, 'nothing to scroll');
    assert.equal(shape.touchAction, 'none');
    assert.equal(shape.select, 'none');
    // Drawn at the device's pixels (or, on a screen wider than 800 of them, at the game's lowered
    // resolution, which keeps the shape).
    const full = Math.round(shape.width * shape.dpr);
    assert.ok(shape.bufferWidth === full || (full > 800 && shape.bufferWidth >= 800 && shape.bufferWidth < full),
              `drawing buffer ${shape.bufferWidth}x${shape.bufferHeight} for ${full} device pixels`);
    assert.ok(Math.abs(shape.bufferHeight / shape.bufferWidth - shape.height / shape.width) < 0.01,
              'the buffer has the viewport\'s shape');
    assert.deepEqual(shape.args, ['play', '--fixed-step', '--seed', '7']);
    for (const side of ['top', 'right', 'bottom', 'left']) assert.equal(typeof shape.safe[side], 'number');
    assert.equal(shape.cover, '0', 'the loading screen has gone');
    assertQuiet(page, 'loading the game');
    await page.close();
  }

  // Every option of the query string, in its order.
  {
    const page = await openPage(browser, WINDOW);
    await page.goto(server.url + '?simulate&fixed-step&seed=3&scene=Ostrel_MainScene&log&msaa=4');
    const args = await page.evaluate(() => Module.arguments);
    assert.deepEqual(args, ['play', '--simulate', '--fixed-step', '--seed', '3', '--scene', 'Ostrel_MainScene',
                            '--log', '--msaa', '4']);
    await page.close();
  }

  // A browser without WebGL 2: a plain message, and the game's files are never asked for.
  {
    const page = await openPage(browser, WINDOW);
    await page.evaluateOnNewDocument(() => {
      const get = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
        return type === 'webgl2' ? null : get.call(this, type, ...rest);
      };
    });
    const asked = [];
    page.on('request', (req) => asked.push(new URL(req.url()).pathname));
    await page.goto(server.url);
    const text = await page.$eval('#status', (e) => e.textContent);
    assert.match(text, /WebGL 2/);
    await new Promise((resolve) => setTimeout(resolve, 500));
    assert.ok(!asked.some((p) => /ostrel\.(js|wasm|data)$/.test(p)), `asked for ${asked.join(', ')}`);
    assert.equal(await status(page), null, 'no game runs');
    await page.close();
  }
});

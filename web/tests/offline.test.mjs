// Offline play: after one load the service worker holds the whole bundle, so with the network cut a
// reload still reaches the main scene; a new build on the server then replaces the kept one.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launch, openPage, runTest, serve, waitForMainScene, waitFrames, webDir, WINDOW } from './lib.mjs';

// The cache names the service worker keeps, and whether the game's files are in them.
const kept = (page) => page.evaluate(async () => {
  const out = {};
  for (const name of await caches.keys()) {
    const cache = await caches.open(name);
    out[name] = (await cache.keys()).map((r) => new URL(r.url).pathname.replace(/^\//, '')).sort();
  }
  return out;
});

async function waitForKept(page, version) {
  await page.waitForFunction(async (version) => {
    if (!navigator.serviceWorker.controller) return false;
    const cache = await caches.open('ostrel-' + version);
    const names = (await cache.keys()).map((r) => new URL(r.url).pathname);
    return ['/ostrel.js', '/ostrel.wasm', '/ostrel.data', '/index.html'].every((n) => names.includes(n));
  }, { polling: 250 }, version);
}

await runTest('Web.Offline', async (t) => {
  // A copy of the bundle, so that a second build can be made in it.
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'ostrel-offline-'));
  t.cleanups.push(() => fs.rmSync(root, { recursive: true, force: true }));
  fs.cpSync(webDir(), root, { recursive: true });
  const version = fs.readFileSync(path.join(root, 'version.txt'), 'utf8').trim();

  let server = await serve(root);
  const port = new URL(server.url).port;
  t.cleanups.push(() => server.close());
  const browser = await launch();
  t.cleanups.push(() => browser.close());
  const page = await openPage(browser, WINDOW);
  await page.goto(server.url + '?fixed-step');
  await waitForMainScene(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  // The first load is not yet the worker's; the next one is.
  await page.reload();
  await waitForMainScene(page);
  await waitForKept(page, version);
  t.log(`kept: ${JSON.stringify(await kept(page))}`);

  // No network at all: the browser offline, and the server gone too.
  await page.setOfflineMode(true);
  await server.close();
  const problemsBefore = page.problems.length;
  await page.reload();
  const offline = await waitForMainScene(page);
  await waitFrames(page, 20);
  t.log(`offline reload reached the main scene at frame ${offline.frame}`);
  // Offline, the browser's own check for a newer worker fails and says so; the game logs nothing.
  const problems = page.problems.slice(problemsBefore).filter((p) => !/service ?worker|sw\.js|fetching the script/i.test(p));
  assert.deepEqual(problems, [], 'nothing logged offline but the worker update check');

  // A new build on the same address: its worker keeps the new bundle and drops the old one.
  const next = version + '-next';
  fs.writeFileSync(path.join(root, 'version.txt'), next + '\n');
  const sw = fs.readFileSync(path.join(root, 'sw.js'), 'utf8');
  fs.writeFileSync(path.join(root, 'sw.js'), sw.includes(version) ? sw.split(version).join(next) : sw + '\n// ' + next + '\n');
  server = await serve(root, { port: Number(port) });
  await page.setOfflineMode(false);
  await page.reload();
  await waitForMainScene(page);
  await waitForKept(page, next);
  await page.waitForFunction(async (version) => !(await caches.keys()).includes('ostrel-' + version),
                             { polling: 250 }, version);
  t.log(`after the new build: ${Object.keys(await kept(page)).join(', ')}`);
});

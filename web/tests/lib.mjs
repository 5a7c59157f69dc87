// What the browser tests, the web benchmark and the icon maker share: the built bundle's folder, a
// static server on a free loopback port, Debian's Chromium driven by puppeteer-core, and waits on the
// game's status hook.
import { createHash } from 'node:crypto';
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
export const SOURCE_DIR = path.resolve(here, '..', '..');

// Generous limits: the tests wait on conditions, never on the clock, and these only end a hung run.
export const LOAD_TIMEOUT = 180_000;
export const PLAY_TIMEOUT = 600_000;

/// The bundle `make web` writes (OSTREL_WEB_DIR overrides), or a clear failure.
export function webDir() {
  const dir = process.env.OSTREL_WEB_DIR || path.join(SOURCE_DIR, 'build', 'web');
  for (const file of ['index.html', 'ostrel.js', 'ostrel.wasm', 'ostrel.data']) {
    if (!fs.existsSync(path.join(dir, file))) {
      throw new Error(`no web bundle: ${path.join(dir, file)} is missing. Run \`make web\` first ` +
                      '(scripts/bootstrap installs emscripten; `make test` makes the bundle itself).');
    }
  }
  return dir;
}

const MIME = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.txt': 'text/plain; charset=utf-8', '.png': 'image/png',
  '.svg': 'image/svg+xml', '.ico': 'image/x-icon', '.css': 'text/css',
};
const COMPRESSIBLE = new Set(['.html', '.js', '.mjs', '.wasm', '.data', '.json', '.webmanifest', '.txt', '.svg', '.css']);

/// A page on the same origin as the game that runs nothing, for reading the game's storage.
export const BLANK_PATH = '/__blank.html';

/// Serves `root` on 127.0.0.1 at a free port, as a static host does: MIME types, ETag revalidation and,
/// with `gzip`, compressed bodies for the text-like files. `bytesSent` counts the body bytes written.
export async function serve(root, { gzip = false, port = 0 } = {}) {
  const zipped = new Map();
  const state = { bytesSent: 0, requests: [] };
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    let rel = decodeURIComponent(url.pathname);
    if (rel === BLANK_PATH) {
      res.writeHead(200, { 'Content-Type': 'text/html' });
      res.end('<!doctype html><title>blank</title>');
      return;
    }
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.join(root, path.normalize(rel));
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found');
      return;
    }
    const ext = path.extname(file);
    let body = fs.readFileSync(file);
    const etag = '"' + createHash('sha1').update(body).digest('hex').slice(0, 20) + '"';
    const headers = { 'Content-Type': MIME[ext] || 'application/octet-stream', 'Cache-Control': 'no-cache',
                      'ETag': etag };
    if (gzip && COMPRESSIBLE.has(ext) && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      if (!zipped.has(etag)) zipped.set(etag, zlib.gzipSync(body, { level: 6 }));
      body = zipped.get(etag);
      headers['Content-Encoding'] = 'gzip';
      headers['Vary'] = 'Accept-Encoding';
    }
    if (req.headers['if-none-match'] === etag) {
      res.writeHead(304, headers);
      res.end();
      state.requests.push({ path: rel, status: 304, bytes: 0 });
      return;
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
    const bytes = req.method === 'HEAD' ? 0 : body.length;
    state.bytesSent += bytes;
    state.requests.push({ path: rel, status: 200, bytes });
  });
  await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
  state.url = `http://127.0.0.1:${server.address().port}/`;
  // localhost, not 127.0.0.1: a secure context by name, which the service worker needs.
  state.url = state.url.replace('127.0.0.1', 'localhost');
  state.close = () => new Promise((resolve) => { server.closeAllConnections?.(); server.close(resolve); });
  return state;
}

/// Debian's Chromium: CHROMIUM, else the first of its names on PATH.
export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    for (const dir of (process.env.PATH || '').split(path.delimiter)) {
      const candidate = path.join(dir, name);
      try { fs.accessSync(candidate, fs.constants.X_OK); return candidate; } catch { /* next */ }
    }
  }
  throw new Error('no Chromium found: install Debian\'s chromium (scripts/bootstrap) or set CHROMIUM');
}

/// Where `npm ci` put puppeteer-core (OSTREL_WEB_NODE overrides): the build tree, not the sources.
export const NODE_DIR = process.env.OSTREL_WEB_NODE || path.join(SOURCE_DIR, 'build', 'web-node');

async function puppeteer() {
  try {
    return createRequire(path.join(NODE_DIR, 'package.json'))('puppeteer-core');
  } catch (error) {
    throw new Error('puppeteer-core is not installed: the web tests install it with `npm ci` into ' +
                    'build/web-node (CTest test Web.Install); ' + error.message);
  }
}

/// A fresh headless Chromium with its own profile, removed on close.
export async function launch() {
  const pptr = await puppeteer();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ostrel-chromium-'));
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic',
                '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
                '--disable-backgrounding-occluded-windows', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await pptr.launch({ executablePath: chromiumPath(), headless: true, userDataDir: profile,
                                       args, protocolTimeout: PLAY_TIMEOUT, defaultViewport: null });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    try { await close(); } finally { fs.rmSync(profile, { recursive: true, force: true }); }
  };
  return browser;
}

/// The phone shapes the tests use: a 540 x 960 window, and a 1080 x 2340 phone at device pixel ratio 3.
export const WINDOW = { width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true, isMobile: false };
export const PHONE = { width: 360, height: 780, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

/// A new tab at `viewport` whose console warnings, errors and uncaught exceptions are gathered in
/// `page.problems`: what the page's scripts log (the game's log at its levels) and what the browser
/// reports as an error or warning of its own (a file that failed to load), but not the browser's notices
/// that an API the page uses is deprecated (SDL's sound uses a ScriptProcessorNode), which are no fault.
export async function openPage(browser, viewport = WINDOW) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.setDefaultTimeout(LOAD_TIMEOUT);
  page.problems = [];
  page.lines = [];
  page.on('console', (msg) => page.lines.push(`${msg.type()}: ${msg.text()}`));
  page.on('requestfailed', (req) => page.lines.push(`request failed: ${req.url()} ${req.failure()?.errorText}`));
  const cdp = await page.createCDPSession();
  cdp.on('Runtime.consoleAPICalled', (e) => {
    if (!['warning', 'error', 'assert'].includes(e.type)) return;
    const text = e.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' ');
    page.problems.push(`console.${e.type}: ${text}`);
  });
  cdp.on('Runtime.exceptionThrown', (e) =>
    page.problems.push(`uncaught: ${e.exceptionDetails.exception?.description || e.exceptionDetails.text}`));
  cdp.on('Log.entryAdded', ({ entry }) => {
    if ((entry.level === 'error' || entry.level === 'warning') &&
        !['deprecation', 'intervention', 'violation', 'recommendation'].includes(entry.source))
      page.problems.push(`browser ${entry.source} ${entry.level}: ${entry.text}${entry.url ? ' ' + entry.url : ''}`);
  });
  await cdp.send('Runtime.enable');
  await cdp.send('Log.enable');
  page.ostrelCdp = cdp;
  return page;
}

export const status = (page) => page.evaluate(() => (window.ostrelStatus ? window.ostrelStatus() : null));

/// Waits until the main scene has drawn its first frame (and the game's hooks answer).
export async function waitForMainScene(page, timeout = LOAD_TIMEOUT) {
  await page.waitForFunction(
      () => window.ostrelReady === true && typeof window.ostrelStatus === 'function' &&
            window.ostrelStatus().scene === 'Ostrel_MainScene',
      { timeout, polling: 100 });
  return status(page);
}

/// Waits until `predicate(status)` holds; the predicate runs in the page, on `ostrelStatus()`.
export async function waitForStatus(page, predicate, arg, timeout = PLAY_TIMEOUT) {
  await page.waitForFunction(
      new Function('arg', `const s = window.ostrelStatus ? window.ostrelStatus() : null;
                           return !!s && (${predicate.toString()})(s, arg);`),
      { timeout, polling: 100 }, arg);
  return status(page);
}

/// Runs until the game has drawn `frames` more frames (game frames: the fixed step makes them game time).
export async function waitFrames(page, frames) {
  const start = (await status(page)).frame;
  return waitForStatus(page, (s, target) => s.frame >= target, start + frames);
}

/// Fails with the page's console when anything was logged at warning or error level.
export function assertQuiet(page, what) {
  if (page.problems.length)
    throw new Error(`${what}: the page logged ${page.problems.length} warning(s)/error(s):\n  ` +
                    page.problems.join('\n  '));
}

/// The game's file store as IDBFS keeps it in IndexedDB: every file under `mount`, as path -> bytes.
/// Read in a page of the same origin that runs no game.
export async function readStoredFiles(page, mount = '/data') {
  const files = await page.evaluate((mount) => new Promise((resolve, reject) => {
    const open = indexedDB.open(mount);
    open.onerror = () => reject(new Error('IndexedDB ' + mount + ': ' + open.error));
    open.onupgradeneeded = () => { open.transaction.abort(); resolve({}); }; // never made
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve({}); return; }
      const out = {};
      const cursor = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').openCursor();
      cursor.onerror = () => reject(cursor.error);
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) { db.close(); resolve(out); return; }
        const v = c.value;
        if (v && v.contents) {
          let bin = '';
          const bytes = new Uint8Array(v.contents);
          for (let i = 0; i < bytes.length; i += 0x8000)
            bin += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
          out[String(c.key)] = btoa(bin);
        }
        c.continue();
      };
    };
  }), mount);
  const result = {};
  for (const [key, b64] of Object.entries(files)) result[key] = Buffer.from(b64, 'base64');
  return result;
}

/// Writes the stored files into a temporary folder and runs SQLite's own checks on the save store
/// there: it opens, `PRAGMA integrity_check` says "ok". Returns the check's output and the stored
/// battlefield level.
export function checkStoredDatabase(files, name = 'save.db') {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ostrel-idb-'));
  try {
    let found = false;
    for (const [key, bytes] of Object.entries(files)) {
      const base = path.basename(key);
      if (base === name || base.startsWith(name + '-')) {
        fs.writeFileSync(path.join(dir, base), bytes);
        if (base === name) found = true;
      }
    }
    if (!found) return { ok: false, output: `no ${name} among the stored files: ${Object.keys(files).join(', ')}` };
    const db = path.join(dir, name);
    const output = execFileSync('sqlite3', [db, 'PRAGMA integrity_check;'], { encoding: 'utf8' }).trim();
    const level = execFileSync('sqlite3', [db, "SELECT value FROM preferences WHERE key = 'BattlefieldLevel';"],
                               { encoding: 'utf8' }).trim();
    return { ok: output === 'ok', output, level: level === '' ? 0 : Number(level) };
  } catch (error) {
    return { ok: false, output: String(error.stderr || error.message) };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

/// A small seeded generator (mulberry32): the same moments on every run.
export function seeded(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

/// Runs `body(context)` as one test: prints its steps, exits 0 on success and 1 with the error.
export async function runTest(name, body) {
  const started = Date.now();
  const context = { log: (text) => console.log(`[${name}] ${text}`), cleanups: [] };
  let failed = null;
  try {
    await body(context);
  } catch (error) {
    failed = error;
  }
  for (const cleanup of context.cleanups.reverse()) {
    try { await cleanup(); } catch (error) { failed = failed || error; }
  }
  if (failed) {
    console.error(`[${name}] FAILED: ${failed.stack || failed}`);
    process.exit(1);
  }
  console.log(`[${name}] passed (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  process.exit(0);
}

/// A finger on the screen, through the DevTools protocol's touch events only (no mouse event is sent):
/// down at (x, y) in CSS pixels, held for `frames` game frames, then lifted.
export async function touchTap(page, x, y, frames = 2) {
  const cdp = page.ostrelCdp;
  const point = { x, y, id: 1, radiusX: 6, radiusY: 6, force: 1 };
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
  await waitFrames(page, frames);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await waitFrames(page, 2);
}

/// Where the shown UI element `name` is, in CSS pixels from the viewport's top-left corner, or null.
/// The game answers through window.ostrelFind(name) where it has it; otherwise the main screen's
/// layout gives the place: the battle button 250 x 112 at 18 and 60 units from the bottom-right
/// corner, the victory dialog's Continue 260 x 80 centred, 130 to 210 units below the middle, in the
/// units of the 540 x 960 reference screen the canvases scale from (the game's own pixels on a 540 x
/// 960 window, as the headless layout tests measure them).
export async function findElement(page, name) {
  return page.evaluate((name) => {
    const canvas = document.getElementById('canvas');
    const r = canvas.getBoundingClientRect();
    if (typeof window.ostrelFind === 'function') {
      const box = window.ostrelFind(name);
      return box ? { x: box.x + r.left, y: box.y + r.top, w: box.w, h: box.h, from: 'ostrelFind' } : null;
    }
    // The game lays out at its own resolution: the canvas's, or on a canvas wider than 800 pixels the
    // one start-up lowers it to (0.7 of the width, at least 800).
    let W = canvas.width, H = canvas.height;
    if (W > 800) {
      const lowered = Math.max(800, Math.floor(0.7 * W));
      H = Math.floor(H * lowered / W);
      W = lowered;
    }
    const sx = r.width / W, sy = r.height / H;
    // The screen canvases scale from 540 x 960 (the width on a tall phone, the height on a tablet).
    const k = Math.min(W / 540, H / 960);
    const layout = { BattleButton: [W - 268 * k, H - 172 * k, 250 * k, 112 * k],
                     ContinueButton: [W / 2 - 130 * k, H / 2 + 130 * k, 260 * k, 80 * k] };
    const b = layout[name];
    if (!b) return null;
    return { x: r.left + b[0] * sx, y: r.top + b[1] * sy, w: b[2] * sx, h: b[3] * sy, from: 'layout' };
  }, name);
}

/// Waits until the shown element `name` is found (always at once without ostrelFind).
export async function waitForElement(page, name, timeout = PLAY_TIMEOUT) {
  await page.waitForFunction(
      (name) => typeof window.ostrelFind !== 'function' || !!window.ostrelFind(name), { timeout, polling: 100 }, name);
  return findElement(page, name);
}

export const centre = (box) => ({ x: box.x + box.w / 2, y: box.y + box.h / 2 });

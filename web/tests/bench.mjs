// Not a test: the web build's figures beside their targets (scripts/web-bench runs it).
//  1. bytes sent for a first play, gzip as a static host serves them (target <= 5 MB), and the bundle's
//     size by part;
//  2. page load to first frame in headless Chromium, cold cache, local server (target <= 3 s), the
//     median of RUNS fresh profiles;
//  3. the full-board battle (`?bench`, as `ostrel play --bench`) at 540 x 960 in headless Chromium
//     (SwiftShader) beside the native program in the same run (target: web frame mean <= 2x native).
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launch, openPage, PLAY_TIMEOUT, serve, SOURCE_DIR, webDir, WINDOW } from './lib.mjs';

const RUNS = Number(process.env.RUNS || 5);
const dir = webDir();
const native = process.env.OSTREL_NATIVE || path.join(SOURCE_DIR, 'build', 'default', 'src', 'app', 'ostrel');
const figures = {};
const MB = 1e6;

// --- 1. The bundle by part, and the bytes of a first play.
const parts = [];
for (const file of fs.readdirSync(dir, { recursive: true })) {
  const full = path.join(dir, file);
  if (!fs.statSync(full).isFile()) continue;
  const bytes = fs.readFileSync(full);
  parts.push({ file, raw: bytes.length, gzip: zlib.gzipSync(bytes, { level: 6 }).length });
}
parts.sort((a, b) => b.raw - a.raw);
console.log('bundle (build/web)                 raw        gzip');
for (const p of parts) console.log(`  ${p.file.padEnd(28)} ${(p.raw / MB).toFixed(3).padStart(8)} MB ${(p.gzip / MB).toFixed(3).padStart(8)} MB`);

// A page's first frame, timed in the page: navigation start to the first frame of the main scene.
async function firstPlay(server, extra = '') {
  const browser = await launch();
  try {
    const page = await openPage(browser, WINDOW);
    await page.evaluateOnNewDocument(() => {
      let ready = false;
      Object.defineProperty(window, 'ostrelReady', {
        configurable: true,
        get: () => ready,
        set: (v) => { if (v && !ready) window.ostrelFirstFrameAt = performance.now(); ready = v; },
      });
    });
    const before = server.bytesSent;
    await page.goto(server.url + extra);
    await page.waitForFunction(() => window.ostrelFirstFrameAt !== undefined, { timeout: PLAY_TIMEOUT, polling: 20 });
    const ms = await page.evaluate(() => window.ostrelFirstFrameAt);
    const pageBytes = server.bytesSent - before;
    // The service worker then keeps the bundle: revalidations, 304s where the browser holds the file.
    await page.evaluate(() => navigator.serviceWorker?.ready);
    await page.waitForFunction(async () => (await caches.keys()).some((k) => k.startsWith('ostrel-') && k !== 'ostrel-meta'),
                               { timeout: PLAY_TIMEOUT, polling: 100 }).catch(() => {});
    await new Promise((resolve) => setTimeout(resolve, 500));
    return { ms, pageBytes, allBytes: server.bytesSent - before };
  } finally {
    await browser.close();
  }
}

const gz = await serve(dir, { gzip: true });
const loads = [];
for (let i = 0; i < RUNS; ++i) loads.push(await firstPlay(gz));
await gz.close();
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
figures.firstPlayBytes = median(loads.map((l) => l.pageBytes));
figures.firstPlayBytesWithWorker = median(loads.map((l) => l.allBytes));
figures.firstFrameMs = median(loads.map((l) => l.ms));

// --- 3. The full-board battle, web then native, in this run.
function parseBench(text) {
  const out = {};
  for (const kind of ['logic', 'render', 'frame']) {
    const m = new RegExp(`${kind}\\s+mean\\s+([\\d.]+) ms\\s+p99\\s+([\\d.]+) ms`).exec(text);
    if (m) out[kind] = { mean: Number(m[1]), p99: Number(m[2]) };
  }
  return out;
}

let web = {};
{
  const server = await serve(dir);
  const browser = await launch();
  try {
    const page = await openPage(browser, WINDOW);
    await page.goto(server.url + '?bench');
    const deadline = Date.now() + Number(process.env.BENCH_WAIT_MS || 300_000);
    while (Date.now() < deadline && !/frame\s+mean/.test(page.lines.join('\n')))
      await new Promise((resolve) => setTimeout(resolve, 250));
    const text = page.lines.join('\n');
    web = parseBench(text);
    for (const line of page.lines) if (/bench:/.test(line)) console.log('web    ' + line.replace(/^log: /, ''));
  } finally {
    await browser.close();
    await server.close();
  }
}
let nat = {};
if (fs.existsSync(native)) {
  const args = ['play', '--bench', '--size', '540x960', '--mute'];
  const cmd = process.env.DISPLAY ? [native, args] : ['xvfb-run', ['-a', '-s', '-screen 0 1280x1024x24', native, ...args]];
  const run = spawnSync(cmd[0], cmd[1], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
  const text = String(run.stdout || '') + String(run.stderr || '');
  nat = parseBench(text);
  if (!nat.frame) console.log(`native: ${native} play --bench gave no figures (exit ${run.status}):\n${text.slice(-800)}`);
  for (const line of text.split('\n')) if (/bench:/.test(line)) console.log('native ' + line);
} else {
  console.log(`native: ${native} is missing (make build)`);
}

// --- The table.
const row = (name, value, target, ok) => console.log(`${ok ? ' ' : '*'} ${name.padEnd(52)} ${value.padStart(18)}   ${target}`);
console.log('\nweb figure                                                        value   target');
row('bytes sent for a first play (gzip)', `${(figures.firstPlayBytes / MB).toFixed(2)} MB`, '<= 5 MB', figures.firstPlayBytes <= 5 * MB);
row('  the same with the service worker keeping the bundle', `${(figures.firstPlayBytesWithWorker / MB).toFixed(2)} MB`, '', true);
row(`page load to first frame, cold cache (median of ${RUNS})`, `${(figures.firstFrameMs / 1000).toFixed(2)} s`, '<= 3 s', figures.firstFrameMs <= 3000);
for (const kind of ['frame', 'logic', 'render']) {
  if (!web[kind]) continue;
  const n = nat[kind];
  const ratio = n ? web[kind].mean / n.mean : NaN;
  row(`${kind} mean / p99 at 540x960, web`, `${web[kind].mean.toFixed(2)} / ${web[kind].p99.toFixed(2)} ms`,
      kind === 'frame' ? '<= 2x native' : '', kind !== 'frame' || !(ratio > 2));
  if (n) row(`${kind} mean / p99 at 540x960, native`, `${n.mean.toFixed(2)} / ${n.p99.toFixed(2)} ms`,
             `web/native ${ratio.toFixed(2)}x`, true);
}
if (!web.frame) console.log('* web battle: no "frame mean" line came from ?bench (the page maps ?bench to --bench)');
const out = process.env.BENCH_OUT || path.join(SOURCE_DIR, 'build', 'web-bench.json');
fs.writeFileSync(out, JSON.stringify({ parts, loads, figures, web, native: nat }, null, 2));
console.log(`\nfigures in ${out}`);

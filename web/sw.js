// Ostrel's service worker: keeps the whole bundle in one cache per build, so that once the game has
// loaded it starts with no network, and a new build replaces the cache.
//
// The build writes its hash into version.txt and, in place of the marker below, into this file, so a
// new build is also a new service worker. Where the marker was left as it is, the worker names its
// cache after version.txt and looks for a newer one whenever the game is opened with a network.
'use strict';

const BUILD = '@OSTREL_BUILD@';
const PREFIX = 'ostrel-';
const META = 'ostrel-meta';
const CURRENT = 'current-build';
const FILES = [
  'index.html', 'ostrel.js', 'ostrel.wasm', 'ostrel.data', 'manifest.webmanifest', 'version.txt',
  'icons/icon.svg', 'icons/icon-192.png', 'icons/icon-512.png', 'icons/maskable-192.png',
  'icons/maskable-512.png', 'icons/apple-touch-icon.png',
];
// A missing optional file (an icon) does not stop the bundle from being kept; these must all be there.
const REQUIRED = new Set(['index.html', 'ostrel.js', 'ostrel.wasm', 'ostrel.data', 'version.txt']);

const scoped = (file) => new URL(file, self.registration.scope).href;
const stamped = () => !BUILD.startsWith('@');

async function networkVersion() {
  const response = await fetch(scoped('version.txt'), { cache: 'no-store' });
  if (!response.ok) throw new Error('version.txt: HTTP ' + response.status);
  return (await response.text()).trim();
}

async function currentVersion() {
  const meta = await caches.open(META);
  const entry = await meta.match(CURRENT);
  return entry ? (await entry.text()).trim() : null;
}

async function setCurrent(version) {
  const meta = await caches.open(META);
  await meta.put(CURRENT, new Response(version));
  for (const name of await caches.keys())
    if (name.startsWith(PREFIX) && name !== META && name !== PREFIX + version) await caches.delete(name);
}

// Fetches every file of one build into its own cache; a build that changes on the server meanwhile
// (version.txt no longer the one asked for) is dropped and left to the next visit.
async function fill(version) {
  const name = PREFIX + version;
  const cache = await caches.open(name);
  try {
    await Promise.all(FILES.map(async (file) => {
      // Revalidated against the server: a file the browser already holds for this build costs a 304.
      const response = await fetch(scoped(file), { cache: 'no-cache' });
      if (!response.ok) {
        if (REQUIRED.has(file)) throw new Error(file + ': HTTP ' + response.status);
        return;
      }
      if (file === 'version.txt' && (await response.clone().text()).trim() !== version)
        throw new Error('the build changed while it was being kept');
      await cache.put(scoped(file), response);
    }));
  } catch (error) {
    await caches.delete(name);
    throw error;
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const version = stamped() ? BUILD : await networkVersion();
    if ((await currentVersion()) !== version || !(await caches.has(PREFIX + version))) await fill(version);
    await setCurrent(version);
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const version = await currentVersion();
    if (version) await setCurrent(version);
    await self.clients.claim();
  })());
});

// Looks for a newer build when the game is opened online (only needed when this file carries no hash);
// the next opening plays it.
async function refresh() {
  if (stamped()) return;
  let version;
  try { version = await networkVersion(); } catch (error) { return; } // offline: play what is kept
  if (version === (await currentVersion())) return;
  try {
    await fill(version);
    await setCurrent(version);
  } catch (error) {
    // The kept build plays on; the next visit tries again.
  }
}

async function answer(request, navigation) {
  const version = await currentVersion();
  if (version) {
    const cache = await caches.open(PREFIX + version);
    // The query string only carries the game's options: every address of the page is the one page.
    const key = navigation ? scoped('index.html') : request;
    const kept = await cache.match(key, { ignoreSearch: navigation });
    if (kept) return kept;
  }
  return fetch(request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // Only the game's own page (with any query string) is the page; other addresses go their own way.
  const path = new URL(request.url).pathname, root = new URL(self.registration.scope).pathname;
  const navigation = request.mode === 'navigate' && (path === root || path === root + 'index.html');
  if (request.mode === 'navigate' && !navigation) return;
  event.respondWith(answer(request, navigation));
  if (navigation) event.waitUntil(refresh());
});

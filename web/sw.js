// The service worker: keeps the site's own files so that the app opens and
// runs offline once it has been opened. web/build.sh writes the site's
// version into it (a new site makes a new worker, which replaces the old
// copy) and lists the files in offline.json: the page and the module, which
// must all be kept, then the artwork and sounds, each kept as it comes.
// Requests to other sites, and anything but GET, go to the network as they
// would without the worker.
'use strict';

const VERSION = '@PRAYER_APP_SITE_VERSION@';
const CACHE = 'prayer-app-' + VERSION;
const AT_ONCE = 8;  // files fetched at a time while the copy is made

function ours(url) {
  return url.startsWith(self.registration.scope);
}

async function keepAll(cache, files) {
  let next = 0;
  async function worker() {
    while (next < files.length) {
      const file = files[next++];
      try {
        await cache.add(new Request(file, {cache: 'reload'}));
      } catch (e) {
        // Fetched again the next time the page asks for it.
      }
    }
  }
  await Promise.all(Array.from({length: AT_ONCE}, worker));
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    const list = await (await fetch('offline.json', {cache: 'no-cache'})).json();
    await cache.addAll(list.page.map((file) => new Request(file, {cache: 'reload'})));
    await keepAll(cache, list.files);
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('prayer-app-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !ours(request.url)) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The page's address may carry a query (?frames=N); its file is the same.
    const kept = await cache.match(request, {ignoreSearch: request.mode === 'navigate'});
    if (kept) return kept;
    const response = await fetch(request);
    if (response.ok && response.type === 'basic' && !request.headers.has('range')) cache.put(request, response.clone());
    return response;
  })());
});

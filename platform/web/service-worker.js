// Keeps the page for offline use: every file of the page is put in the
// cache when the worker installs, and each later request goes to the
// network first, its answer refreshing the cache, so an online visit always
// gets the newest page and an offline one the last it saw.
'use strict';
const CACHE = 'lovemeter';
const FILES = ['./', 'index.html', 'screen_reader.js', 'lovemeter.js', 'lovemeter.wasm',
               'manifest.webmanifest', 'icon-32.png', 'icon-256.png'];

self.addEventListener('install', event => {
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(FILES))
                      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then(response => {
    if (response.ok) {
      const copy = response.clone();
      // The page's parameters (?arg=...) choose nothing on the server: one copy.
      const key = new URL(request.url);
      key.search = '';
      caches.open(CACHE).then(cache => cache.put(key.href, copy));
    }
    return response;
  }, () => caches.match(request, {ignoreSearch: true}).then(cached => cached ||
      Response.error())));
});

// Keeps the page for offline use, one build at a time. The build's files
// (named below by the build, with their SHA-256) go into a cache of the
// build's own when the worker installs, each checked against its digest, so
// the cache never holds another build's file; the worker that takes over
// drops the caches of the builds before it. Every request goes to the
// network first, asking the server whether what the browser holds is still
// current (a server that says nothing about caching would otherwise let a
// browser run weeks-old files after a rebuild); only without a network does
// the cache answer. The page asks for the program's files under its build's
// name, so a file this build's cache does not hold is no file at all: a page
// never runs with files of two builds.
'use strict';
const BUILD = '@LOVEMETER_BUILD@';
const CACHE = 'lovemeter-' + BUILD;
const FILES = {
  @LOVEMETER_FILES@
};

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), b => b.toString(16).padStart(2, '0')).join('');
}

// One of the build's files, straight from the server and checked.
function fetchChecked(name) {
  return fetch(name, {cache: 'reload', credentials: 'same-origin'}).then(response => {
    if (!response.ok) throw new Error(name + ': ' + response.status);
    return response.clone().arrayBuffer().then(bytes => crypto.subtle.digest('SHA-256', bytes))
        .then(digest => {
          if (hex(digest) !== FILES[name]) throw new Error(name + ' is not of build ' + BUILD);
          return response;
        });
  });
}

self.addEventListener('install', event => {
  event.waitUntil(Promise.all(Object.keys(FILES).map(name => fetchChecked(name)
      .then(response => ({name, response}))))
      .then(fetched => caches.open(CACHE).then(cache => Promise.all(fetched.map(
          file => cache.put(file.name, file.response))))).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys().then(names => Promise.all(names.filter(
      name => name.startsWith('lovemeter') && name !== CACHE).map(name => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const navigating = request.mode === 'navigate';
  event.respondWith(fetch(request.url, {
    cache: 'no-cache',
    credentials: 'same-origin',
    redirect: navigating ? 'manual' : 'follow',
  }).catch(() => caches.open(CACHE).then(cache => navigating ?
      // The page's parameters (?arg=...) choose nothing on the server.
      cache.match('index.html') : cache.match(request)).then(kept => kept || Response.error())));
});

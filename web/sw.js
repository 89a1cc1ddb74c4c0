// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the page working without the network. start.js registers it where
// the browser allows a service worker (https, or this machine itself).
//  - The data (files.txt and what it lists: 器具, 説明, 音声, the faces) comes
//    from the server whenever it answers, and each good answer is kept; the
//    kept copy stands in when the network or the server fails. A teacher's
//    replaced text or picture is seen at the next start.
//  - The program's own files are kept per build. The build writes its
//    version (a hash of those files) and their list below, so that a new
//    build brings a new worker that fetches them anew and drops the old
//    copies, and an unchanged build brings nothing. Files the page fetches
//    only on some displays (the pictures drawn larger, hidpi/) are kept at
//    first use: asked for ahead, some engines would download them all.
// Everything is relative to this file: the site may live in any folder.
'use strict';

// Written by the build (cmake/web-offline.cmake); these serve a site not built.
const version = 'unbuilt';
const program = ['index.html', 'start.js', 'verminas.js', 'verminas.wasm', 'manifest.webmanifest'];

const base = new URL('./', self.location).href;
const prefix = `verminas ${base} `;  // two sites on one host keep apart
const programCache = prefix + 'program ' + version;
const dataCache = prefix + 'data';

// Path segments are Japanese: encoded as the page encodes them.
const url = (path) => new URL(path.split('/').map(encodeURIComponent).join('/'), base).href;
const fullFaces = 'fonts/verminas-mincho.ttc';
const schoolFaces = ['fonts/verminas-mincho-school.ttc', 'fonts/verminas-mincho-school.txt'];
const isData = (path) => path === 'files.txt' || /^(器具|説明|音声|fonts)\//.test(path);

// A navigation that was redirected cannot be answered with that answer.
const plain = async (answer) =>
  answer.redirected ? new Response(await answer.blob(), { status: answer.status, headers: answer.headers }) : answer;

// Fills the data cache from the server, revalidated (mostly 304s after the
// page's own first fetch), and forgets files no longer listed.
async function keepData() {
  const cache = await caches.open(dataCache);
  const list = await fetch('files.txt', { cache: 'no-cache' });
  if (!list.ok) return;
  await cache.put(url('files.txt'), list.clone());
  const paths = (await list.text()).split('\n').map((l) => l.trim()).filter((l) => l && !l.startsWith('#'));
  // The page stands the school faces in for the full ones (start.js), which
  // it fetches only for a teacher's rarer kanji: those are kept when it does.
  const faces = paths.includes(fullFaces) ? schoolFaces : [];
  const fetched = paths.filter((p) => p !== fullFaces).concat(faces);
  await Promise.all(fetched.map((p) => fetch(url(p), { cache: 'no-cache' })
    .then((answer) => (answer.ok ? cache.put(url(p), answer) : null)).catch(() => {})));
  const listed = new Set([url('files.txt'), ...paths.map(url), ...faces.map(url)]);
  for (const key of await cache.keys()) if (!listed.has(key.url)) await cache.delete(key);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(programCache);
    await Promise.all(program.map(async (path) => {
      const answer = await fetch(path, { cache: 'no-cache' });
      if (!answer.ok) throw new Error(`${path}: ${answer.status}`);
      await cache.put(url(path), await plain(answer));
    }));
    // Without the data this worker still keeps the program: the data comes at
    // the next start with the network.
    await keepData().catch(() => {});
    // The new build takes over at once; a page still running the old one has
    // all of its program already.
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(prefix) && name !== programCache && name !== dataCache) await caches.delete(name);
    // The first visit's page, running already, is served from now on too.
    await self.clients.claim();
  })());
});

async function fromServerFirst(event) {
  const cache = await caches.open(dataCache);
  let answer;
  try {
    answer = await fetch(event.request);  // the page's own revalidation (no-cache) stays
  } catch (e) {
    const kept = await cache.match(event.request, { ignoreVary: true });
    if (kept) return kept;
    throw e;
  }
  if (answer.ok) {
    event.waitUntil(cache.put(event.request, answer.clone()));
    return answer;
  }
  // Taken off the server: gone here too, as the teacher meant.
  if (answer.status === 404 || answer.status === 410) {
    event.waitUntil(cache.delete(event.request));
    return answer;
  }
  return (await cache.match(event.request, { ignoreVary: true })) || answer;
}

async function fromBuild(event, key) {
  const cache = await caches.open(programCache);
  const kept = await cache.match(key, { ignoreVary: true });
  if (kept) return kept;
  let answer;
  try {
    answer = await fetch(event.request);
  } catch (e) {
    // A picture drawn larger that never came: the page draws it enlarged.
    if (/\/hidpi\//.test(event.request.url)) return new Response(null, { status: 503 });
    throw e;
  }
  if (answer.ok && answer.type === 'basic' && !answer.redirected) event.waitUntil(cache.put(key, answer.clone()));
  return answer;
}

// A page this worker did not serve yet (the first visit, in some engines)
// names the larger pictures it fetched: kept from the browser's cache.
self.addEventListener('message', (event) => {
  const path = event.data && event.data.keep;
  if (typeof path !== 'string' || !/^hidpi\/[\w/-]+@\dx\.png$/.test(path)) return;
  event.waitUntil(caches.open(programCache).then(async (cache) => {
    const answer = await fetch(url(path), { cache: 'force-cache' });
    if (answer.ok) await cache.put(url(path), answer);
  }).catch(() => {}));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(base) || request.headers.has('range')) return;
  let path;
  try { path = decodeURIComponent(request.url.slice(base.length).split(/[?#]/)[0]); } catch (e) { return; }
  if (path === 'sw.js') return;
  if (isData(path)) return event.respondWith(fromServerFirst(event));
  // The folder's address and index.html are one page (kept as the latter,
  // which every server gives by that name).
  const page = request.mode === 'navigate' && (path === '' || path === 'index.html');
  event.respondWith(fromBuild(event, page ? url('index.html') : request));
});

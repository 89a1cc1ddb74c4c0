// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the program on the page. The data folders and the faces listed in
// files.txt are fetched while the program itself downloads, and written into
// the program's file system before main() runs, so that the program reads
// them as files beside it. A file that cannot be fetched is simply absent:
// the program then says which one, as on the desktop.
'use strict';

const page = {
  canvas: document.getElementById('screen'),
  loading: document.getElementById('loading'),
  failed: document.getElementById('failed'),
  ended: document.getElementById('ended'),
  show(which) {
    for (const e of [this.canvas, this.loading, this.failed, this.ended]) e.hidden = e !== which;
  },
};

// What the program cannot do without, looked at before anything is fetched:
// without WebGL the page would stay white (emscripten fails inside an
// animation frame, where no abort handler hears it). This file keeps to the
// syntax older browsers read, so that they can say what they lack.
function webglWorks() {
  try {
    const gl = document.createElement('canvas').getContext('webgl2') || document.createElement('canvas').getContext('webgl');
    const lose = gl && gl.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();  // a scratch context holds a slot until collected
    return !!gl;
  } catch (e) {
    return false;
  }
}
const missing =
  typeof WebAssembly !== 'object'
    ? ['このブラウザーでは動きません（WebAssembly がありません）。',
       'Chrome、Edge、Firefox、Safari の新しい版で開いてください。']
    : !webglWorks()
      ? ['このブラウザーでは画面を描けません（WebGL が使えません）。',
         'ブラウザーの設定で「ハードウェア アクセラレーション」（グラフィック アクセラレーション）と WebGL を有効にしてください。',
         '学校の設定で止められているときは、管理者に相談してください。ほかのブラウザーで開くこともできます。']
      : null;

// Browsers hold sound back until the page has had a press. The audio context
// is made, or resumed, at each press anywhere on the page before the program
// handles it, so that it already runs when the first mark sounds.
const sound = {
  context: null,
  get() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!this.context && Context) this.context = new Context();
    if (this.context && this.context.state === 'suspended') this.context.resume().catch(() => {});
    return this.context;
  },
};
for (const type of ['pointerdown', 'mousedown', 'touchstart', 'touchend', 'keydown'])
  document.addEventListener(type, () => { try { sound.get(); } catch (e) {} }, { capture: true, passive: true });

// Path segments are Japanese: encode each, keep the slashes.
const url = (path) => path.split('/').map(encodeURIComponent).join('/');

// Revalidated on every visit (a 304 costs a round trip, not the file), so a
// teacher's replaced text or picture is seen at the next start.
const fetchBytes = (path) =>
  fetch(url(path), { cache: 'no-cache' })
    .then((r) => (r.ok ? r.arrayBuffer() : null))
    .catch(() => null);

// The faces: the full collection (every character of code page 932) is
// nearly 2 MB. The school one holds all but the kanji the program and its
// texts do not use, and stands in its place, under its name, unless a text
// on the server (a teacher's) has another kanji. Fetched at once beside the
// texts, so that the usual start waits for nothing more; the full one only
// when the texts ask for it, or when the school one is not on the server.
const faces = {
  full: 'fonts/verminas-mincho.ttc',
  school: 'fonts/verminas-mincho-school.ttc',
  kanji: 'fonts/verminas-mincho-school.txt',
  // The kanji of the school faces; null when the page cannot tell.
  known() {
    return fetch(url(this.kanji), { cache: 'no-cache' })
      .then((r) => (r.ok ? r.text() : null))
      .then((t) => (t === null ? null : new Set(t.split('\n').filter((l) => !l.startsWith('#')).join(''))))
      .catch(() => null);
  },
  // Whether every kanji of the texts (code page 932 bytes) is among those.
  // A text the browser cannot decode is left to the program, which says so.
  fits(texts, kanji) {
    let decoder;
    try {
      decoder = new TextDecoder('shift_jis');
    } catch (e) {
      return false;
    }
    return texts.every((bytes) => {
      if (!bytes) return true;
      for (const c of decoder.decode(bytes)) if (/[\u4e00-\u9fff\uf900-\ufaff]/.test(c) && !kanji.has(c)) return false;
      return true;
    });
  },
  // The bytes for the full collection's path. Without the full ones on the
  // server the school ones still draw all but the missing kanji.
  fetch(texts) {
    return Promise.all([fetchBytes(this.school), this.known(), Promise.all(texts)])
      .then(([school, kanji, bytes]) =>
        (school && kanji && this.fits(bytes, kanji) ? school : fetchBytes(this.full).then((full) => full || school)));
  },
};

// Every listed file; the faces as above when the list names the full ones.
function fetchListed(paths) {
  const fetched = new Map(paths.map((p) => [p, p === faces.full ? null : fetchBytes(p)]));
  if (fetched.has(faces.full))
    fetched.set(faces.full, faces.fetch(paths.filter((p) => p.startsWith('説明/')).map((p) => fetched.get(p))));
  return paths.map((p) => fetched.get(p).then((bytes) => [p, bytes]));
}

// The larger renderings of the built-in pictures (hidpi/…@2x.png, @4x.png),
// fetched one by one when a screen drawn larger than designed first needs
// one; only those the site lists are asked for.
const renderings = missing ? null : fetch('hidpi/index.txt')
  .then((r) => (r.ok ? r.text() : ''))
  .catch(() => '')
  .then((list) => new Set(list.split('\n').filter(Boolean)));

const dataFiles = missing ? null : fetch('files.txt', { cache: 'no-cache' })
  .then((r) => (r.ok ? r.text() : ''))
  .catch(() => '')
  .then((list) => list.split('\n').map((l) => l.trim()).filter((l) => l && !l.startsWith('#')))
  .then((paths) => Promise.all(fetchListed(paths)));

const wasm = missing ? null : fetch('verminas.wasm').then((r) => {
  if (!r.ok) throw new Error(`verminas.wasm: ${r.status}`);
  return WebAssembly.compileStreaming
    ? WebAssembly.compileStreaming(r.clone()).catch(() => r.arrayBuffer().then((b) => WebAssembly.compile(b)))
    : r.arrayBuffer().then((b) => WebAssembly.compile(b));
});

function fail(...lines) {
  page.failed.textContent = '';
  for (const line of lines) page.failed.appendChild(document.createElement('p')).textContent = line;
  page.show(page.failed);
}
if (missing) fail(...missing);

function verminasStart() {
  if (missing) return;
  const module = {
    qtContainerElements: [page.canvas],
    preRun: [
      (m) => {
        m.addRunDependency('verminas-data');
        dataFiles.then((files) => {
          for (const [path, bytes] of files) {
            if (!bytes) continue;
            const dir = '/' + path.split('/').slice(0, -1).join('/');
            m.FS.mkdirTree(dir);
            m.FS.writeFile('/' + path, new Uint8Array(bytes));
          }
          m.removeRunDependency('verminas-data');
        });
      },
    ],
    instantiateWasm(imports, done) {
      wasm.then((compiled) => WebAssembly.instantiate(compiled, imports))
        .then((instance) => done(instance))
        .catch((e) => fail(`ヴェルミナスを読み込めませんでした（${e}）。`));
      return {};
    },
    onRuntimeInitialized() {
      page.show(page.canvas);
    },
    // The program has ended (終了, the close box, or after an error message).
    verminasEnded() {
      page.show(page.ended);
    },
    onAbort(what) {
      if (!page.ended.hidden) return;  // what the runtime does after the end is no news
      fail(`ヴェルミナスが止まりました（${what}）。ページを読み込み直してください。`);
    },
    verminasAudioContext: () => sound.get(),
    // A rendering the program asks for ("/hidpi/ui/medal@4x.png"); until it
    // has come the program draws the designed pixels enlarged.
    verminasFetchRendering(path) {
      renderings
        .then((listed) => (listed.has(path.slice(1)) ? fetch(url(path.slice(1))) : null))
        .then((r) => (r && r.ok ? r.arrayBuffer() : null))
        .then((bytes) => {
          if (!bytes) return;
          module.FS.mkdirTree(path.split('/').slice(0, -1).join('/'));
          module.FS.writeFile(path, new Uint8Array(bytes));
          module._verminas_rendering_arrived();
          // Not through the worker (it came after the page started): it keeps a copy.
          if (window.isSecureContext && 'serviceWorker' in navigator && !navigator.serviceWorker.controller)
            navigator.serviceWorker.ready.then((r) => r.active && r.active.postMessage({ keep: path.slice(1) })).catch(() => {});
        })
        .catch(() => {});
    },
    print: (t) => console.log(t),
    printErr: (t) => console.warn(t),
  };
  // The canvas must be laid out before Qt reads its size; the note stays over it.
  page.canvas.hidden = false;
  window.verminas = module;
  window.verminasSound = sound;  // the browser tests read the sound's state
  createQtAppInstance(module).catch((e) => fail(`ヴェルミナスを起動できませんでした（${e}）。`));
}

// Offline (web/sw.js): where the browser allows a service worker (https, or
// this machine itself). Over plain http the page works as before, online
// only. Registered once the page's own fetches are done, so that the worker
// copies the files from the browser's cache instead of downloading them again.
if (!missing && window.isSecureContext && 'serviceWorker' in navigator)
  Promise.all([dataFiles, wasm]).catch(() => {})
    .then(() => navigator.serviceWorker.register('sw.js'))
    .catch((e) => console.warn(`No offline use: ${e}`));

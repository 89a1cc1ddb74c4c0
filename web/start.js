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

const dataFiles = missing ? null : fetch('files.txt', { cache: 'no-cache' })
  .then((r) => (r.ok ? r.text() : ''))
  .catch(() => '')
  .then((list) => list.split('\n').map((l) => l.trim()).filter((l) => l && !l.startsWith('#')))
  .then((paths) => Promise.all(paths.map((p) => fetchBytes(p).then((bytes) => [p, bytes]))));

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

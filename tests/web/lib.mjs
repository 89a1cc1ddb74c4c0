// SPDX-License-Identifier: GPL-3.0-or-later
// What the browser tests share: a static server for the site, Debian's
// Chromium through playwright-core (the other engines: engines.mjs), and the
// program's windows read as pixels.
import { createServer } from 'node:http';
import { readFile, stat, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, extname, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { PNG } from 'pngjs';

export const site = resolve(process.env.VERMINAS_SITE || new URL('../../build-web/site', import.meta.url).pathname);

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.txt': 'text/plain', '.gif': 'image/gif', '.wav': 'audio/wav', '.ttf': 'font/ttf', '.ttc': 'font/collection',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

// Serves the site as any static web server would, gzip included (brotli:
// where asked, the build's .br copies too); paths in
// `missing` answer 404, as a file taken off the server does.
// `isolated`: the headers that let a page measure its own memory.
// `scripts`: page scripts run before anything of the page's own (index.html
// gets them at the top of its head), such as `consoleHook`.
// `replaced`: bytes served for paths in the place of the site's, as a
// teacher's changed file. `requests`: the paths asked for, in order (without
// the leading slash and the prefix).
// `prefix`: the folder the site lives in on the server ('/rika/verminas/');
// `types`: content types in place of the usual ones ({ '.wasm': ... }).
// The server returned can also be taken down (`down(true)`: every request's
// connection is cut, as a network gone away) and have a file replaced
// (`replace(path, bytes)`, newer than the site's).
export async function serve({ missing = [], replaced: given = {}, gzip = true, brotli = false, isolated = false, scripts = [],
  prefix = '/', types: contentTypes = {} } = {}) {
  const packed = new Map();
  const requests = [];
  const state = { down: false, replaced: new Map() };
  const server = createServer(async (req, res) => {
    if (state.down) return req.socket.destroy();
    let path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (!path.startsWith(prefix)) return res.writeHead(404).end();
    path = ('/' + path.slice(prefix.length)).replace(/^\/$/, '/index.html');
    requests.push(path.slice(1));
    if (missing.includes(path.slice(1))) return res.writeHead(404).end();
    let body, modified, own;
    try {
      const later = state.replaced.get(path.slice(1));
      own = later?.body ?? (given[path.slice(1)] === undefined ? undefined : Buffer.from(given[path.slice(1)]));
      modified = later ? later.modified : (await stat(join(site, path))).mtime.toUTCString();
      if (req.headers['if-modified-since'] === modified && !scripts.length && !(path.slice(1) in given)) return res.writeHead(304).end();
      body = own ?? await readFile(join(site, path));
      if (path === '/index.html' && scripts.length)
        body = Buffer.from(body.toString().replace('<head>', `<head>\n${scripts.map((t) => `<script>${t}</script>`).join('\n')}`));
    } catch {
      return res.writeHead(404).end();
    }
    // Revalidated at every visit: an unchanged file costs a 304, a replaced one arrives.
    const headers = { 'Content-Type': contentTypes[extname(path)] || types[extname(path)] || 'application/octet-stream', 'Cache-Control': 'no-cache',
      'Last-Modified': modified };
    if (isolated) Object.assign(headers, { 'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp' });
    // A copy compressed at build time is sent as it is (nginx's gzip_static,
    // brotli_static); other files are compressed as they go.
    const accepts = (coding) => new RegExp(`\\b${coding}\\b`).test(req.headers['accept-encoding'] || '');
    const ready = async (suffix) => (own || (path === '/index.html' && scripts.length) ? null : readFile(join(site, path + suffix)).catch(() => null));
    let copy;
    if (brotli && accepts('br') && (copy = await ready('.br'))) {
      body = copy;
      headers['Content-Encoding'] = 'br';
    } else if (gzip && accepts('gzip') && (copy = await ready('.gz'))) {
      body = copy;
      headers['Content-Encoding'] = 'gzip';
    } else if (gzip && accepts('gzip') && /\.(wasm|js|html|ttc|ttf|txt|wav)$/.test(path)) {
      if (!packed.has(path)) packed.set(path, gzipSync(body, { level: 6 }));
      body = packed.get(path);
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers).end(body);
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  return {
    url: `http://127.0.0.1:${server.address().port}${encodeURI(prefix)}`,
    requests,
    close: () => { server.closeAllConnections(); return new Promise((ok) => server.close(ok)); },
    down: (on) => { state.down = on; if (on) server.closeAllConnections(); },
    replace: (file, bytes) => {
      packed.delete('/' + file);
      state.replaced.set(file, { body: Buffer.from(bytes), modified: new Date(Date.now() + 2000).toUTCString() });
    },
  };
}

// Keeps what the page writes to its console, and its uncaught errors, in a
// global the tests read where the driver gives no console (WebKitWebDriver).
export const consoleHook = `(() => {
  const lines = (window.__verminasConsole = []);
  for (const k of ['log', 'info', 'warn', 'error', 'debug']) {
    const f = console[k];
    console[k] = function (...a) { lines.push(a.map(String).join(' ')); return f.apply(this, a); };
  }
  addEventListener('error', (e) => lines.push('pageerror: ' + e.message));
  // With the function that made it, where the message alone says little.
  addEventListener('unhandledrejection', (e) => {
    const top = String(e.reason?.stack || '').split('\\n')[0].split('@')[0];
    lines.push('pageerror: unhandled rejection: ' + e.reason + (top ? ' (in ' + top + ')' : ''));
  });
})();`;

// Debian's own Chromium, never a downloaded one; a fresh profile each time.
export async function launch(extraArgs = []) {
  const profile = await mkdtemp(join(tmpdir(), 'verminas-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.VERMINAS_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    viewport: { width: 1024, height: 768 },
    hasTouch: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--enable-unsafe-swiftshader', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic',
      '--autoplay-policy=user-gesture-required', ...extraArgs],
  });
  context.close0 = context.close;
  context.close = async () => { await context.close0(); await rm(profile, { recursive: true, force: true }); };
  return context;
}

export const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

// A screenshot read in page (CSS) coordinates, whatever the device pixel
// ratio: `ratio` device pixels to one CSS pixel.
export async function shot(page, file) {
  const png = PNG.sync.read(await page.screenshot(file ? { path: file } : {}));
  const ratio = png.width / page.viewportSize().width;
  const device = (v) => Math.floor(v * ratio);
  return {
    png,
    ratio,
    at(x, y) {
      if (typeof x === 'object') ({ x, y } = x);
      const i = (png.width * Math.min(png.height - 1, device(y)) + Math.min(png.width - 1, device(x))) * 4;
      return '#' + [0, 1, 2].map((k) => png.data[i + k].toString(16).padStart(2, '0')).join('').toUpperCase();
    },
    // How many CSS pixels of the rectangle are within `fuzz` (0..255 per channel) of a colour.
    count(left, top, width, height, colour, fuzz = 0) {
      const want = [1, 3, 5].map((k) => parseInt(colour.slice(k, k + 2), 16));
      let n = 0;
      for (let y = device(top); y < device(top + height); ++y)
        for (let x = device(left); x < device(left + width); ++x) {
          const i = (png.width * y + x) * 4;
          if (want.every((v, k) => Math.abs(png.data[i + k] - v) <= fuzz)) ++n;
        }
      return n / (ratio * ratio);
    },
    // How sharp the edges in a rectangle are, in device pixels: of the steps
    // in brightness between neighbours, the mean of the largest tenth, as a
    // share of the rectangle's whole range. Text drawn at the device's pixels
    // steps from ground to ink in one pixel or two; text drawn at 1x and
    // enlarged climbs over as many pixels as the enlargement.
    sharpness(left, top, width, height) {
      const lum = (x, y) => { const i = (png.width * y + x) * 4; return 0.3 * png.data[i] + 0.59 * png.data[i + 1] + 0.11 * png.data[i + 2]; };
      const steps = [];
      let lo = 255, hi = 0;
      for (let y = device(top); y < device(top + height); ++y)
        for (let x = device(left); x < device(left + width) - 1; ++x) {
          const a = lum(x, y), b = lum(x + 1, y);
          lo = Math.min(lo, a); hi = Math.max(hi, a);
          if (Math.abs(a - b) > 4) steps.push(Math.abs(a - b));
        }
      steps.sort((a, b) => b - a);
      const top10 = steps.slice(0, Math.max(1, Math.floor(steps.length / 10)));
      return hi > lo ? top10.reduce((a, b) => a + b, 0) / top10.length / (hi - lo) : 0;
    },
  };
}

// Waits until a page pixel has a colour (the program paints asynchronously).
export async function waitPixel(page, x, y, colour, { timeout = 20000, not = false } = {}) {
  const end = Date.now() + timeout;
  let last;
  while (Date.now() < end) {
    last = (await shot(page)).at(x, y);
    if ((last === colour) !== not) return;
    await sleep(100);
  }
  throw new Error(`pixel ${x},${y} is ${last}, ${not ? 'still' : 'not'} ${colour}`);
}

// Waits until a screenshot satisfies `ok` and gives it (the program paints
// asynchronously, a frame or more after the input).
export async function until(page, ok, what, { timeout = 10000 } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    const s = await shot(page);
    if (ok(s)) return s;
    if (Date.now() > end) throw new Error(`waited ${timeout} ms for ${what}`);
    await sleep(100);
  }
}

// Where a screen of the designed size is on the page: the page is the screen,
// drawn as large as the viewport holds at its proportions, centred (as the
// program's fill() does). p: the page point at the middle of a design pixel;
// count: a shot's count over a design rectangle, in design pixels.
export const Margin = '#C0C0C0';
export function windowAt(page, width = 768, height = 480) {
  const view = page.viewportSize();
  const zoom = Math.min(view.width / width, view.height / height);
  const drawn = { width: Math.min(view.width, Math.round(width * zoom)), height: Math.min(view.height, Math.round(height * zoom)) };
  const x = Math.floor((view.width - drawn.width) / 2), y = Math.floor((view.height - drawn.height) / 2);
  // Also spread as arguments: click(page, ...w.p(10, 20)).
  const p = (dx, dy) => {
    const pt = { x: x + (dx + 0.5) * zoom, y: y + (dy + 0.5) * zoom };
    return Object.defineProperty(pt, Symbol.iterator, { value: function* () { yield pt.x; yield pt.y; } });
  };
  return {
    x, y, ...drawn, zoom, p,
    count: (s, l, t, w, h, colour, fuzz) => s.count(x + l * zoom, y + t * zoom, w * zoom, h * zoom, colour, fuzz) / (zoom * zoom),
    sharpness: (s, l, t, w, h) => s.sharpness(x + l * zoom, y + t * zoom, w * zoom, h * zoom),
  };
}

// Opens the page in an engine (engines.mjs) and waits for the menu.
export async function openProgram(engine, url) {
  const page = await engine.open();
  const started = Date.now();
  await page.goto(url);
  const w = windowAt(page);
  const ground = w.p(20, 20);
  await waitPixel(page, ground.x, ground.y, '#00FFFF', { timeout: 40000 });  // the menu's cyan ground
  page.firstPaint = Date.now() - started;
  return page;
}

export async function visible(page, selector) {
  return page.evaluate((s) => { const e = document.querySelector(s); return !!e && !e.hidden && e.getClientRects().length > 0; }, selector);
}

export async function waitVisible(page, selector, { timeout = 5000 } = {}) {
  const end = Date.now() + timeout;
  while (!(await visible(page, selector))) {
    if (Date.now() > end) throw new Error(`waited ${timeout} ms for ${selector}`);
    await sleep(100);
  }
}

export const text = (page, selector) => page.evaluate((s) => document.querySelector(s)?.innerText ?? '', selector);

export async function click(page, x, y) {
  await page.mouse.move(x, y);
  await sleep(50);
  await page.mouse.down();
  await sleep(50);
  await page.mouse.up();
  await sleep(150);
}

export async function mouseDrag(page, from, to) {
  await page.mouse.move(from.x, from.y);
  await sleep(50);
  await page.mouse.down();
  await sleep(100);
  await page.mouse.move((from.x + to.x) / 2, (from.y + to.y) / 2, { steps: 3 });
  await sleep(100);
  await page.mouse.move(to.x, to.y, { steps: 3 });
  await sleep(100);
}

// A finger: touch start, moves and end, as a tablet sends them.
// `hold`: how long the finger rests before it moves (a long press).
export async function touchDrag(page, from, to, { release = true, hold = 100 } = {}) {
  await page.touch('start', from);
  await sleep(hold);
  for (let k = 1; k <= 4; ++k) {
    await page.touch('move', { x: from.x + ((to.x - from.x) * k) / 4, y: from.y + ((to.y - from.y) * k) / 4 });
    await sleep(60);
  }
  if (release) await page.touch('end');
  await sleep(100);
  return { end: () => page.touch('end') };
}

export async function tap(page, x, y) {
  await page.touch('start', { x, y });
  await sleep(60);
  await page.touch('end');
  await sleep(200);
}

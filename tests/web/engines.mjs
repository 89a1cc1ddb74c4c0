// SPDX-License-Identifier: GPL-3.0-or-later
// The three browser engines a pupil's page meets, all from Debian's packages
// (never a downloaded browser), behind one small page interface shaped like
// Playwright's: goto, screenshot, viewportSize/setViewportSize, mouse,
// keyboard, evaluate, close; and, for what differs between engines,
//   touch(type, point)   a finger: 'start', 'move' or 'end', as a tablet sends it
//   consoleLines()       what the page wrote to its console, and its errors
//   setView({ width, height, ratio })  the viewport and, where the engine can
//                        set it, the device pixel ratio (Chromium and Firefox;
//                        WebKitGTK's is its display's); gives the page's ratio
//
//   Chromium  playwright-core over CDP (/usr/bin/chromium)
//   WebKit    WebKitGTK's MiniBrowser through WebKitWebDriver (W3C WebDriver)
//   Firefox   puppeteer-core over WebDriver BiDi (/usr/bin/firefox-esr)
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { writeFile } from 'node:fs/promises';
import { launch } from './lib.mjs';

export const engineNames = ['chromium', 'webkit', 'firefox'];
export const View = { width: 1024, height: 768 };
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

// --- An X display for the engines that draw WebGL only on one ----------------
let xvfb, xvfbProcess;
async function display() {
  if (process.env.VERMINAS_DISPLAY) return process.env.VERMINAS_DISPLAY;
  if (!xvfb) {
    xvfb = new Promise((ok, fail) => {
      const p = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1600x1200x24', '-nolisten', 'tcp'],
        { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
      xvfbProcess = p;
      let number = '';
      p.stdio[3].on('data', (d) => {
        number += d;
        if (number.includes('\n')) ok(':' + number.trim());
      });
      p.on('exit', (code) => fail(new Error(`Xvfb ended (${code})`)));
      p.unref();
      p.stdio[3].unref?.();
    });
    process.once('exit', () => xvfbProcess?.kill());
  }
  return xvfb;
}
export async function closeDisplay() {
  xvfbProcess?.kill();
  xvfb = xvfbProcess = undefined;
}

const freePort = () => new Promise((ok) => {
  const s = createServer().listen(0, '127.0.0.1', () => { const { port } = s.address(); s.close(() => ok(port)); });
});

// --- The finger, written by the page itself --------------------------------------
// Sent in the order an iPad sends them: the pointer event (pointerType touch)
// before the touch event, each on the element the finger first came down on;
// a touch the page did not cancel is followed by the mouse events a tap makes.
// Used where the driver has no touch of its own (WebKitGTK turns WebDriver's
// touch actions into mouse events).
const fingerScript = `
  const [type, x, y] = arguments;
  const f = window.__verminasFinger || (window.__verminasFinger = {});
  if (type === 'start') f.target = document.elementFromPoint(x, y) || document.body;
  const target = f.target;
  if (!target) return 'no finger';
  if (type !== 'end') Object.assign(f, { x, y });
  const at = { clientX: f.x, clientY: f.y, pageX: f.x + scrollX, pageY: f.y + scrollY, screenX: f.x + screenX, screenY: f.y + screenY };
  const pointer = { start: 'pointerdown', move: 'pointermove', end: 'pointerup' }[type];
  target.dispatchEvent(new PointerEvent(pointer, { ...at, bubbles: true, cancelable: true, composed: true, pointerId: 2,
    pointerType: 'touch', isPrimary: true, width: 20, height: 20, pressure: type === 'end' ? 0 : 0.5,
    button: type === 'move' ? -1 : 0, buttons: type === 'end' ? 0 : 1 }));
  let touch;
  const init = { identifier: 1, target, ...at, radiusX: 10, radiusY: 10, force: 0.5 };
  try { touch = new Touch(init); } catch (e) { touch = init; }
  const touches = type === 'end' ? [] : [touch];
  let event;
  try {
    event = new TouchEvent('touch' + type, { bubbles: true, cancelable: true, composed: true, touches, targetTouches: touches,
      changedTouches: [touch] });
  } catch (e) {
    event = new Event('touch' + type, { bubbles: true, cancelable: true, composed: true });
    for (const [k, v] of Object.entries({ touches, targetTouches: touches, changedTouches: [touch] }))
      Object.defineProperty(event, k, { value: v });
  }
  target.dispatchEvent(event);
  if (type === 'start') f.cancelled = event.defaultPrevented;
  if (type === 'end') {
    if (!f.cancelled && !event.defaultPrevented)
      for (const m of ['mousedown', 'mouseup', 'click'])
        target.dispatchEvent(new MouseEvent(m, { ...at, bubbles: true, cancelable: true, composed: true, button: 0, buttons: m === 'mousedown' ? 1 : 0 }));
    window.__verminasFinger = null;
  }
  return event.defaultPrevented ? 'cancelled' : 'not cancelled';
`;

// The drivers' own console events do not all tell of unhandled rejections:
// those the test server's hook (lib.mjs) has kept.
const rejections = (page) =>
  page.evaluate(() => (window.__verminasConsole || []).filter((l) => l.startsWith('pageerror: unhandled rejection'))).catch(() => []);

// --- Chromium ------------------------------------------------------------------
async function launchChromium({ webgl = true } = {}) {
  const context = await launch(webgl ? [] : ['--disable-webgl']);
  return {
    name: 'chromium',
    async open() {
      const page = await context.newPage();
      const lines = [];
      page.on('console', (m) => lines.push(m.text()));
      page.on('pageerror', (e) => lines.push(`pageerror: ${e.message}`));
      const cdp = await context.newCDPSession(page);
      page.consoleLines = async () => [...lines, ...(await rejections(page))];
      // At the device's pixels, as the page is drawn (Playwright's own
      // screenshot keeps to the ratio the context was made with).
      page.screenshot = async ({ path } = {}) => {
        const png = Buffer.from((await cdp.send('Page.captureScreenshot', { format: 'png' })).data, 'base64');
        if (path) await writeFile(path, png);
        return png;
      };
      // The viewport through the DevTools protocol alone: Playwright's own
      // would set its ratio back to the context's.
      let view = { ...View, ratio: 1 };
      page.viewportSize = () => ({ width: view.width, height: view.height });
      page.setView = async ({ width, height, ratio = 1 }) => {
        view = { width, height, ratio };
        await cdp.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: ratio, mobile: false });
        return page.evaluate(() => devicePixelRatio);
      };
      page.setViewportSize = (size) => page.setView({ ...size, ratio: view.ratio });
      page.touch = (type, p) => cdp.send('Input.dispatchTouchEvent', {
        type: { start: 'touchStart', move: 'touchMove', end: 'touchEnd' }[type],
        touchPoints: type === 'end' ? [] : [{ x: p.x, y: p.y, id: 1 }],
      });
      return page;
    },
    close: () => context.close(),
  };
}

// --- WebKit ----------------------------------------------------------------------
// A WebDriver client of a dozen lines: WebKitWebDriver speaks plain HTTP JSON.
function webdriver(base) {
  const call = async (method, path, body, timeout = 60000) => {
    const r = await fetch(base + path, { method, headers: { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body), signal: AbortSignal.timeout(timeout) });
    const json = await r.json();
    if (json.value?.error) throw new Error(`WebDriver ${path}: ${json.value.error}: ${json.value.message}`);
    return json.value;
  };
  return { call };
}

const keys = { Enter: '\uE007', Escape: '\uE00C', Tab: '\uE004' };

async function launchWebKit({ webgl = true } = {}) {
  const env = { ...process.env, DISPLAY: await display() };
  const binary = process.env.VERMINAS_MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
  const args = ['--automation', '--autoplay-policy=deny', ...(webgl ? [] : ['--enable-webgl=false'])];
  let driver, wd, sessionId;
  const startDriver = async () => {
    const port = await freePort();
    driver = spawn(process.env.VERMINAS_WEBKITWEBDRIVER || 'WebKitWebDriver', [`--port=${port}`], {
      env, stdio: ['ignore', 'ignore', process.env.VERMINAS_WEB_DEBUG ? 'inherit' : 'ignore'] });
    wd = webdriver(`http://127.0.0.1:${port}`);
    for (let i = 0; ; ++i) {
      try { await wd.call('GET', '/status'); break; } catch (e) { if (i > 100) throw e; await sleep(50); }
    }
  };
  // One MiniBrowser for all the pages of this launch, as one Chromium holds
  // them: a new session now and then hangs the driver, so the rare one that
  // does is given up on with the driver, once.
  const session = async () => {
    for (let attempt = 0; !sessionId; ++attempt) {
      if (!driver) await startDriver();
      try {
        ({ sessionId } = await wd.call('POST', '/session', {
          capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary, args } } } }, 30000));
      } catch (e) {
        driver.kill();
        driver = undefined;
        if (attempt > 0) throw e;
      }
    }
    return sessionId;
  };

  async function open() {
    await session();
    const s = (method, path, body) => wd.call(method, `/session/${sessionId}${path}`, body);
    const run = (script, args = []) => s('POST', '/execute/sync', { script, args });
    await s('POST', '/url', { url: 'about:blank' });
    await s('DELETE', '/actions');
    let view = { ...View };
    // The window holds the page and nothing else in automation mode; its size is
    // corrected by what the page measures.
    const resize = async (want) => {
      let size = { ...want };
      for (let i = 0; i < 3; ++i) {
        await s('POST', '/window/rect', { width: size.width, height: size.height });
        // The page may still show the old size for a moment: read it once it
        // has settled, or the correction below overshoots.
        let got = await run('return [innerWidth, innerHeight]');
        for (let t = 0; t < 20; ++t) {
          if (got[0] === want.width && got[1] === want.height) break;
          await sleep(100);
          const again = await run('return [innerWidth, innerHeight]');
          if (t >= 2 && again[0] === got[0] && again[1] === got[1]) break;
          got = again;
        }
        if (got[0] === want.width && got[1] === want.height) break;
        size = { width: size.width + want.width - got[0], height: size.height + want.height - got[1] };
      }
      view = { ...want };
    };
    await resize(View);
    let pointer = { x: 0, y: 0 };
    const act = (actions) => s('POST', '/actions', { actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }] });
    return {
      goto: (url) => s('POST', '/url', { url }),
      async screenshot({ path } = {}) {
        const png = Buffer.from(await s('GET', '/screenshot'), 'base64');
        if (path) await writeFile(path, png);
        return png;
      },
      viewportSize: () => ({ ...view }),
      setViewportSize: resize,
      async setView({ width, height }) { await resize({ width, height }); return run('return devicePixelRatio'); },
      mouse: {
        async move(x, y, { steps = 1 } = {}) {
          const from = pointer;
          const moves = [];
          for (let k = 1; k <= steps; ++k)
            moves.push({ type: 'pointerMove', origin: 'viewport', duration: 0,
              x: Math.round(from.x + ((x - from.x) * k) / steps), y: Math.round(from.y + ((y - from.y) * k) / steps) });
          pointer = { x, y };
          await act(moves);
        },
        down: () => act([{ type: 'pointerDown', button: 0 }]),
        up: () => act([{ type: 'pointerUp', button: 0 }]),
      },
      keyboard: {
        press: (key) => s('POST', '/actions', { actions: [{ type: 'key', id: 'keys', actions: [
          { type: 'keyDown', value: keys[key] || key }, { type: 'keyUp', value: keys[key] || key }] }] }),
      },
      evaluate: (fn, arg) => run(`return (${fn})(arguments[0])`, [arg ?? null]),
      touch: (type, p) => run(fingerScript, [type, p?.x ?? 0, p?.y ?? 0]),
      // WebDriver has no log: the test server's hook keeps the console in the page.
      consoleLines: () => run('return (window.__verminasConsole || []).slice()'),
      close: () => s('POST', '/url', { url: 'about:blank' }),
    };
  }
  return {
    name: 'webkit',
    open,
    async close() {
      if (sessionId) await wd.call('DELETE', `/session/${sessionId}`, undefined, 10000).catch(() => {});
      driver?.kill();
    },
  };
}

// --- Firefox ------------------------------------------------------------------------
async function launchFirefox({ webgl = true } = {}) {
  const puppeteer = (await import('puppeteer-core')).default;
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.VERMINAS_FIREFOX || '/usr/bin/firefox-esr',
    headless: true,
    env: { ...process.env, DISPLAY: await display() },
    defaultViewport: View,
    extraPrefsFirefox: {
      'dom.w3c_touch_events.enabled': 1,  // a tablet's touch events
      'media.autoplay.default': 1,  // sound only after a press, as in a pupil's browser
      'media.autoplay.blocking_policy': 0,
      // No sound device here: Firefox's audio context would never leave
      // 'suspended'. Its mock output stands in for a pupil's speakers.
      'media.cubeb.force_mock_context': true,
      ...(webgl ? { 'webgl.force-enabled': true } : { 'webgl.disabled': true }),
    },
  });
  return {
    name: 'firefox',
    async open() {
      const page = await browser.newPage();
      const lines = [];
      page.on('console', (m) => lines.push(m.text()));
      page.on('pageerror', (e) => lines.push(`pageerror: ${e.message}`));
      const size = { ...View };
      const p = {
        goto: (url) => page.goto(url),
        screenshot: ({ path } = {}) => page.screenshot(path ? { path } : {}).then((b) => Buffer.from(b)),
        viewportSize: () => ({ ...size }),
        async setViewportSize(want) { Object.assign(size, want); await page.setViewport(want); },
        async setView({ width, height, ratio = 1 }) {
          Object.assign(size, { width, height });
          await page.setViewport({ width, height, deviceScaleFactor: ratio });
          return page.evaluate(() => devicePixelRatio);
        },
        mouse: {
          move: (x, y, { steps = 1 } = {}) => page.mouse.move(x, y, { steps }),
          down: () => page.mouse.down(),
          up: () => page.mouse.up(),
        },
        keyboard: { press: (key) => page.keyboard.press(key) },
        evaluate: (fn, arg) => page.evaluate(fn, arg),
        async touch(type, pt) {
          if (type === 'start') p.finger = await page.touchscreen.touchStart(pt.x, pt.y);
          else if (type === 'move') await p.finger.move(pt.x, pt.y);
          else await p.finger.end();
        },
        consoleLines: async () => [...lines, ...(await rejections(page))],
        close: () => page.close(),
      };
      return p;
    },
    close: () => browser.close(),
  };
}

export function launchEngine(name, options) {
  const start = { chromium: launchChromium, webkit: launchWebKit, firefox: launchFirefox }[name];
  if (!start) throw new Error(`no engine ${name} (${engineNames.join(', ')})`);
  return start(options);
}

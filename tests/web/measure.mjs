// SPDX-License-Identifier: GPL-3.0-or-later
// The browser build's weight and speed: what a visit transfers (first and
// second), the time to the menu's first paint from localhost and over a
// 10 Mbit/s link, and the tab's memory. Prints one table; not a test.
//   node tests/web/measure.mjs
import { execFileSync } from 'node:child_process';
import { serve, launch, windowAt, shot, sleep } from './lib.mjs';

async function visit(context, url, network) {
  const page = context.pages()[0] || (await context.newPage());
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  if (network) await cdp.send('Network.emulateNetworkConditions', network);
  let bytes = 0;
  cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
  const started = Date.now();
  await page.goto(url);
  const w = windowAt(page);
  for (;;) {
    if ((await shot(page)).at(w.x + 20, w.y + 20) === '#00FFFF') break;
    await sleep(50);
  }
  const firstPaint = Date.now() - started;
  await sleep(1000);
  const metrics = Object.fromEntries((await cdp.send('Performance.getMetrics').catch(() => ({ metrics: [] }))).metrics.map((m) => [m.name, m.value]));
  await cdp.send('Performance.enable');
  const perf = Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const wasmMemory = await page.evaluate(() => window.verminas?.HEAP8?.buffer?.byteLength ?? null);
  await cdp.detach();
  return { firstPaint, bytes, jsHeap: perf.JSHeapUsedSize, wasmMemory, metrics };
}

// The resident memory of the renderer processes of this browser (one tab).
function rendererRss(browserPid) {
  const out = execFileSync('ps', ['-e', '-o', 'pid=,ppid=,rss=,args=']).toString().trim().split('\n')
    .map((l) => l.trim().split(/\s+/)).map(([pid, ppid, rss, ...args]) => ({ pid: +pid, ppid: +ppid, rss: +rss, args: args.join(' ') }));
  const mine = new Set([browserPid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const p of out) if (mine.has(p.ppid) && !mine.has(p.pid)) { mine.add(p.pid); grew = true; }
  }
  return out.filter((p) => mine.has(p.pid) && p.args.includes('--type=renderer')).reduce((s, p) => s + p.rss, 0);
}

// What the page itself holds (JavaScript, the wasm memory, the DOM), as the
// browser measures it for a cross-origin isolated page, after the drill and
// an experiment screen have been opened.
async function pageMemory() {
  const isolated = await serve({ isolated: true });
  const context = await launch(['--enable-blink-features=ForceEagerMeasureMemory']);
  try {
    const page = context.pages()[0] || (await context.newPage());
    await page.goto(isolated.url);
    const w = windowAt(page);
    while ((await shot(page)).at(w.x + 20, w.y + 20) !== '#00FFFF') await sleep(50);
    const press = async (x, y) => { await page.mouse.click(w.x + x, w.y + y); await sleep(1500); };
    await press(675, 299);  // 器具ドリル
    await press(693, 34);   // メニュー
    await press(675, 357);  // 実 験 装 置
    const m = await page.evaluate(() => performance.measureUserAgentSpecificMemory?.().then((r) => r.bytes) ?? null);
    return { page: m, rss: rendererRss(process.pid) };
  } finally {
    await context.close();
    await isolated.close();
  }
}

const server = await serve();
const mb = (b) => (b / 1e6).toFixed(2) + ' MB';
try {
  const runs = [];
  for (let i = 0; i < 3; ++i) {
    const context = await launch();
    const first = await visit(context, server.url);
    const second = await visit(context, server.url);
    const rss = rendererRss(process.pid);
    await context.close();
    runs.push({ first, second, rss });
  }
  // The same first visit from a server that sends the build's brotli copies.
  const brotliServer = await serve({ brotli: true });
  const brotliContext = await launch();
  const brotliVisit = await visit(brotliContext, brotliServer.url);
  await brotliContext.close();
  await brotliServer.close();
  const slow = await launch();
  const throttled = await visit(slow, server.url, { offline: false, latency: 20, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 });
  await slow.close();
  const memory = await pageMemory();
  const median = (xs) => xs.sort((a, b) => a - b)[Math.floor(xs.length / 2)];
  console.log(`first visit transferred (gzip):   ${mb(runs[0].first.bytes)}`);
  console.log(`first visit transferred (brotli): ${mb(brotliVisit.bytes)}`);
  console.log(`second visit transferred:         ${mb(runs[0].second.bytes)}`);
  console.log(`first paint, localhost:           ${median(runs.map((r) => r.first.firstPaint))} ms (median of ${runs.length}; ${runs.map((r) => r.first.firstPaint).join(', ')})`);
  console.log(`first paint, second visit:        ${median(runs.map((r) => r.second.firstPaint))} ms`);
  console.log(`first paint, 10 Mbit/s, 20 ms:    ${throttled.firstPaint} ms (${mb(throttled.bytes)} transferred)`);
  console.log(`tab: renderer RSS ${median(runs.map((r) => r.rss)) / 1024 | 0} MB, wasm memory ${mb(runs[0].first.wasmMemory)}, JS heap ${mb(runs[0].first.jsHeap)}`);
  console.log(`tab after the drill and an experiment: the page's own memory ${memory.page === null ? 'not measured' : mb(memory.page)}, renderer RSS ${memory.rss / 1024 | 0} MB`);
} finally {
  await server.close();
}

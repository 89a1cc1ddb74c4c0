// SPDX-License-Identifier: GPL-3.0-or-later
// The program as a pupil uses it, with mouse, keys and a finger, in each of
// the engines of engines.mjs: one description of the flows, run against each.
//   VERMINAS_WEB_ENGINE=webkit (or a comma list; all three by default)
import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { readFile } from 'node:fs/promises';
import { site as siteFolder, serve, consoleHook, openProgram, shot, until, waitPixel, windowAt, Margin, click, mouseDrag, touchDrag, tap, sleep,
  visible, waitVisible, text } from './lib.mjs';
import { engineNames, launchEngine, closeDisplay } from './engines.mjs';

// VERMINAS_WEB_SHOTS=<folder> keeps the screens for a person to look at
// (docs/web/); those of engines other than Chromium are named after theirs.
const shots = process.env.VERMINAS_WEB_SHOTS;
const engines = (process.env.VERMINAS_WEB_ENGINE || engineNames.join(',')).split(',').map((e) => e.trim()).filter(Boolean);

// What the console may hold that is not the program's fault, each with why.
const harmless = [
  // WebKit: Qt's wasm clipboard asks navigator.permissions about
  // 'clipboard-read' and 'clipboard-write' when it starts, without a catch;
  // WebKit knows no such permission names and rejects both queries. Qt then
  // keeps its own clipboard, and the program copies and pastes nothing.
  /^pageerror: unhandled rejection: TypeError: Type error \(in query\)$/,
];
async function troubles(page) {
  return (await page.consoleLines()).filter((m) => /pageerror|abort|FT_New_Face/i.test(m) && !harmless.some((h) => h.test(m)));
}

// The drill's ○ or × shows as the red ring over its pictures.
const markShown = (w) => (t) => w.count(t, 294, 147, 187, 187, '#FF0000') > 1500;

// From the menu to 蒸留, the pointer on its condenser, whose zone lights up
// in red. Gives the experiment screen's frame.
async function pointAtCondenser(page, w, file) {
  await click(page, ...w.p(675, 357));  // 実 験 装 置
  await sleep(800);
  const e = windowAt(page, 766, 478);
  await page.mouse.move(...e.p(Math.floor(7965 / 15), Math.floor(3517 / 15)));
  await sleep(300);
  const s = await shot(page, file);
  const red = e.count(s, 493, 182, 139, 22, '#FF0000') / (139 * 22);
  assert.ok(red > 0.4 && red < 0.95, `リービッヒ冷却器 lit (red share ${red.toFixed(2)})`);
  return e;
}

// A message box the program shows before it ends: it waits for the pupil, the
// runtime has not aborted, and OK ends the page plainly.
async function answerMessage(page) {
  assert.equal(await visible(page, '#ended'), false, 'the message waits for the pupil');
  assert.deepEqual(await troubles(page), [], 'the runtime did not abort');
  await page.keyboard.press('Enter');  // OK
  await waitVisible(page, '#ended');
  await page.close();
}

for (const engine of engines) describe(engine, () => {
  const keep = (name) => (shots ? join(shots, engine === 'chromium' ? name : `${engine}-${name}`) : undefined);
  let server, browser;
  before(async () => {
    server = await serve({ scripts: [consoleHook] });
    browser = await launchEngine(engine);
  });
  after(async () => {
    await browser?.close();
    await server?.close();
    await closeDisplay();
  });

  const ended = (page) => visible(page, '#ended');

  test('the menu paints as designed and 終　　　了 ends the program into a plain page', async () => {
    const page = await openProgram(browser, server.url);
    const w = windowAt(page);
    const s = await shot(page, keep('menu.png'));
    assert.equal(s.at(...w.p(20, 20)), '#00FFFF', 'cyan ground');
    assert.equal(s.at(...w.p(145, 35)), '#0000FF', 'title band');
    assert.equal(s.at(...w.p(625, 238)), '#FF8080', 'button face');
    assert.ok(w.count(s, 139, 29, 489, 83, '#FFFFFF', 40) > 200, 'white title text');

    // A bigger browser window (or a tablet turned): the screen fills it again.
    await page.setViewportSize({ width: 1280, height: 900 });
    const moved = windowAt(page);
    await until(page, (t) => t.at(...moved.p(625, 238)) === '#FF8080' && t.at(...moved.p(20, 20)) === '#00FFFF',
      'the menu filling the larger page');
    await click(page, ...moved.p(675, 417));  // 終　　　了
    await waitVisible(page, '#ended');
    assert.match(await text(page, '#ended'), /終了しました/);
    assert.equal(await visible(page, '#screen'), false, 'no frozen screen left');
    assert.deepEqual(await troubles(page), []);
    await page.close();
  });

  // 1024 x 768 at ratio 1 draws the menu at 4/3: its picture comes from the
  // 2x rendering, fetched after the first paint, and nothing else is fetched.
  // Without it on the server the designed pixels stay, enlarged and soft.
  test('a screen drawn larger fetches the larger rendering of its own picture alone, and draws it', async () => {
    const sharpness = {};
    for (const there of [true, false]) {
      const origin = await serve({ scripts: [consoleHook], missing: there ? [] : ['hidpi/ui/menu-desiccator@2x.png'] });
      try {
        const page = await openProgram(browser, origin.url);
        await page.setView({ width: 1024, height: 768, ratio: 1 });
        const w = windowAt(page);
        await until(page, () => origin.requests.includes('hidpi/ui/menu-desiccator@2x.png'), 'the rendering asked for');
        await sleep(1500);
        const s = await shot(page, keep(`menu-picture-${there ? '2x' : '1x'}.png`));
        sharpness[there] = w.sharpness(s, 163, 129, 434, 335);
        if (there) assert.deepEqual([...new Set(origin.requests.filter((p) => p.startsWith('hidpi/')))].sort(),
          ['hidpi/index.txt', 'hidpi/ui/menu-desiccator@2x.png'], 'only the menu picture, at 2x');
        assert.deepEqual(await troubles(page), []);
        await page.close();
      } finally {
        await origin.close();
      }
    }
    assert.ok(sharpness[true] > sharpness[false] + 0.05,
      `the 2x rendering is drawn (sharpness ${sharpness[true].toFixed(2)} against ${sharpness[false].toFixed(2)} enlarged)`);
  });

  test('Enter opens 器具説明; an apparatus shows its picture and its code page 932 text', async () => {
    const page = await openProgram(browser, server.url);
    const w = windowAt(page);
    await page.keyboard.press('Enter');
    await waitPixel(page, ...w.p(162, 109), '#0000C0');  // a name label
    await page.mouse.move(...w.p(60, 129));
    await sleep(200);
    let s = await shot(page);
    assert.equal(s.at(...w.p(162, 129)), '#FF0000', 'the name under the pointer is lit');
    assert.equal(s.at(...w.p(300, 250)), '#00FFFF', 'nothing shown yet');
    await click(page, ...w.p(60, 129));  // ガスバーナー
    s = await shot(page, keep('explanation.png'));
    const drawn = 176 * 283 - w.count(s, 186, 117, 176, 283, '#00FFFF');
    assert.ok(drawn > 5000, `a picture in the box (${drawn} pixels drawn)`);
    const bright = w.count(s, 381, 141, 210, 13, '#FFFFFF', 100);
    assert.ok(bright > 30, `text on the list's first line (${bright} bright pixels)`);
    assert.equal(s.at(...w.p(568, 350)), '#000000', "the list's ground, left of its scroll bar");
    await page.close();
  });

  test('drill: drops by mouse and by finger give ○ and ×, with the drag icon under the pointer and a sound', async () => {
    const page = await openProgram(browser, server.url);
    const w = windowAt(page);
    const at = (x, y) => w.p(x, y);
    const name = (i) => (i < 20 ? at(89, 69 + 20 * i) : at(677, 69 + 20 * (i - 20)));
    const ring = markShown(w);
    await click(page, ...w.p(675, 299));  // 器具ドリル: the page's first press
    await waitPixel(page, ...w.p(507, 371), '#00FFFF', { not: true });  // picture 7 drawn
    const state = () => page.evaluate(() => window.verminasSound?.context?.state ?? 'none');
    assert.equal(await state(), 'running', 'the audio context runs from the first press on');

    // 共せんびん onto its picture with the mouse; the icon follows the pointer.
    const bare = await shot(page);
    await mouseDrag(page, name(7), at(420, 420));
    const carried = await shot(page);
    let changed = 0;
    const under = at(420, 420);
    for (let y = -8; y < 24; ++y) for (let x = -8; x < 24; ++x)
      if (carried.at(under.x + x * w.zoom, under.y + y * w.zoom) !== bare.at(under.x + x * w.zoom, under.y + y * w.zoom)) ++changed;
    assert.ok(changed > 40, `the drag icon is drawn under the pointer (${changed} pixels)`);
    await page.mouse.move(...w.p(507, 371), { steps: 3 });
    await page.mouse.up();
    let s = await until(page, ring, 'a red mark after the right drop');
    await shot(page, keep('drill-right.png'));
    assert.equal(s.at(...w.p(387, 240)), '#FFFFFF', "the ○'s hollow middle");
    const slot = w.count(s, 12, 60 + 140, 155, 19, '#0000C0') / (155 * 19);
    assert.ok(slot > 0.9, `the name slot emptied (${slot.toFixed(2)} of it its ground)`);
    assert.equal(s.at(...w.p(507, 371)), '#00FFFF', 'the picture taken away');
    const audio = await page.evaluate(() => {
      const a = window.verminas?.verminasAudio;
      return a && { played: a.played || 0, state: a.context?.state };
    });
    assert.ok(audio && audio.played >= 1, `the ○ sound was started (${JSON.stringify(audio)})`);
    assert.equal(audio.state, 'running', 'the ○ sounds with the mark');
    await until(page, (t) => !ring(t), 'the mark to go');

    // シャーレ onto its picture with a finger that first rests on it (a long
    // press must not become the browser's menu or a text selection).
    // What the page hears of it is a finger's, in every engine: touch events,
    // and no mouse (the program cancels the touch, so none is made up).
    await page.evaluate(() => {
      const heard = (window.__heard = {});
      for (const type of ['touchstart', 'touchmove', 'touchend', 'mousedown', 'mouseup', 'pointerdown'])
        document.addEventListener(type, (e) => { const k = type + (e.pointerType ? ':' + e.pointerType : ''); heard[k] = (heard[k] || 0) + 1; }, true);
    });
    await touchDrag(page, name(11), at(386, 130), { hold: 900 });
    const heard = await page.evaluate(() => window.__heard);
    assert.ok(heard.touchstart === 1 && heard.touchmove >= 1 && heard.touchend === 1, JSON.stringify(heard));
    assert.ok(!heard.mousedown && !heard.mouseup && !heard['pointerdown:mouse'], JSON.stringify(heard));
    s = await until(page, ring, 'a red mark after the finger drop');
    assert.equal(s.at(...w.p(387, 240)), '#FFFFFF', "a ○ after the finger drop");
    assert.equal(s.at(...w.p(386, 130)), '#00FFFF', 'picture 11 taken away');
    await until(page, (t) => !ring(t), 'the mark to go');

    // 水浴なべ onto the gas-washing bottle: a ×, the name kept.
    await mouseDrag(page, name(14), at(513, 232));
    await page.mouse.up();
    s = await until(page, ring, 'a red mark after the wrong drop');
    assert.notEqual(s.at(...w.p(387, 240)), '#FFFFFF', 'the mark is a ×');
    assert.ok(w.count(s, 12, 60 + 280, 155, 19, '#FFFFFF', 50) > 40, 'the name keeps its caption');

    // A tap on メニュー goes back.
    await until(page, (t) => !ring(t), 'the mark to go');
    await tap(page, ...w.p(693, 34));
    await waitPixel(page, ...w.p(625, 238), '#FF8080');
    await page.close();
  });

  test('the four experiment screens: zones, precautions and the stopcock', async () => {
    const page = await openProgram(browser, server.url);
    const m = windowAt(page);
    const e = windowAt(page, 766, 478);
    const tw = (x, y) => e.p(Math.floor(x / 15), Math.floor(y / 15));
    const share = (s, l, t, wd, h, colour) =>
      e.count(s, Math.floor(l / 15), Math.floor(t / 15), Math.floor(wd / 15), Math.floor(h / 15), colour) /
      (Math.floor(wd / 15) * Math.floor(h / 15));
    const point = async (x, y) => { const p = tw(x, y); await page.mouse.move(p.x, p.y); await sleep(250); };
    const press = async (x, y) => { const p = tw(x, y); await click(page, p.x, p.y); await sleep(300); };
    const lit = async (what, l, t, wd, h) => {
      const red = share(await shot(page), l, t, wd, h, '#FF0000');
      assert.ok(red > 0.4 && red < 0.95, `name label ${what} (red share ${red})`);
    };
    const digest = async (l, t, wd, h) => {
      const s = await shot(page);
      const p = tw(l, t);
      let sum = '';
      for (let y = 0; y < Math.floor(h / 15); y += 3) for (let x = 0; x < Math.floor(wd / 15); x += 3) sum += s.at(p.x + x * e.zoom, p.y + y * e.zoom);
      return sum;
    };

    await click(page, ...m.p(675, 357));  // 実 験 装 置
    await sleep(800);
    await point(7965, 3517);
    await lit('リービッヒ冷却器', 7395, 2730, 2085, 330);
    await press(7552, 6645);  // 実験上の注意点
    let s = await shot(page);
    assert.ok(share(s, 525, 5175, 4950, 1965, '#0000FF') > 0.5, 'precaution list shown');
    assert.ok(share(s, 3900, 3645, 915, 585, '#FF0000') > 0.25, 'arrow to the liquid shown');
    await point(11000, 6900);
    s = await shot(page);
    assert.ok(share(s, 525, 5175, 4950, 1965, '#0000FF') < 0.1, 'precaution list gone on the background');

    await press(1510, 555);  // 中和滴定
    await sleep(500);
    await point(6337, 3000);
    await lit('ビュレット', 6690, 1785, 1365, 330);

    await press(7075, 555);  // キップの装置
    await sleep(500);
    await point(9200, 4600);
    await lit('集気びん', 8610, 3240, 1230, 330);
    await point(11000, 6900);
    const closed = await digest(6045, 1920, 3735, 3525);
    await press(7972, 6255);  // コックを開く
    await point(11000, 6900);
    await shot(page, keep('kipp-open.png'));
    assert.notEqual(await digest(6045, 1920, 3735, 3525), closed, 'the stopcock opened changes the picture');
    await press(7972, 6255);  // コックを閉じる
    await point(11000, 6900);
    assert.equal(await digest(6045, 1920, 3735, 3525), closed, 'closing it brings back the closed picture');

    await press(7075, 555);  // 気体の乾燥
    await sleep(500);
    await point(8655, 4000);
    await lit('洗気びん', 7920, 2655, 1410, 330);
    await press(9865, 555);  // メニュー
    await waitPixel(page, ...m.p(625, 238), '#FF8080');
    await page.close();
  });

  // The screen is the page, at the sizes of a pupil's tablet (both ways up),
  // a Chromebook and a classroom display, and crisp at the device's pixels.
  // WebKitGTK takes its ratio from its display (1 here): there the sizes only.
  const sizes = [
    { width: 768, height: 1024, ratio: 2, from: { width: 1024, height: 768 } },  // turned to portrait
    { width: 1024, height: 768, ratio: 2, from: { width: 768, height: 1024 } },  // and back
    { width: 1180, height: 820, ratio: 2 },
    { width: 1366, height: 650, ratio: 1 },
    { width: 1920, height: 1080, ratio: 1 },
    { width: 1280, height: 800, ratio: 1.5 },  // a laptop at 150 %
    // Not in Firefox: there a finger drop at ratio 3 went unseen once in three
    // runs while another build loaded the machine; Chromium keeps the case.
    ...(engine === 'firefox' ? [] : [{ width: 1024, height: 768, ratio: 3 }]),
  ];
  const title = (page) => page.evaluate(() => document.title);
  // The screen fills the viewport at its proportions, centred, with no
  // frame drawn: its edges are the design's, the margins the page's colour.
  function fits(page, s, w, ground, what) {
    const view = page.viewportSize();
    assert.ok(w.x >= 0 && w.y >= 0 && (w.x === 0 || w.y === 0), `${what}: touches two sides of the viewport`);
    assert.ok(Math.abs(w.x * 2 + w.width - view.width) <= 1 && Math.abs(w.y * 2 + w.height - view.height) <= 1, `${what}: centred`);
    for (const [x, y] of [[1, 1], [w.width / w.zoom - 2, 1], [1, w.height / w.zoom - 2], [w.width / w.zoom - 2, w.height / w.zoom - 2]])
      assert.equal(s.at(...w.p(x, y)), ground, `${what}: the design's ground at its corner ${x},${y}`);
    if (w.x >= 2) {
      assert.equal(s.at(w.x - 1.5, view.height / 2), Margin, `${what}: margin left`);
      assert.equal(s.at(w.x + w.width + 1, view.height / 2), Margin, `${what}: margin right`);
    }
    if (w.y >= 2) {
      assert.equal(s.at(view.width / 2, w.y - 1.5), Margin, `${what}: margin above`);
      assert.equal(s.at(view.width / 2, w.y + w.height + 1), Margin, `${what}: margin below`);
    }
  }
  for (const size of sizes) {
    const name = `${size.width}x${size.height}`;
    const ratio = engine === 'webkit' ? 1 : size.ratio;
    test(`${name} at ratio ${ratio}${size.from ? ', turned from ' + size.from.width + 'x' + size.from.height : ''}: the screen fills the page, crisp, and every press lands`, async () => {
      const page = await browser.open();
      const start = size.from || size;
      assert.equal(await page.setView({ ...start, ratio: size.ratio }), ratio, 'the device pixel ratio');
      await page.goto(server.url);
      let w = windowAt(page);
      await waitPixel(page, ...w.p(20, 20), '#00FFFF', { timeout: 40000 });
      if (size.from) {
        await page.setView(size);  // the tablet turns under the open menu
        w = windowAt(page);
        // Until the program draws again, the browser stretches the old picture.
        await sleep(1500);
      }
      // A browser window still settling its size shows the screen once at the old one.
      await until(page, (t) => { try { fits(page, t, w, '#00FFFF', name); return true; } catch { return false; } },
        'the menu fitted to the viewport').catch(() => {});
      await sleep(300);
      let s = await shot(page, keep(`fill-${name}@${size.ratio}x-menu.png`));
      fits(page, s, w, '#00FFFF', `${name} menu`);
      assert.equal(await title(page), 'メニュー', 'the tab shows the caption');
      // The title's white strokes on its blue band: a step or two from ink to
      // ground at the device's pixels, where an enlarged 1x picture would
      // climb over as many pixels as the enlargement.
      const crisp = w.sharpness(s, 139, 29, 489, 83);
      console.log(`${engine} ${name} ratio ${s.ratio} zoom ${w.zoom.toFixed(3)}: title sharpness ${crisp.toFixed(2)}`);
      assert.ok(crisp > 0.6, `the title's edges are sharp (${crisp.toFixed(2)}, zoom ${w.zoom.toFixed(2)}, ratio ${s.ratio})`);

      // The drill: a drop by mouse and one by finger, each where the pointer is.
      await click(page, ...w.p(675, 299));
      await waitPixel(page, ...w.p(507, 371), '#00FFFF', { not: true });
      assert.equal(await title(page), '器具ドリル');
      const label = (i) => w.p(89, 69 + 20 * i);
      const ring = markShown(w);
      await mouseDrag(page, label(7), w.p(507, 371));
      await page.mouse.up();
      s = await until(page, ring, 'a mark after the mouse drop');
      assert.equal(s.at(...w.p(387, 240)), '#FFFFFF', 'a ○ for the mouse drop');
      await until(page, (t) => !ring(t), 'the mark to go');
      await touchDrag(page, label(11), w.p(386, 130), { hold: 900 });
      s = await until(page, ring, 'a mark after the finger drop');
      assert.equal(s.at(...w.p(387, 240)), '#FFFFFF', 'a ○ for the finger drop');
      assert.equal(s.at(...w.p(386, 130)), '#00FFFF', 'picture 11 taken away');
      await shot(page, keep(`fill-${name}@${size.ratio}x-drill.png`));
      await until(page, (t) => !ring(t), 'the mark to go');
      await tap(page, ...w.p(693, 34));  // メニュー
      await waitPixel(page, ...w.p(625, 238), '#FF8080');

      // An experiment's zone names the part under the pointer.
      await pointAtCondenser(page, w, keep(`fill-${name}@${size.ratio}x-distillation.png`));
      assert.equal(await title(page), '蒸留');
      assert.deepEqual(await troubles(page), []);
      await page.close();
    });
  }

  test('a data file missing on the server gives the message naming it, then the plain end', async () => {
    const broken = await serve({ missing: ['器具/k4.gif'], scripts: [consoleHook] });
    try {
      const page = await openProgram(browser, broken.url);
      const w = windowAt(page);
      await click(page, ...w.p(675, 238));  // 器具説明
      await waitPixel(page, ...w.p(162, 109), '#0000C0');
      await click(page, ...w.p(60, 129));  // ガスバーナー
      await sleep(500);
      await shot(page, keep('missing-file.png'));
      await answerMessage(page);
    } finally {
      await broken.close();
    }
  });

  // The school faces hold every character of code page 932 but the kanji
  // that neither the program nor its texts use; the full ones (ten times
  // larger) are fetched only when a text on the server has such a kanji.
  test('the page fetches the school faces, and the full ones only for a teacher\'s kanji or without the school ones', async () => {
    const school = 'fonts/verminas-mincho-school.ttc', full = 'fonts/verminas-mincho.ttc';
    // ガスバーナー's text under a first line of 坩堝の蓋 (坩堝: JIS level 2), in code page 932.
    const teachers = { '説明/s4.txt': Buffer.concat([Buffer.from([0x9a, 0xae, 0x9a, 0xc4, 0x82, 0xcc, 0x8a, 0x57, 0x0d, 0x0a]),
      await readFile(join(siteFolder, '説明/s4.txt'))]) };
    const kanji = await readFile(join(siteFolder, 'fonts/verminas-mincho-school.txt'), 'utf-8');
    assert.ok(!/[坩堝蓋]/.test(kanji) && /[器具]/.test(kanji), 'the school faces lack the teacher\'s kanji');
    const cases = [
      { name: 'usual', options: {}, faces: [school] },
      { name: 'no-school', options: { missing: [school] }, faces: [school, full] },
      { name: 'teacher', options: { replaced: teachers }, faces: [school, full], text: true },
      { name: 'teacher-no-full', options: { replaced: teachers, missing: [full] }, faces: [school, full], text: true },
    ];
    const rows = {};
    for (const c of cases) {
      const server = await serve({ ...c.options, scripts: [consoleHook] });
      try {
        const page = await openProgram(browser, server.url);
        const w = windowAt(page);
        // Each once (the offline worker revalidates what the page fetched).
        assert.deepEqual([...new Set(server.requests.filter((p) => p.endsWith('.ttc')))].sort(), c.faces, c.name);
        if (c.text) {
          await page.keyboard.press('Enter');
          await waitPixel(page, ...w.p(162, 109), '#0000C0');
          await click(page, ...w.p(60, 129));  // ガスバーナー
          await sleep(300);
          const s = await shot(page, keep(`faces-${c.name}.png`));
          // The list's first line, as the row of its pixels.
          rows[c.name] = [];
          for (let y = 139; y < 156; ++y) for (let x = 381; x < 591; ++x) rows[c.name].push(s.at(...w.p(x, y)));
          const bright = w.count(s, 381, 141, 210, 13, '#FFFFFF', 100);
          assert.ok(bright > 30, `${c.name}: the first line is drawn (${bright} bright pixels)`);
        }
        assert.deepEqual(await troubles(page), [], c.name);
        await page.close();
      } finally {
        await server.close();
      }
    }
    // Without the full faces the school ones draw the line but not its kanji.
    const differ = rows.teacher.filter((p, i) => p !== rows['teacher-no-full'][i]).length;
    assert.ok(differ > 40, `the full faces draw 坩堝の蓋 as the school ones cannot (${differ} pixels differ)`);
  });

  test('without its faces on the server the page says so in Japanese and English, then ends plainly', async () => {
    const broken = await serve({ missing: ['fonts/verminas-mincho.ttc', 'fonts/verminas-mincho-school.ttc'], scripts: [consoleHook] });
    try {
      const page = await browser.open();
      await page.goto(broken.url);
      const end = Date.now() + 30000;
      let messages = [];
      while (!messages.some((m) => m.includes('No font that can show Japanese')) && Date.now() < end) {
        await sleep(100);
        messages = await page.consoleLines();
      }
      assert.ok(messages.some((m) => m.includes('fonts/verminas-mincho.ttc')), messages.join('\n'));
      await sleep(500);
      const view = page.viewportSize();
      const s = await shot(page, keep('missing-fonts.png'));
      assert.ok(s.count(view.width / 2 - 100, view.height / 2 - 20, 200, 40, '#000000', 60) > 20, 'the message box shows its text');
      await answerMessage(page);
    } finally {
      await broken.close();
    }
  });

  // Offline, as a school serves the page: in a folder of its server, with the
  // program under a content type that stops the browser's streaming compile.
  // The first visit leaves the service worker and its copies behind.
  describe('offline', () => {
    let site, before1;
    before(async () => {
      site = await serve({ scripts: [consoleHook], prefix: '/rika/verminas/', types: { '.wasm': 'application/octet-stream' } });
    });
    after(() => site?.close());

    // The worker serving the page, or what there is instead.
    const worker = (page) => page.evaluate(() => Promise.race([
      navigator.serviceWorker
        ? navigator.serviceWorker.ready
          // Activated: its copies are all kept (a page closed sooner may find it still activating).
          .then((r) => (r.active.state === 'activated' ? r : new Promise((ok) =>
            r.active.addEventListener('statechange', () => r.active.state === 'activated' && ok(r)))))
          .then((r) => ({ scope: r.scope, state: r.active.state, serving: !!navigator.serviceWorker.controller }))
        : 'no navigator.serviceWorker',
      new Promise((ok) => setTimeout(() => ok('no worker after 30 s'), 30000)),
    ]));
    // The first line of ガスバーナー's text: how many of its pixels are bright.
    const firstLine = async (page) => {
      const w = windowAt(page);
      await page.keyboard.press('Enter');  // 器具説明
      await waitPixel(page, ...w.p(162, 109), '#0000C0');
      await click(page, ...w.p(60, 129));  // ガスバーナー
      await sleep(300);
      const s = await shot(page);
      const drawn = 176 * 283 - w.count(s, 186, 117, 176, 283, '#00FFFF');
      assert.ok(drawn > 5000, `a picture in the box (${drawn} pixels drawn)`);
      return w.count(s, 381, 141, 210, 13, '#FFFFFF', 100);
    };

    test('after one visit the page opens and runs with the server gone, from the folder it was served in', async () => {
      let page = await openProgram(browser, site.url);
      const first = await worker(page);
      assert.equal(typeof first, 'object', `the worker: ${first}`);
      assert.equal(first.scope, site.url, "the worker's scope is the site's folder");
      await page.close();

      site.down(true);
      try {
        page = await openProgram(browser, site.url);
        assert.equal((await worker(page)).serving, true, 'the worker serves the page');
        const w = windowAt(page);
        // The drill: a drop with its ○.
        await click(page, ...w.p(675, 299));
        await waitPixel(page, ...w.p(507, 371), '#00FFFF', { not: true });
        const ring = markShown(w);
        await mouseDrag(page, w.p(89, 69 + 20 * 7), w.p(507, 371));
        await page.mouse.up();
        let s = await until(page, ring, 'a mark after the drop');
        assert.equal(s.at(...w.p(387, 240)), '#FFFFFF', 'a ○');
        await until(page, (t) => !ring(t), 'the mark to go');
        await click(page, ...w.p(693, 34));  // メニュー
        await waitPixel(page, ...w.p(625, 238), '#FF8080');
        // An experiment: the zone under the pointer names its part.
        const e = await pointAtCondenser(page, w);
        await click(page, ...e.p(Math.floor(9865 / 15), Math.floor(555 / 15)));  // メニュー
        await waitPixel(page, ...w.p(625, 238), '#FF8080');
        // An apparatus with its picture and its text.
        before1 = await firstLine(page);
        await shot(page, keep('offline-explanation.png'));
        assert.ok(before1 > 30, `text on the first line (${before1} bright pixels)`);
        // What the home screen takes: the manifest and its icons.
        const manifest = await page.evaluate(async () => {
          const m = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
          const icons = await Promise.all(m.icons.map((i) => fetch(i.src).then((r) => `${r.status} ${r.headers.get('content-type')}`)));
          return { ...m, icons };
        });
        assert.equal(manifest.start_url, './');
        assert.equal(manifest.display, 'fullscreen');
        assert.deepEqual(manifest.icons, ['200 image/png', '200 image/png', '200 image/png']);
        assert.deepEqual(await troubles(page), []);
        await page.close();
      } finally {
        site.down(false);
      }
    });

    test("a text replaced on the server is the one shown at the next start", async () => {
      // Its first line all full blocks (■ in code page 932): a bright band.
      site.replace('説明/s4.txt', Buffer.concat([Buffer.from('81a1'.repeat(14), 'hex'), Buffer.from('\r\n')]));
      const page = await openProgram(browser, site.url);
      assert.equal((await worker(page)).serving, true, 'the worker is in between');
      const now = await firstLine(page);
      await shot(page, keep('offline-replaced.png'));
      const bytes = await page.evaluate(() => window.verminas.FS.readFile('/説明/s4.txt').length);
      assert.ok(now > 1200 && (before1 === undefined || now > 3 * before1), `the new text (${now} bright pixels, ${before1} before; ${bytes} bytes read)`);
      assert.deepEqual(await troubles(page), []);
      await page.close();
    });

    test('a new build on the server runs from the start after the next, and the old copies go', async () => {
      const next = (await readFile(join(siteFolder, 'sw.js'), 'utf8')).replace(/const version = '[^']*'/, "const version = 'next'");
      site.replace('sw.js', next);
      site.replace('start.js', (await readFile(join(siteFolder, 'start.js'), 'utf8')) + "\nwindow.verminasBuild = 'next';\n");
      let page = await openProgram(browser, site.url);
      const programs = () => page.evaluate(() => caches.keys().then((k) => k.filter((n) => n.includes(' program '))));
      let kept;
      for (const end = Date.now() + 30000; Date.now() < end; await sleep(300)) {
        kept = await programs();
        if (kept.length === 1 && kept[0].endsWith(' program next')) break;
      }
      assert.deepEqual(kept, [`verminas ${site.url} program next`], "only the new build's copies");
      await page.close();
      page = await openProgram(browser, site.url);
      assert.equal(await page.evaluate(() => window.verminasBuild), 'next', "the new build's start.js");
      assert.deepEqual(await troubles(page), []);
      await page.close();
    });
  });

  // What the browser lacks, said on the page before anything is fetched: a
  // browser (or a school's policy) without WebGL, and one without WebAssembly.
  test('without WebGL or WebAssembly the page says what is missing and what to do', async () => {
    const cases = [
      { what: 'WebGL', advice: /ハードウェア アクセラレーション/, open: async () => {
        const bare = await launchEngine(engine, { webgl: false });
        return { page: await bare.open(), close: () => bare.close(), url: server.url };
      } },
      { what: 'WebAssembly', advice: /新しい版/, open: async () => {
        const old = await serve({ scripts: [consoleHook, 'delete window.WebAssembly;'] });
        return { page: await browser.open(), close: () => old.close(), url: old.url };
      } },
    ];
    for (const c of cases) {
      const { page, close, url } = await c.open();
      try {
        await page.goto(url);
        await waitVisible(page, '#failed', { timeout: 10000 });
        const said = await text(page, '#failed');
        assert.ok(said.includes(c.what) && c.advice.test(said), `${c.what}: ${said}`);
        await sleep(1500);  // nothing else comes over it
        assert.equal(await visible(page, '#failed'), true, `${c.what}: the message stays`);
        assert.equal(await visible(page, '#loading'), false, `${c.what}: the loading note is gone`);
        const s = await shot(page, keep(`no-${c.what.toLowerCase()}.png`));
        assert.ok(s.count(0, 300, 1024, 168, '#202020', 60) > 200, `${c.what}: the text is drawn`);
        assert.deepEqual(await troubles(page), [], c.what);
        await page.close();
      } finally {
        await close();
      }
    }
  });
});

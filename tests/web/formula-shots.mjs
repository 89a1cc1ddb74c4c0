// SPDX-License-Identifier: GPL-3.0-or-later
// The screens whose list texts hold chemical formulas, as the page draws them,
// kept for a person to look at (docs/formulas/):
//   node formula-shots.mjs OUTDIR [chromium|webkit|firefox]
import { join } from 'node:path';
import { serve, openProgram, shot, windowAt, click, sleep } from './lib.mjs';
import { launchEngine, closeDisplay } from './engines.mjs';

const out = process.argv[2];
const server = await serve();
const browser = await launchEngine(process.argv[3] || 'chromium');
try {
  const page = await openProgram(browser, server.url);
  const m = windowAt(page);
  const e = windowAt(page, 766, 478);
  const press = async (x, y) => { await click(page, e.x + x, e.y + y); await sleep(400); };
  await click(page, m.x + 675, m.y + 357);  // 実 験 装 置
  await sleep(800);
  await press(471, 37);  // キップの装置
  await press(531, 417);  // コックを開く
  await page.mouse.move(e.x + 740, e.y + 460);
  await sleep(300);
  await shot(page, join(out, 'kipp-open.png'));
  await press(471, 37);  // 気体の乾燥
  await press(505, 425);  // 実験上の注意点
  await page.mouse.move(e.x + 740, e.y + 460);
  await sleep(300);
  await shot(page, join(out, 'gasdrying-precautions.png'));
  await press(657, 37);  // メニュー
  await click(page, m.x + 675, m.y + 238);  // 器具説明
  await sleep(800);
  for (const i of [2, 4]) {
    await click(page, m.x + 60, m.y + 60 + 20 * i + 9);
    await sleep(600);
    await shot(page, join(out, `explanation-s${i + 1}.png`));
  }
  console.log(`page at ${e.x},${e.y} (experiments), ${m.x},${m.y} (menu, explanation)`);
} finally {
  await browser.close();
  await server.close();
  await closeDisplay();
}

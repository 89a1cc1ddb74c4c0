import { serve, consoleHook, sleep, openProgram, windowAt, click } from './lib.mjs';
import { launchEngine } from './engines.mjs';
const name = process.argv[2];
const server = await serve({ scripts: [consoleHook] });
const e = await launchEngine(name);
const p = await openProgram(e, server.url);
const w = windowAt(p);
const info = () => p.evaluate(() => ({ state: window.verminasSound?.context?.state, active: navigator.userActivation?.hasBeenActive,
  policy: navigator.getAutoplayPolicy?.('audiocontext'), rate: window.verminasSound?.context?.sampleRate, t: window.verminasSound?.context?.currentTime }));
console.log('before', await info());
await click(p, w.x + 675, w.y + 299);
for (let i = 0; i < 6; ++i) { console.log(i, await info()); await sleep(1000); }
console.log((await p.consoleLines()).join('\n'));
await e.close(); await server.close(); process.exit(0);

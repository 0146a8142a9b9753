// Measures the browser build's goals on localhost in headless chromium (a
// measurement, not a test; ./test.sh does not run it):
// - from the start of the navigation to the first frame drawn, and to the
//   first frame drawn whole (every image and font of it arrived), over
//   several cold opens (fresh profile, no offline copy);
// - the size of the module (WebAssembly and JavaScript) before compression;
// - the CPU a resting screen costs: chromium's processes' CPU time over a
//   rest on the first topic screen, as a share of one core, beside the
//   same for a blank page that only runs an animation-frame loop.
//
//   node tests/web/measure.mjs [OPENS] [REST_SECONDS]
import {readFileSync, readdirSync, statSync} from 'node:fs';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';

import * as app from './support.mjs';

const OPENS = Number(process.argv[2] || 10);
const REST_SECONDS = Number(process.argv[3] || 20);
const TICKS_PER_SECOND = 100;  // the kernel's clock ticks in /proc/<pid>/stat

// The CPU time (seconds) of this program's descendants: the browser's
// processes (this program only waits meanwhile).
function browserCpuSeconds() {
  const children = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const parent = Number(fields[1]), ticks = Number(fields[11]) + Number(fields[12]);
      children.set(parent, [...(children.get(parent) || []), {pid: Number(entry), ticks}]);
    } catch {
      // the process ended meanwhile
    }
  }
  let ticks = 0;
  const walk = (pid) => (children.get(pid) || []).forEach((c) => {
    ticks += c.ticks;
    walk(c.pid);
  });
  walk(process.pid);
  return ticks / TICKS_PER_SECOND;
}

async function firstFrames(server) {
  const drawn = [], whole = [];
  for (let i = 0; i < OPENS; i++) {
    const browser = await app.launch();
    const page = await app.newPage(browser);
    await page.addInitScript(() => localStorage.setItem('prayer-app/app.ini', '[app]\n3=1\n'));
    await page.goto(server.url);
    await app.waitForFiles(page);
    await page.waitForFunction(() => window.prayerApp.times()?.firstCompleteMs > 0);
    const t = await page.evaluate(() => window.prayerApp.times());
    drawn.push(t.firstDrawnMs);
    whole.push(t.firstCompleteMs);
    await browser.close();
  }
  const stats = (a) => {
    const s = [...a].sort((x, y) => x - y);
    return `median ${s[Math.floor(s.length / 2)].toFixed(0)} ms, worst ${s.at(-1).toFixed(0)} ms`;
  };
  console.log(`navigation to the first frame drawn (${OPENS} cold opens): ${stats(drawn)}`);
  console.log(`navigation to the first frame drawn whole:             ${stats(whole)}`);
}

function moduleSize() {
  let total = 0;
  for (const f of ['prayer-app.wasm', 'prayer-app.js']) {
    const bytes = readFileSync(join(app.SITE, f));
    total += bytes.length;
    console.log(`${f}: ${bytes.length} bytes (${gzipSync(bytes, {level: 9}).length} gzipped)`);
  }
  console.log(`module: ${total} bytes (${(total / 1048576).toFixed(2)} MiB) before compression; ` +
              `prayer-app.data (packed manifest, layouts, configuration): ${statSync(join(app.SITE, 'prayer-app.data')).size} bytes`);
}

async function restingCpu(server, what, open) {
  const browser = await app.launch();
  const page = await app.newPage(browser);
  await open(page);
  await page.waitForTimeout(2000);  // settled
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const task = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const cpu0 = browserCpuSeconds(), task0 = await task(), view0 = await page.evaluate(() => window.prayerApp?.view());
  const t0 = Date.now();
  await page.waitForTimeout(REST_SECONDS * 1000);
  const seconds = (Date.now() - t0) / 1000;
  const cpu = browserCpuSeconds() - cpu0, busy = (await task()) - task0;
  const view = await page.evaluate(() => window.prayerApp?.view());
  const frames = view ? `, ${view.frames - view0.frames} logic frames run, ${view.drawn - view0.drawn} drawn` : '';
  console.log(`${what}: all of chromium ${(100 * cpu / seconds).toFixed(2)} % of a core, ` +
              `the page's main thread busy ${(100 * busy / seconds).toFixed(2)} %${frames} (${seconds.toFixed(0)} s)`);
  await browser.close();
}

const server = await app.serve();
moduleSize();
await firstFrames(server);
await restingCpu(server, 'resting on the first topic screen', (page) => app.openApp(page, server));
await restingCpu(server, 'a blank page running an animation-frame loop', async (page) => {
  await page.goto('about:blank');
  await page.evaluate(() => {
    const loop = () => requestAnimationFrame(loop);
    loop();
  });
});
await server.close();

// Measures the browser build's goals on localhost in headless chromium (a
// measurement, not a test; ./test.sh does not run it):
// - from the start of the navigation to the first frame drawn, and to the
//   first frame drawn whole (every image and font of it arrived), over
//   several cold opens (fresh profile, no offline copy);
// - the size of the module (WebAssembly and JavaScript) before compression;
// - the CPU a resting screen costs: the CPU time of the page's renderer
//   process and of all of chromium over a rest on the first topic screen,
//   as a share of one core, beside the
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

// The CPU time (clock ticks) so far of each of this program's descendants,
// the browser's processes, by process id, with whether it is a renderer of
// web pages (chromium runs one of its own for its built-in pages too).
function browserProcesses() {
  const all = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const command = readFileSync(`/proc/${entry}/cmdline`, 'utf8');
      all.set(Number(entry), {
        parent: Number(fields[1]),
        ticks: Number(fields[11]) + Number(fields[12]),
        page: command.includes('--type=renderer') && !command.includes('--top-chrome-webui'),
      });
    } catch {
      // the process ended meanwhile
    }
  }
  const ours = new Map();
  const walk = (pid) => all.forEach((p, child) => {
    if (p.parent !== pid) return;
    ours.set(child, p);
    walk(child);
  });
  walk(process.pid);
  return ours;
}

// The share of a core the browser's processes took between two looks:
// all of them, and the renderer of the page alone.
function cpuShares(before, after, seconds) {
  let all = 0, page = 0;
  after.forEach((p, pid) => {
    const ticks = p.ticks - (before.get(pid)?.ticks || 0);
    all += ticks;
    if (p.page) page += ticks;
  });
  const share = (ticks) => (100 * ticks) / TICKS_PER_SECOND / seconds;
  return {all: share(all), page: share(page)};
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

// Over a rest: chromium's processes' CPU, then (in a second rest, since
// watching it costs the page some) the page's main thread's busy time.
async function restingCpu(server, what, open) {
  const browser = await app.launch();
  const page = await app.newPage(browser);
  await open(page);
  await page.waitForTimeout(2000);  // settled
  const view = () => page.evaluate(() => window.prayerApp?.view());
  const before = browserProcesses(), view0 = await view(), t0 = Date.now();
  await page.waitForTimeout(REST_SECONDS * 1000);
  const seconds = (Date.now() - t0) / 1000, view1 = await view();
  const cpu = cpuShares(before, browserProcesses(), seconds);

  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const task = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const task0 = await task(), t1 = Date.now();
  await page.waitForTimeout(REST_SECONDS * 1000);
  const busy = ((await task()) - task0) / ((Date.now() - t1) / 1000);

  const frames = view1 ? `, ${view1.frames - view0.frames} logic frames run and ${view1.drawn - view0.drawn} drawn` : '';
  console.log(`${what}, over ${seconds.toFixed(0)} s${frames}:\n` +
              `  the page's renderer ${cpu.page.toFixed(2)} % of a core (its main thread busy ${(100 * busy).toFixed(2)} %), ` +
              `all of chromium ${cpu.all.toFixed(2)} %`);
  await browser.close();
}

const server = await app.serve();
moduleSize();
await firstFrames(server);
await restingCpu(server, 'resting on the first topic screen', (page) => app.openApp(page, server));
await restingCpu(server, 'the same after a tap (the page may now make sound)', async (page) => {
  await app.openApp(page, server);
  await app.tap(page, 240, 700);
});
await restingCpu(server, 'a blank page, idle', (page) => page.goto('about:blank'));
await restingCpu(server, 'a blank page running an animation-frame loop', async (page) => {
  await page.goto('about:blank');
  await page.evaluate(() => {
    const loop = () => requestAnimationFrame(loop);
    loop();
  });
});
await server.close();

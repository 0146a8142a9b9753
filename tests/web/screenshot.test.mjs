// The browser draws what the window draws: the first topic screen at the
// same frame, as the native app's own screenshot shows it (under Xvfb) and
// as chromium shows it, at 480 x 800 pixels.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import * as app from './support.mjs';

const NATIVE = join(process.env.PRAYER_APP_BUILD_DIR || join(app.ROOT, 'build'), 'src/prayer-app');
const FRAMES = 70;  // the splash is past and the screen has settled
const SETTINGS = '[Theme]\nType=0\n[app]\n3=1\n';
// A pixel differs when one of its channels is off by more than this; the
// two font engines draw the few run-time glyphs' edges a little apart.
const CHANNEL_TOLERANCE = 32;
const MAX_DIFFERING_SHARE = 0.01;

let server, browser, work;
before(async () => {
  server = await app.serve();
  browser = await app.launch();
  work = mkdtempSync(join(tmpdir(), 'prayer-web-'));
});
after(async () => {
  await browser?.close();
  await server?.close();
  if (work) rmSync(work, {recursive: true, force: true});
});

// The window's screenshot of the frame, under Xvfb at the screen's size.
function nativeScreenshot() {
  writeFileSync(join(work, 'app.ini'), SETTINGS);
  const shot = join(work, 'native.png');
  execFileSync('xvfb-run', ['-a', '-s', '-screen 0 480x800x24', NATIVE, '--data-dir', work, '--frames',
                            String(FRAMES), '--screenshot', shot],
               {env: {...process.env, SDL_AUDIODRIVER: 'dummy', XDG_CONFIG_HOME: work}, stdio: 'pipe'});
  return readFileSync(shot);
}

// The pixels of two PNGs compared in the browser: the share of pixels that
// differ, and the mean difference of the largest channel.
function compare(page, a, b) {
  return page.evaluate(async ([a, b, tolerance]) => {
    async function pixels(png) {
      const image = new Image();
      image.src = 'data:image/png;base64,' + png;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return context.getImageData(0, 0, image.width, image.height);
    }
    const p = await pixels(a), q = await pixels(b);
    if (p.width !== q.width || p.height !== q.height) return {sizes: [p.width, p.height, q.width, q.height]};
    let differing = 0, total = 0;
    for (let i = 0; i < p.data.length; i += 4) {
      const d = Math.max(Math.abs(p.data[i] - q.data[i]), Math.abs(p.data[i + 1] - q.data[i + 1]),
                         Math.abs(p.data[i + 2] - q.data[i + 2]));
      total += d;
      if (d > tolerance) differing++;
    }
    const count = p.width * p.height;
    return {sizes: [p.width, p.height], share: differing / count, mean: total / count};
  }, [a.toString('base64'), b.toString('base64'), CHANNEL_TOLERANCE]);
}

function missing() {
  if (!existsSync(NATIVE)) return `no native app at ${NATIVE} (./test.sh builds it)`;
  if (!app.onPath('xvfb-run')) return 'no xvfb-run (Debian package xvfb)';
  return false;
}

test('a screenshot of the first topic screen matches the native app\'s of the same frame', {skip: missing()}, async () => {
  const native = nativeScreenshot();
  const page = await app.newPage(browser, {width: 480, height: 800, scale: 1, touch: false});
  await app.openApp(page, server, {settings: SETTINGS, query: `?frames=${FRAMES}`});
  const view = await app.waitForView(page, (v) => v.frames === FRAMES, `frame ${FRAMES}`);
  assert.equal(view.screen, 'rm_menu_1_Difinition');
  await app.waitForFiles(page);
  const web = await page.locator('#screen').screenshot();
  const result = await compare(page, native, web);
  assert.deepEqual(result.sizes, [480, 800], 'the same size');
  assert.ok(result.share <= MAX_DIFFERING_SHARE,
            `${(result.share * 100).toFixed(2)} % of the pixels differ (mean ${result.mean.toFixed(2)})`);
  await page.context().close();
});

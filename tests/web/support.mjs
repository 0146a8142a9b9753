// What the browser tests share: the built site served on localhost, Debian's
// chromium driven headless through playwright-core, and ways to reach the
// app by its read-only view (window.prayerApp) and by the screen's
// coordinates, as a finger would.
import {execFileSync} from 'node:child_process';
import {createReadStream, existsSync, statSync} from 'node:fs';
import {createServer} from 'node:http';
import {dirname, extname, join, normalize, resolve, sep} from 'node:path';
import {after, before} from 'node:test';
import {fileURLToPath} from 'node:url';
import {createGzip} from 'node:zlib';

import {chromium} from 'playwright-core';

export const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const SITE = process.env.PRAYER_APP_WEB_SITE || join(ROOT, 'build-web/site');
// The logical screen.
export const WIDTH = 480, HEIGHT = 800;
// Waits are bounded so that a broken app fails the test instead of hanging.
const WAIT_MS = 30000;

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.svg': 'image/svg+xml', '.ttf': 'font/ttf',
  '.wav': 'audio/wav', '.ogg': 'audio/ogg', '.mp3': 'audio/mpeg', '.txt': 'text/plain; charset=utf-8',
};

// Sent compressed to a browser that takes it, as a web server does.
const COMPRESSED = new Set(['.html', '.js', '.json', '.webmanifest', '.wasm', '.data', '.svg', '.ttf', '.txt']);

// A static server for the site on a free port of 127.0.0.1.
export async function serve(folder = SITE) {
  if (!existsSync(join(folder, 'index.html'))) throw new Error(`no site in ${folder}: run web/build.sh first`);
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    let file = normalize(join(folder, path));
    if (file !== folder && !file.startsWith(folder + sep)) return response.writeHead(403).end();
    if (existsSync(file) && statSync(file).isDirectory()) file = join(file, 'index.html');
    if (!existsSync(file)) return response.writeHead(404).end();
    const headers = {'Content-Type': TYPES[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache'};
    if (COMPRESSED.has(extname(file)) && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      response.writeHead(200, {...headers, 'Content-Encoding': 'gzip', 'Vary': 'Accept-Encoding'});
      createReadStream(file).pipe(createGzip()).pipe(response);
    } else {
      response.writeHead(200, headers);
      createReadStream(file).pipe(response);
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((done) => {
      server.closeAllConnections();
      server.close(done);
    }),
  };
}

// Where a program is on PATH; empty when it is not there.
export function onPath(program) {
  try {
    return execFileSync('sh', ['-c', `command -v ${program}`], {encoding: 'utf8'}).trim();
  } catch {
    return '';
  }
}

// The chromium on PATH (or $PRAYER_APP_CHROMIUM).
export function chromiumPath() {
  return process.env.PRAYER_APP_CHROMIUM || onPath('chromium');
}

// Headless chromium with a fresh profile. The machine's network is closed,
// so chromium's own background connections are switched off. Its sandbox
// stays on, except for root, under whom chromium will not start with it.
export function launch() {
  const root = process.getuid?.() === 0;
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    chromiumSandbox: !root,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required'],
  });
}

// The site served and chromium started before a file's tests, both gone
// after them: `site.server` and `site.browser` once the tests run.
export function useSite() {
  const site = {server: null, browser: null};
  before(async () => {
    site.server = await serve();
    site.browser = await launch();
  });
  after(async () => {
    await site.browser?.close();
    await site.server?.close();
  });
  return site;
}

// A phone-sized page (or another size), with touch.
export async function newPage(browser, {width = 360, height = 640, scale = 3, touch = true} = {}) {
  const context = await browser.newContext(
      {viewport: {width, height}, deviceScaleFactor: scale, hasTouch: touch, isMobile: touch});
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(String(e)));
  page.on('console', (m) => {
    if (m.type() === 'error') page.errors.push(m.text());
  });
  return page;
}

// Waits until `test(view)` holds for the app's view; returns the view.
export async function waitForView(page, test, what) {
  const start = Date.now();
  for (;;) {
    const view = await page.evaluate(() => window.prayerApp && window.prayerApp.view());
    if (view && test(view)) return view;
    if (Date.now() - start > WAIT_MS) throw new Error(`waited in vain for ${what}; the app shows ${JSON.stringify(view)}`);
    await page.waitForTimeout(50);
  }
}

export const waitForScreen = (page, screen) => waitForView(page, (v) => v.screen === screen, screen);

// Waits until `frames` more logic frames have run.
export async function runFrames(page, frames) {
  const now = await waitForView(page, () => true, 'the app');
  return waitForView(page, (v) => v.frames >= now.frames + frames, `${frames} frames`);
}

// Waits until the canvas shows the frame whole: no image or font on its
// way, none arrived and not drawn yet.
export const waitForFiles = (page) => waitForView(page, (v) => v.loading === 0, 'every file');

export const instances = (page, type) => page.evaluate((t) => window.prayerApp.instances(t), type);

// Waits until an instance of the type is active; returns the first.
export async function waitForInstance(page, type) {
  const start = Date.now();
  for (;;) {
    const found = await instances(page, type);
    if (found.length) return found[0];
    if (Date.now() - start > WAIT_MS) throw new Error(`no ${type} appeared`);
    await page.waitForTimeout(50);
  }
}

// A point of the logical screen on the page, in CSS pixels.
export async function onPage(page, x, y) {
  const r = await page.locator('#screen').boundingBox();
  return {x: r.x + (x * r.width) / WIDTH, y: r.y + (y * r.height) / HEIGHT};
}

// The centre of the hit box of the first active instance of a type.
export async function centreOf(page, type) {
  const box = (await waitForInstance(page, type)).box;
  return {x: (box[0] + box[2]) / 2, y: (box[1] + box[3]) / 2};
}

// A finger's tap on the screen point, held for a few frames.
export async function tap(page, x, y) {
  const p = await onPage(page, x, y);
  await touch(page, 'touchStart', p);
  await runFrames(page, 2);
  await touch(page, 'touchEnd', p);
  await runFrames(page, 2);
}

export async function tapOn(page, type) {
  const c = await centreOf(page, type);
  await tap(page, c.x, c.y);
}

// A finger moving from one screen point to another in steps, a frame or so
// each, as a swipe does.
export async function swipe(page, from, to, steps = 8) {
  const at = (i) => ({x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps});
  await touch(page, 'touchStart', await onPage(page, from.x, from.y));
  await runFrames(page, 1);
  for (let i = 1; i <= steps; i++) {
    const p = at(i);
    await touch(page, 'touchMove', await onPage(page, p.x, p.y));
    await runFrames(page, 1);
  }
  await touch(page, 'touchEnd', await onPage(page, to.x, to.y));
  await runFrames(page, 2);
}

// One touch event through the browser's input pipeline (DevTools), as a
// real finger's arrives.
async function touch(page, type, point) {
  page.cdp ||= await page.context().newCDPSession(page);
  const touchPoints = type === 'touchEnd' ? [] : [{x: point.x, y: point.y, id: 1}];
  await page.cdp.send('Input.dispatchTouchEvent', {type, touchPoints});
}

// The app's settings as the browser keeps them.
export const storedSettings = (page) => page.evaluate(() => localStorage.getItem('prayer-app/app.ini'));

// The settings of a later open: the splash was seen once, so the app starts
// on the first topic screen.
export const LATER_OPEN = '[app]\n3=1\n';

// Opens the app with these settings kept in the browser beforehand (none:
// a first open), and waits until it shows its first topic screen whole.
export async function openApp(page, server, {settings = LATER_OPEN, query = ''} = {}) {
  if (settings !== null)
    await page.addInitScript((text) => {
      if (!sessionStorage.getItem('prayer-test-set')) {
        localStorage.setItem('prayer-app/app.ini', text);
        sessionStorage.setItem('prayer-test-set', '1');
      }
    }, settings);
  await page.goto(server.url + query);
  await waitForScreen(page, 'rm_menu_1_Difinition');
  // The screen is named from its first frame on, before its instances'
  // first update (a page is placed by its slider then): a slow machine
  // could be read in between.
  await runFrames(page, 2);
  await waitForFiles(page);
}

// Opens the drawer with its list button and waits until its handle rests
// on the right half of the screen: the drawer stands open.
export async function openDrawer(page) {
  await tapOn(page, 'Button_List');
  return drawerOpened(page);
}

// Waits until the drawer's handle rests on the right half of the screen.
export async function drawerOpened(page) {
  const start = Date.now();
  for (let last = null;;) {
    const [handle] = await instances(page, 'sound_slider');
    if (handle && last && handle.x === last.x && handle.x > WIDTH / 2) return handle;
    if (Date.now() - start > WAIT_MS) throw new Error(`the drawer did not open: ${JSON.stringify(handle)}`);
    last = handle;
    await runFrames(page, 5);
  }
}

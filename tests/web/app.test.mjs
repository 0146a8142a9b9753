// The app in headless chromium: the page, the splash, the drawer, scrolling,
// a resting screen that is not drawn again, and other pages in a new tab.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import * as app from './support.mjs';

const site = app.useSite();

test('the page is Arabic, right to left, titled تعليم الصلاة, and installable', async () => {
  const page = await app.newPage(site.browser);
  await page.goto(site.server.url);
  assert.equal(await page.title(), 'تعليم الصلاة');
  assert.equal(await page.evaluate(() => document.documentElement.dir), 'rtl');
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'ar');
  const manifest = await (await page.request.get(site.server.url + 'manifest.webmanifest')).json();
  assert.equal(manifest.name, 'تعليم الصلاة');
  assert.equal(manifest.dir, 'rtl');
  assert.equal(manifest.lang, 'ar');
  assert.equal(manifest.id, './');
  assert.match(manifest.description, /الصلاة/);
  assert.ok(manifest.icons.some((i) => i.sizes === '512x512' && i.purpose === 'any'));
  assert.ok(manifest.icons.some((i) => i.sizes === '512x512' && i.purpose === 'maskable'));
  // Every icon and screenshot it names is served, at the size it says.
  for (const image of [...manifest.icons, ...manifest.screenshots]) {
    const response = await page.request.get(site.server.url + image.src);
    assert.equal(response.status(), 200, image.src);
    if (image.type === 'image/png') {
      const png = await response.body();
      assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, image.sizes, image.src);
    }
  }
  assert.ok(manifest.screenshots.some((s) => s.form_factor === 'narrow'));
  // The loading indicator shows until the first whole frame, then goes.
  assert.equal(await page.locator('#loading[role=status]').count(), 1);
  await app.waitForView(page, () => true, 'the app');
  await page.locator('#loading').waitFor({state: 'hidden'});
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('the splash reaches the first topic screen', async () => {
  const page = await app.newPage(site.browser);
  await page.goto(site.server.url);  // a first open: nothing kept yet
  const first = await app.waitForView(page, () => true, 'the app');
  assert.equal(first.screen, 'rm_Boot', 'the splash first');
  await app.waitForScreen(page, 'rm_menu_1_Difinition');
  await app.waitForFiles(page);
  assert.match(await app.storedSettings(page), /\[app\][^[]*3=1/, 'the first open is kept');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('a tap on the list button opens the drawer', async () => {
  const page = await app.newPage(site.browser);
  await app.openApp(page, site.server);
  const [closed] = await app.instances(page, 'sound_slider');
  assert.ok(closed.x < app.WIDTH / 2, 'closed at first');
  const open = await app.openDrawer(page);
  assert.ok(open.x > app.WIDTH / 2);
  assert.ok((await app.instances(page, 'Button_Settinges')).length, 'its items are there');
  await page.context().close();
});

// A press and a release that reach the page between two frames are seen
// in two frames, so a quick click or tap acts as a press held for one.
test('a quick click and a quick tap on the list button open the drawer', async () => {
  for (const touch of [false, true]) {
    const page = await app.newPage(site.browser, {touch});
    await app.openApp(page, site.server);
    const c = await app.centreOf(page, 'Button_List');
    const p = await app.onPage(page, c.x, c.y);
    if (touch) await page.touchscreen.tap(p.x, p.y);
    else await page.mouse.click(p.x, p.y);
    const open = await app.drawerOpened(page);
    assert.ok(open.x > app.WIDTH / 2, touch ? 'a tap' : 'a click');
    await page.context().close();
  }
});

test('a drag scrolls the page, with the mouse as with a finger', async () => {
  const page = await app.newPage(site.browser, {touch: false});
  await app.openApp(page, site.server);
  const [before] = await app.instances(page, 'Difinition_Texture');
  const from = await app.onPage(page, 240, 600), to = await app.onPage(page, 240, 300);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  for (let i = 1; i <= 10; i++) {
    await page.mouse.move(from.x, from.y + ((to.y - from.y) * i) / 10);
    await app.runFrames(page, 2);
  }
  await page.mouse.up();
  await app.runFrames(page, 30);
  const [after] = await app.instances(page, 'Difinition_Texture');
  assert.ok(after.y < before.y - 100, `the page moved up with the pointer: ${before.y} to ${after.y}`);
  const [slider] = await app.instances(page, 'page_slider');
  assert.ok(slider.y > slider.fields.DownLimit, 'and its slider down its bar');
  await page.context().close();
});

test('a resting screen is drawn once while its logic goes on', async () => {
  const page = await app.newPage(site.browser);
  await page.addInitScript(() => {
    window.animationFramesAsked = 0;
    const ask = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (f) => ++window.animationFramesAsked && ask(f);
  });
  await app.openApp(page, site.server);
  await app.runFrames(page, 60);  // past the screen's own settling
  const resting = await app.waitForView(page, () => true, 'the app');
  const asked = await page.evaluate(() => window.animationFramesAsked);
  assert.ok(asked > 0, 'its frames came on animation frames while it changed');
  const later = await app.runFrames(page, 60);
  assert.equal(later.drawn, resting.drawn, 'no frame drawn again');
  assert.ok(later.frames >= resting.frames + 60);
  assert.equal(await page.evaluate(() => window.animationFramesAsked), asked,
               'resting, it asks the browser for no animation frames');
  // A change of the page's size draws it again, at the new size.
  await page.setViewportSize({width: 400, height: 700});
  const resized = await app.waitForView(page, (v) => v.drawn > later.drawn, 'a new drawing');
  assert.equal(resized.drawn, later.drawn + 1);
  await page.context().close();
});

// A new page on the About screen, reached through the drawer.
async function openAbout() {
  const page = await app.newPage(site.browser);
  await app.openApp(page, site.server);
  await app.openDrawer(page);
  await app.tapOn(page, 'Button_About');
  await app.waitForScreen(page, 'rm_About');
  return page;
}

test('the web page of About opens in a new tab', async () => {
  const page = await openAbout();
  // The configuration's example page, answered here: the machine has no network.
  await page.context().route('https://example.com/**',
                             (route) => route.fulfill({contentType: 'text/html', body: '<title>maker</title>'}));
  const opened = page.context().waitForEvent('page');
  await app.tapOn(page, 'Button_Check_Update');
  const tab = await opened;
  await tab.waitForLoadState();
  assert.equal(tab.url(), 'https://example.com/prayer-app');
  assert.equal(await page.evaluate(() => window.opener), null);
  assert.equal(await tab.evaluate(() => window.opener), null, 'the new tab cannot reach the app');
  assert.equal((await app.waitForView(page, () => true, 'the app')).screen, 'rm_About', 'the app stays');
  await page.context().close();
});

test('the browser\'s back button goes back in the app, as a phone\'s back key does', async () => {
  const page = await openAbout();
  const address = page.url();
  await page.evaluate(() => history.back());
  await app.waitForScreen(page, 'rm_menu_1_Difinition');
  assert.equal(page.url(), address, 'the page stays');
  // On the first screens Escape ends the app: the page is left for the one
  // before it, as a phone's back key leaves an app.
  await page.keyboard.press('Escape');
  await page.waitForURL((url) => !url.href.startsWith(site.server.url));
  await page.context().close();
});

test('the logic runs at the app\'s 60 frames a second, whatever the pace of the display', async () => {
  // The page's clock is a fake one that only moves when told; its display
  // shows a frame every 16 ms (62.5 a second).
  const page = await app.newPage(site.browser);
  await page.clock.install();
  await page.addInitScript(() => {
    window.animationFrames = 0;
    const ask = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (f) => ask((t) => ++window.animationFrames && f(t));
  });
  await page.goto(site.server.url);  // the splash, which moves all the time
  await app.waitForView(page, () => true, 'the app');
  // Paused a little ahead (the page's own clock moves meanwhile); the jump
  // there is a stall, after which the logic starts afresh.
  await page.clock.pauseAt((await page.evaluate(() => Date.now())) + 2000);
  await page.clock.runFor(500);
  const moving = await app.waitForView(page, () => true, 'the app');
  const shown = await page.evaluate(() => window.animationFrames);
  // Over 3 s: 180 logic frames (give or take the one at either end) on the
  // display's 187.5.
  await page.clock.runFor(3000);
  const later = await app.waitForView(page, () => true, 'the app');
  assert.equal(later.screen, 'rm_Boot');
  assert.ok(Math.abs(later.frames - moving.frames - 180) <= 1, `${later.frames - moving.frames} logic frames`);
  assert.ok(later.drawn > moving.drawn + 100, 'drawn as it moves');
  const displayed = (await page.evaluate(() => window.animationFrames)) - shown;
  assert.ok(Math.abs(displayed - 187.5) <= 1, `on the display's ${displayed} frames`);

  // Resting on the first topic screen, the logic keeps its pace.
  await page.clock.runFor(10000);
  const rest = await app.waitForScreen(page, 'rm_menu_1_Difinition');
  await page.clock.runFor(3000);
  const rested = await app.waitForView(page, () => true, 'the app');
  assert.ok(Math.abs(rested.frames - rest.frames - 180) <= 1, `${rested.frames - rest.frames} logic frames resting`);
  assert.equal(rested.drawn, rest.drawn, 'with nothing drawn');
  await page.context().close();
});

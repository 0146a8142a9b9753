// The settings in the browser's storage: the theme chosen in the settings
// screen survives a reload, and a full or switched-off storage says so in a
// toast while the app goes on.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import * as app from './support.mjs';

const site = app.useSite();

async function openSettings(page) {
  await app.openDrawer(page);
  await app.tapOn(page, 'Button_Settinges');
  await app.waitForScreen(page, 'rm_Settinges');
}

async function chooseDarkTheme(page) {
  await app.tapOn(page, 'Button_Theme');
  await app.waitForInstance(page, 'ThemeMenu');
  await app.tapOn(page, 'Button_ThemeDark');
  await app.waitForView(page, (v) => v.theme === 1, 'the dark theme');
}

test('the theme chosen in settings survives a reload', async () => {
  const page = await app.newPage(site.browser);
  await app.openApp(page, site.server);
  assert.equal((await app.waitForView(page, () => true, 'the app')).theme, 0, 'light at first');
  await openSettings(page);
  await chooseDarkTheme(page);
  assert.match(await app.storedSettings(page), /\[Theme\]\s*Type=1/, 'kept at once');
  assert.match(await app.storedSettings(page), /\[app\][^[]*3=1/, 'with the other keys');

  await page.reload();
  await app.waitForScreen(page, 'rm_menu_1_Difinition');
  assert.equal((await app.waitForView(page, () => true, 'the app')).theme, 1, 'dark after the reload');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('settings that cannot be kept are said in a toast, and the app goes on with them', async () => {
  const page = await app.newPage(site.browser);
  // A browser whose storage refuses every write (full, or switched off).
  await page.addInitScript(() => {
    Storage.prototype.setItem = () => {
      throw new DOMException('full', 'QuotaExceededError');
    };
  });
  await app.openApp(page, site.server, {settings: null});
  await openSettings(page);
  const drawn = [];
  await page.exposeFunction('textDrawn', (t) => drawn.push(t));
  await page.evaluate(() => {
    const fill = CanvasRenderingContext2D.prototype.fillText;
    CanvasRenderingContext2D.prototype.fillText = function(text, ...rest) {
      window.textDrawn(text);
      return fill.call(this, text, ...rest);
    };
  });
  await chooseDarkTheme(page);
  await app.runFrames(page, 10);
  // The toast says "تعذر حفظ الإعدادات": 15 letters in their presentation
  // forms and 2 spaces, drawn one at a time from the left, so the last
  // letter of the last word (a teh, alone after its alef) comes first. (The
  // screen's own words are drawn too, before it.)
  const at = drawn.indexOf('\uFE95');
  assert.ok(at >= 0, `the toast's first letter: ${drawn}`);
  const toast = drawn.slice(at, at + 17);
  assert.ok(toast.every((g) => g === ' ' || (g >= '\uFE70' && g <= '\uFEFF')), `in presentation forms: ${toast}`);
  assert.equal(toast.filter((g) => g === ' ').length, 2);
  assert.equal(await app.storedSettings(page), null, 'nothing kept');
  assert.equal((await app.waitForView(page, () => true, 'the app')).theme, 1, 'the theme holds in the run');
  await page.context().close();
});

// The test-mode advertising service in the browser, which has no threads:
// with the advertisement switch on, the test banner shows; after a restart
// the full-screen test advertisement covers the screen and takes the input
// until its close button is tapped.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import * as app from './support.mjs';

const site = app.useSite();

// The full-screen advertisement's close button (platform/test_ads.hpp).
const CLOSE = {x: 440, y: 40};

test('with advertisements on, the test banner shows and the full-screen one closes on its button', async () => {
  const page = await app.newPage(site.browser);
  await app.openApp(page, site.server, {settings: '[app]\n3=1\n2=1\n'});
  await app.waitForView(page, (v) => v.banner, 'the test banner');
  assert.equal((await app.waitForView(page, () => true, 'the app')).fullScreenAd, false);

  await page.keyboard.press('r');  // a restart shows the one loaded meanwhile
  await app.waitForView(page, (v) => v.fullScreenAd, 'the full-screen test advertisement');
  await app.waitForScreen(page, 'rm_menu_1_Difinition');
  await app.tapOn(page, 'Button_List');
  await app.runFrames(page, 20);
  const [handle] = await app.instances(page, 'sound_slider');
  assert.ok(handle.x < app.WIDTH / 2, 'the app got no tap under the advertisement');
  await app.tap(page, CLOSE.x, CLOSE.y);
  await app.waitForView(page, (v) => !v.fullScreenAd, 'the advertisement closed');
  await app.openDrawer(page);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('with advertisements off, nothing is shown', async () => {
  const page = await app.newPage(site.browser);
  await app.openApp(page, site.server);
  await app.runFrames(page, 60);  // well past the service's answer
  const view = await app.waitForView(page, () => true, 'the app');
  assert.equal(view.banner, false);
  await page.keyboard.press('r');
  await app.waitForScreen(page, 'rm_menu_1_Difinition');
  await app.runFrames(page, 60);
  assert.equal((await app.waitForView(page, () => true, 'the app')).fullScreenAd, false);
  await page.context().close();
});

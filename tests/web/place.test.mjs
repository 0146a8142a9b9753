// The place in the browser: "my location" asks the Geolocation API and
// keeps the answer with the time zone of the city nearest to it; a refusal
// is said and nothing is kept; a city found by typing on the app's
// keyboard is kept too.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import * as app from './support.mjs';

const site = app.useSite();

async function openChooser(page) {
  await app.openDrawer(page);
  await app.tapOn(page, 'Button_Prayer_Times');
  await app.waitForScreen(page, 'rm_Prayer_Times');
  await app.tapOn(page, 'Times_Settings_Link');  // no place yet: straight to the chooser
  await app.waitForScreen(page, 'rm_Choose_Place');
}

async function firstRowIs(page, city) {
  const start = Date.now();
  for (;;) {
    const rows = await app.instances(page, 'City_Row');
    if (rows.length && rows[0].fields.city === city) return rows[0];
    if (Date.now() - start > 10000) throw new Error(`the first row is not ${city}: ${JSON.stringify(rows)}`);
    await page.waitForTimeout(50);
  }
}

test('"my location" keeps the browser\'s position with the nearest city\'s time zone', async () => {
  const page = await app.newPage(site.browser);
  await page.context().grantPermissions(['geolocation']);
  await page.context().setGeolocation({latitude: 24.4672, longitude: 39.6112});  // Medina
  await app.openApp(page, site.server);
  await openChooser(page);
  const here = await firstRowIs(page, 'here');
  await app.tap(page, (here.box[0] + here.box[2]) / 2, (here.box[1] + here.box[3]) / 2);
  await app.waitForScreen(page, 'rm_Prayer_Times');
  const ini = await app.storedSettings(page);
  assert.match(ini, /latitude=24\.4672/);
  assert.match(ini, /longitude=39\.6112/);
  assert.match(ini, /timezone=Asia\/Riyadh/);
  assert.match(ini, /name=قرب المدينة المنورة/);
  assert.match(ini, /method=UmmAlQura/);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('a refused position is said, and a city typed on the keyboard is kept instead', async () => {
  const page = await app.newPage(site.browser);  // no permission granted: the browser refuses
  await app.openApp(page, site.server);
  await openChooser(page);
  const here = await firstRowIs(page, 'here');
  await app.tap(page, (here.box[0] + here.box[2]) / 2, (here.box[1] + here.box[3]) / 2);
  await app.runFrames(page, 10);
  assert.equal((await app.waitForView(page, () => true, 'the app')).screen, 'rm_Choose_Place');
  assert.equal(await app.storedSettings(page), app.LATER_OPEN, 'nothing kept');

  const keys = await app.instances(page, 'Key_Letter');
  for (const letter of ['ق', 'ا', 'ه']) {
    const key = keys.find((k) => k.fields.key === letter);
    await app.tap(page, (key.box[0] + key.box[2]) / 2, (key.box[1] + key.box[3]) / 2);
  }
  const cairo = await firstRowIs(page, 'Cairo');
  await app.tap(page, (cairo.box[0] + cairo.box[2]) / 2, (cairo.box[1] + cairo.box[3]) / 2);
  await app.waitForScreen(page, 'rm_Prayer_Times');
  assert.match(await app.storedSettings(page), /timezone=Africa\/Cairo[^]*method=Egyptian/);
  await page.context().close();
});

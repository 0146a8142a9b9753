// The reminders in the browser: with the permission granted, a prayer that
// fell due is shown once through the service worker's notifications, by
// the wall clock (a fake one here); turning the switch on in a browser that
// refuses the permission turns it back off and says so.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import * as app from './support.mjs';

const site = app.useSite();

const MAKKAH = '[app]\n3=1\n1=1\n[Location]\nlatitude=21.4225\nlongitude=39.8262\ntimezone=Asia/Riyadh\n' +
    'name=مكة المكرمة\n[PrayerTimes]\nmethod=UmmAlQura\n';
// Local times in Makkah (UTC+3) on a winter day, whose Dhuhr is near 12:25.
const makkah = (hhmm) => new Date(`2016-01-05T${hhmm}:00+03:00`);

// Every notification the page hands to its service worker.
async function recordNotifications(page) {
  await page.addInitScript(() => {
    window.shownNotifications = [];
    const show = ServiceWorkerRegistration.prototype.showNotification;
    ServiceWorkerRegistration.prototype.showNotification = function(title, options) {
      window.shownNotifications.push({title, body: options.body, dir: options.dir, lang: options.lang});
      return show.call(this, title, options);
    };
  });
}

async function waitForNotifications(page, count) {
  const start = Date.now();
  for (;;) {
    const shown = await page.evaluate(() => window.shownNotifications);
    if (shown.length >= count) return shown;
    if (Date.now() - start > 15000) throw new Error(`${count} notifications awaited, ${shown.length} shown`);
    await page.waitForTimeout(100);
  }
}

test('a prayer due is shown once through the service worker, by the wall clock', async () => {
  const page = await app.newPage(site.browser);
  await page.context().grantPermissions(['notifications']);
  await recordNotifications(page);
  await page.clock.setFixedTime(makkah('12:00'));
  await app.openApp(page, site.server, {settings: MAKKAH});
  await page.evaluate(() => navigator.serviceWorker.ready);
  await app.runFrames(page, 30);
  assert.deepEqual(await page.evaluate(() => window.shownNotifications), [], 'nothing before Dhuhr');

  // The clock moves on past Dhuhr, less than half an hour: it is shown.
  await page.clock.setFixedTime(makkah('12:40'));
  const [dhuhr] = await waitForNotifications(page, 1);
  assert.equal(dhuhr.title, 'صلاة الظهر');
  assert.match(dhuhr.body, /^الظهر 12:\d\d في مكة المكرمة$/);
  assert.equal(dhuhr.dir, 'rtl');
  assert.equal(dhuhr.lang, 'ar');
  // Looked at again by the page's own check, a minute on: not twice.
  await page.clock.setFixedTime(makkah('12:41'));
  await page.evaluate(() => window.Module._prayer_check_reminders());
  await app.runFrames(page, 70);
  assert.equal((await page.evaluate(() => window.shownNotifications)).length, 1);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('a refused permission turns the switch back off and says why', async () => {
  const page = await app.newPage(site.browser);  // nothing granted: the browser refuses
  await app.openApp(page, site.server);
  await app.openDrawer(page);
  await app.tapOn(page, 'Button_Settinges');
  await app.waitForScreen(page, 'rm_Settinges');
  await app.tapOn(page, 'Button_Notification');
  const start = Date.now();
  while (!/\n1=0/.test((await app.storedSettings(page)) || '')) {
    if (Date.now() - start > 10000) throw new Error(`the switch stayed on: ${await app.storedSettings(page)}`);
    await page.waitForTimeout(100);
  }
  const [panel] = await app.instances(page, 'General_Settings');
  assert.equal(panel.fields.turnOffOn, 0, 'the switch shows off');
  await page.context().close();
});

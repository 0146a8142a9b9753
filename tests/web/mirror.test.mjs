// The screen's accessible mirror, driven as a screen reader's or a
// keyboard's user drives it: by role and name alone, never by the canvas.
import assert from 'node:assert/strict';
import {writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {test} from 'node:test';

import * as app from './support.mjs';

const site = app.useSite();
const WAIT_MS = 30000;

// The mirror's user: finds a control by role and name, presses it with the
// keyboard, and notes what it met on the way.
class Reader {
  constructor(page) {
    this.page = page;
    this.transcript = [];
  }

  async heading(name) {
    const h = this.page.getByRole('heading', {level: 1, name, exact: true});
    await h.waitFor({state: 'attached', timeout: WAIT_MS});
    assert.ok(await h.evaluate((e) => e === document.activeElement || document.activeElement === document.body),
              `the focus is on the heading ${name}`);
    this.transcript.push(`heading: ${name}`);
  }

  async press(role, name, key = 'Enter') {
    const control = this.page.getByRole(role, {name, exact: true});
    await control.waitFor({timeout: WAIT_MS});
    const state = role === 'switch' ? ` (${await control.getAttribute('aria-checked') === 'true' ? 'on' : 'off'})` : '';
    this.transcript.push(`${role}: ${name}${state} [${key === ' ' ? 'Space' : key}]`);
    await control.press(key);
  }

  async sees(role, name) {
    const found = this.page.getByRole(role, {name, exact: true});
    await found.first().waitFor({state: 'attached', timeout: WAIT_MS});
    this.transcript.push(`${role}: ${name ?? await found.first().innerText()}`);
    return found;
  }

  async says(text) {
    await this.page.waitForFunction((t) => document.getElementById('mirror-news').textContent === t, text,
                                    {timeout: WAIT_MS});
    this.transcript.push(`announced: ${text}`);
  }
}

test('the mirror alone leads from the splash to a lesson, the player, the dark theme and back', async () => {
  const page = await app.newPage(site.browser, {width: 360, height: 740, scale: 1});
  await page.goto(site.server.url);  // a first open: the splash first
  const r = new Reader(page);
  await r.heading('تعليم الصلاة، الصلاة والوضوء والقرآن الكريم');
  await r.heading('تعريف الصلاة');
  // The lesson's own text, not a picture of it.
  await r.sees('heading', 'معناها');
  await r.sees('blockquote', undefined);
  assert.match(await page.locator('#mirror-page').innerText(), /الصلاة في اللغة الدعاء/);
  await r.press('button', 'الأنواع');
  await r.heading('أنواع الصلاة');
  await r.says('أنواع الصلاة');
  // To the player, through the drawer.
  await r.press('button', 'القائمة');
  await r.press('button', 'القرآن الكريم', ' ');
  await r.heading('القرآن الكريم');
  await r.press('button', 'من الفاتحة إلى الهمزة');
  await r.press('button', 'سورة الناس');
  await r.sees('button', 'إيقاف مؤقت');  // it plays
  await r.press('button', 'إيقاف مؤقت');
  await r.press('button', 'تشغيل');
  await r.sees('button', 'إيقاف مؤقت');
  const playing = await app.instances(page, 'MusicPlayer');
  assert.equal(playing[0].fields.play_Sound, 1, 'the app plays');
  const times = await page.locator('#mirror-text p').allInnerTexts();
  assert.ok(times.some((t) => /^\d+:\d\d \/ \d+:\d\d$/.test(t)), `the player says its times: ${times}`);
  r.transcript.push(`paragraph: ${times.join(' | ')}`);
  // To the settings and the dark theme.
  r.transcript.push('key: Escape');
  await page.keyboard.press('Escape');
  await r.heading('تعريف الصلاة');
  await r.press('button', 'القائمة');
  await r.press('button', 'الإعدادات');
  await r.heading('الإعدادات');
  await r.sees('switch', 'الإعلانات');
  await r.press('button', 'المظهر، فاتح');
  await r.press('button', 'المظهر الداكن');
  await r.sees('button', 'المظهر، داكن');
  assert.equal((await app.waitForView(page, (v) => v.theme === 1, 'the dark theme')).theme, 1);
  // And back: the Back button, then Escape from the lesson ends the app.
  await r.press('button', 'رجوع');
  await r.heading('تعريف الصلاة');
  assert.deepEqual(page.errors, []);
  writeFileSync(join(app.ROOT, 'docs/screenshots/mirror-walk.txt'),
                '# The mirror-only walk of tests/web/mirror.test.mjs: what a screen reader\'s user met, in order.\n' +
                    r.transcript.join('\n') + '\n');
  await page.context().close();
});

test('the mirror is Arabic and right to left, Tab goes through its buttons, its switches say their state, a toast is announced', async () => {
  const page = await app.newPage(site.browser);
  await app.openApp(page, site.server);
  const mirror = page.locator('#mirror');
  await page.getByRole('heading', {level: 1, name: 'تعريف الصلاة'}).waitFor();
  assert.equal(await mirror.getAttribute('lang'), 'ar');
  assert.equal(await mirror.getAttribute('dir'), 'rtl');
  const names = [];
  for (let i = 0; i < 6; i++) {
    await page.keyboard.press('Tab');
    names.push(await page.evaluate(() => document.activeElement.textContent));
  }
  assert.deepEqual(names, ['القائمة', 'التعريف', 'الأنواع', 'الكيفية', 'الشروط', 'الصلوات']);
  assert.equal(await page.getByRole('button', {name: 'التعريف'}).getAttribute('aria-current'), 'page');
  // Enter on the focused tab presses it, as a tap does.
  await page.keyboard.press('Enter');
  await app.waitForView(page, (v) => v.screen !== 'rm_menu_1_Difinition', 'the screen of the last tab');
  // A switch flipped from the mirror is flipped in the app and says so.
  await page.goto(site.server.url);
  await app.waitForScreen(page, 'rm_menu_1_Difinition');
  await page.getByRole('button', {name: 'القائمة', exact: true}).press('Enter');
  await page.getByRole('button', {name: 'الإعدادات', exact: true}).press('Enter');
  const ads = page.getByRole('switch', {name: 'الإعلانات'});
  const before = await ads.getAttribute('aria-checked');
  await ads.press(' ');
  for (const start = Date.now(); await ads.getAttribute('aria-checked') === before;) {
    assert.ok(Date.now() - start < WAIT_MS, 'the switch says its new state');
    await page.waitForTimeout(50);
  }
  assert.match(await app.storedSettings(page), before === 'true' ? /2=0/ : /2=1/);
  // A toast is announced, in reading order: here the browser refuses to notify.
  const refused = 'لم يأذن المتصفح بالإشعارات، فبقي التذكير مطفأً';
  await page.getByRole('switch', {name: /^الإشعارات/}).press('Enter');
  await page.waitForFunction((t) => document.getElementById('mirror-news').textContent === t, refused, {timeout: WAIT_MS})
      .catch(async (e) => assert.fail(`${e}: announced ${await page.locator('#mirror-news').textContent()}`));
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

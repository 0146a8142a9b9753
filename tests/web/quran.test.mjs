// The Quran section in headless chromium: the page viewer turns a page on a
// finger's swipe, and a recitation plays, pauses and resumes through Web
// Audio.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import * as app from './support.mjs';

const site = app.useSite();

async function openQuran(page) {
  await app.openDrawer(page);
  await app.tapOn(page, 'Button_Quran');
  await app.waitForScreen(page, 'rm_Quran');
}

test('the Quran page viewer turns a page on a swipe', async () => {
  const page = await app.newPage(site.browser);
  await app.openApp(page, site.server);
  await openQuran(page);
  await app.tapOn(page, 'Button_QuranP');
  await app.waitForScreen(page, 'rm_QuranPicture');
  await app.tapOn(page, 'Button_Sowar_Al_Fatiha');
  const opened = await app.waitForInstance(page, 'Texture_Sowar');
  await app.runFrames(page, 20);  // the toolbar slides away
  await app.swipe(page, {x: 140, y: 400}, {x: 400, y: 400});
  await app.runFrames(page, 5);
  const [turned] = await app.instances(page, 'Texture_Sowar');
  assert.equal(turned.frame, opened.frame + 1, 'a swipe to the right: the next page');
  await app.swipe(page, {x: 400, y: 450}, {x: 140, y: 450});
  await app.runFrames(page, 5);
  const [back] = await app.instances(page, 'Texture_Sowar');
  assert.equal(back.frame, opened.frame, 'and to the left: back');
  await app.waitForFiles(page);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

// What the page asks of the browser's media elements, in order.
function watchMedia() {
  window.mediaCalls = [];
  for (const name of ['play', 'pause']) {
    const original = HTMLMediaElement.prototype[name];
    HTMLMediaElement.prototype[name] = function(...args) {
      window.mediaCalls.push({call: name, src: this.src});
      return original.apply(this, args);
    };
  }
}

test('a recitation plays, pauses and resumes through Web Audio', async () => {
  const page = await app.newPage(site.browser);
  await page.addInitScript(watchMedia);
  await app.openApp(page, site.server);
  await openQuran(page);
  const starting = async () => (await app.instances(page, 'Button_Play'))[0].fields.Starting;
  const calls = () => page.evaluate(() => window.mediaCalls.filter((c) => c.src.includes('/sounds/snd_')));

  await app.tapOn(page, 'Button_Play');
  const playing = await starting();
  await app.runFrames(page, 20);
  assert.ok(await starting() > playing, 'the app hears it playing');
  const [first] = await calls();
  assert.equal(first.call, 'play');
  assert.match(first.src, /\/sounds\/snd_\w+\.wav$/, 'streamed from its file on the site');

  await app.tapOn(page, 'Button_Play');
  const paused = await starting();
  await app.runFrames(page, 20);
  assert.equal(await starting(), paused, 'paused: the app hears nothing');
  assert.equal((await calls()).at(-1).call, 'pause');

  await app.tapOn(page, 'Button_Play');
  await app.runFrames(page, 20);
  assert.ok(await starting() > paused, 'resumed');
  assert.deepEqual((await calls()).map((c) => c.call), ['play', 'pause', 'play']);
  assert.ok((await calls()).every((c) => c.src === first.src), 'the same recitation throughout');
  await page.context().close();
});

test('the page lets the sound device rest while nothing plays', async () => {
  const page = await app.newPage(site.browser);
  await page.addInitScript(() => {
    const Original = window.AudioContext;
    window.AudioContext = class extends Original {
      constructor(...args) {
        super(...args);
        window.soundContext = this;
      }
    };
  });
  await app.openApp(page, site.server);
  const state = () => page.evaluate(() => window.soundContext?.state || 'none');
  const waitFor = (wanted) => page.waitForFunction((w) => window.soundContext?.state === w, wanted);
  await openQuran(page);  // taps: the page may now make sound
  await waitFor('suspended');
  await app.tapOn(page, 'Button_Play');
  await waitFor('running');
  await app.runFrames(page, 60);
  assert.equal(await state(), 'running', 'kept running while the recitation plays');
  await app.tapOn(page, 'Button_Play');  // pause
  await waitFor('suspended');
  await page.context().close();
});

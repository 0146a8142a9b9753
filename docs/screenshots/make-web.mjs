// Makes the README's screenshots of the app in a browser: headless chromium
// at a phone's size (360 x 740 CSS pixels at twice the density), on the
// site web/build.sh made, driven as a finger would.
//
//   node docs/screenshots/make-web.mjs [NAME...]    # all, or only the named ones
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';

import * as app from '../../tests/web/support.mjs';

const HERE = dirname(fileURLToPath(import.meta.url));
const ONLY = process.argv.slice(2);
const PHONE = {width: 360, height: 740, scale: 2};

const shots = {
  'web-splash': {settings: null, go: async (page) => {
    await app.waitForView(page, (v) => v.frames >= 200, 'the splash');
  }},
  'web-definition': {go: async () => {}},
  'web-drawer': {go: (page) => app.openDrawer(page)},
  'web-recitations-dark': {settings: '[Theme]\nType=1\n[app]\n3=1\n', go: async (page) => {
    await app.openDrawer(page);
    await app.tapOn(page, 'Button_Quran');
    await app.waitForScreen(page, 'rm_Quran');
    await app.tapOn(page, 'Button_Play');
    await app.runFrames(page, 100);
  }},
  'web-page-viewer': {go: async (page) => {
    await app.openDrawer(page);
    await app.tapOn(page, 'Button_Quran');
    await app.waitForScreen(page, 'rm_Quran');
    await app.tapOn(page, 'Button_QuranP');
    await app.waitForScreen(page, 'rm_QuranPicture');
    await app.tapOn(page, 'Button_Sowar_Al_Ikhlas');
    await app.runFrames(page, 14);
    await app.tap(page, 100, 90);  // the toolbar
  }},
};

const server = await app.serve();
const browser = await app.launch();
for (const [name, shot] of Object.entries(shots)) {
  if (ONLY.length && !ONLY.includes(name)) continue;
  const page = await app.newPage(browser, PHONE);
  if (shot.settings === null) {
    await page.goto(server.url);
  } else {
    await app.openApp(page, server, shot.settings ? {settings: shot.settings} : {});
  }
  await shot.go(page);
  await app.waitForFiles(page);
  const file = join(HERE, `${name}.png`);
  await page.screenshot({path: file});
  console.log(file);
  await page.context().close();
}
await browser.close();
await server.close();

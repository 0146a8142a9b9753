// The service worker: after one visit the app opens and runs with the site
// out of reach, from the copy it keeps, which holds the site's own files
// and nothing else.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import * as app from './support.mjs';

let browser;
before(async () => {
  browser = await app.launch();
});
after(async () => {
  await browser?.close();
});

const keptAddresses = (page) => page.evaluate(async () => {
  const urls = [];
  for (const name of await caches.keys())
    for (const request of await (await caches.open(name)).keys()) urls.push(request.url);
  return urls;
});

test('after one visit the app opens offline, from the site\'s own files its service worker keeps', async () => {
  const server = await app.serve();
  const page = await app.newPage(browser);
  await page.context().route('https://example.com/**', (route) => route.fulfill({body: 'elsewhere'}));
  await app.openApp(page, server);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  assert.equal(await page.evaluate(async () => (await fetch('https://example.com/other')).text()), 'elsewhere');

  const list = await (await page.request.get(server.url + 'offline.json')).json();
  const kept = await keptAddresses(page);
  for (const file of [...list.page, ...list.files])
    assert.ok(kept.includes(new URL(file, server.url).href), `${file} is kept`);
  assert.ok(kept.every((url) => url.startsWith(server.url)), 'only the site\'s own files');

  await server.close();
  await page.reload();
  await app.waitForScreen(page, 'rm_menu_1_Difinition');
  await app.waitForFiles(page);
  // A page of the Quran not shown before is there too.
  const lastPage = list.files.filter((f) => f.startsWith('art/spr_tex_Sowar_Light/')).at(-1);
  assert.ok(await page.evaluate(async (f) => (await fetch(f)).ok, lastPage));
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

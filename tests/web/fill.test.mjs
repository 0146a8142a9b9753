// The page fills a phone or a tablet of any proportion from 9:21 to 4:3:
// beyond the 480 x 800 screen it continues the screen's own bands and
// background, in either theme, never black; a tap there reaches nothing;
// the browser's bar takes the screen's top colour.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import * as app from './support.mjs';

const site = app.useSite();

export const THEMES = {light: '[Theme]\nType=0\n[app]\n3=1\n', dark: '[Theme]\nType=1\n[app]\n3=1\n'};
const SIZES = [[360, 740], [412, 915], [360, 840], [800, 600]];  // the last two: 9:21 and 4:3
const CHANNEL_TOLERANCE = 16;

// The colours of page points in a screenshot of the page, decoded by the page.
function coloursAt(page, png, points) {
  return page.evaluate(async ([png, points]) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + png;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return points.map(([x, y]) => Array.from(context.getImageData(Math.round(x), Math.round(y), 1, 1).data.slice(0, 3)));
  }, [png.toString('base64'), points]);
}

const near = (a, b) => a.every((v, i) => Math.abs(v - b[i]) <= CHANNEL_TOLERANCE);
const black = (c) => c.every((v) => v < 8);

// Pairs of a page point beyond the screen and the point of the screen's
// right edge (the drawer keeps to the left one) it continues.
function margins(r, width, height) {
  const pairs = [];
  const edge = r.x + r.width - 3;
  const ys = [20, 75, 300, 445, 700, 770].map((y) => r.y + (y * r.height) / app.HEIGHT);
  if (r.x >= 4)
    for (const y of ys) pairs.push([[2, y], [edge, y]], [[width - 3, y], [edge, y]]);
  if (r.y >= 4) {
    for (const x of [4, width / 2, width - 5]) {
      pairs.push([[x, 2], [edge, r.y + 2]]);
      pairs.push([[x, height - 3], [edge, r.y + r.height - 3]]);
    }
  }
  return pairs;
}

test('beyond the screen the page continues its bands and background, in both themes', async () => {
  const tops = {};
  for (const [theme, settings] of Object.entries(THEMES)) {
    for (const [width, height] of SIZES) {
      const page = await app.newPage(site.browser, {width, height, scale: 1});
      await app.openApp(page, site.server, {settings});
      await page.waitForTimeout(400);  // the margins follow a frame a little later
      const r = await page.locator('#screen').boundingBox();
      const pairs = margins(r, width, height);
      assert.ok(pairs.length >= 6, `${width} x ${height} leaves a margin`);
      const colours = await coloursAt(page, await page.screenshot(), pairs.flat());
      for (let i = 0; i < pairs.length; i++) {
        const [outside, inside] = [colours[2 * i], colours[2 * i + 1]];
        const where = `${theme} ${width} x ${height} at ${pairs[i][0].map(Math.round)}`;
        assert.ok(!black(outside), `${where}: not black`);
        assert.ok(near(outside, inside), `${where}: ${outside} beside the screen's ${inside}`);
      }
      tops[theme] = await page.evaluate(() => document.querySelector('meta[name=theme-color]').content);
      assert.deepEqual(page.errors, []);
      await page.context().close();
    }
  }
  assert.notEqual(tops.light, tops.dark, 'the browser bar follows the theme');
  assert.match(tops.light, /^rgb\(/);
});

test('a tap beyond the screen reaches nothing', async () => {
  for (const [width, height] of [[360, 840], [800, 600]]) {
    const page = await app.newPage(site.browser, {width, height, scale: 1});
    await app.openApp(page, site.server);
    const list = await app.centreOf(page, 'Button_List');
    const r = await page.locator('#screen').boundingBox();
    const at = await app.onPage(page, list.x, list.y);
    // Beside the list button, or above it, where a screen stretched to the
    // page would have it.
    const point = r.x >= 20 ? {x: r.x / 2, y: at.y} : {x: at.x, y: r.y / 2};
    for (let i = 0; i < 2; i++) {
      await page.touchscreen.tap(point.x, point.y);
      await app.runFrames(page, 30);
    }
    const [handle] = await app.instances(page, 'sound_slider');
    assert.ok(handle.x < app.WIDTH / 2, `${width} x ${height}: the drawer stays closed`);
    assert.equal((await app.waitForView(page, () => true, 'the app')).screen, 'rm_menu_1_Difinition');
    await page.context().close();
  }
});

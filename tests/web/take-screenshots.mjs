// Takes the browser build's screenshots of the docs, which the site's
// manifest also offers to install dialogs: the first topic screen at two
// phones' sizes, in both themes, the page's margins included.
//
//   node tests/web/take-screenshots.mjs   (after web/build.sh)
import {join} from 'node:path';

import * as app from './support.mjs';

export const THEMES = {'': '[Theme]\nType=0\n[app]\n3=1\n', '-dark': '[Theme]\nType=1\n[app]\n3=1\n'};
const SIZES = [[360, 740], [412, 915]];

const server = await app.serve();
const browser = await app.launch();
try {
  for (const [width, height] of SIZES) {
    for (const [suffix, settings] of Object.entries(THEMES)) {
      const page = await app.newPage(browser, {width, height, scale: 1});
      await app.openApp(page, server, {settings});
      await page.waitForTimeout(500);  // the margins follow a frame a little later
      const file = join(app.ROOT, 'docs/screenshots', `web-${width}x${height}${suffix}.png`);
      await page.screenshot({path: file});
      console.log(file);
      await page.context().close();
    }
  }
} finally {
  await browser.close();
  await server.close();
}

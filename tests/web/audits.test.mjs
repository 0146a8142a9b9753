// The web's own audits of the page: axe-core finds no violation on any
// screen in either theme, and Lighthouse's mobile audit of the site, served
// here, scores performance at least 95, accessibility and best practices
// 100, with the page installable. The figures are written to
// build-web/audits.txt.
import assert from 'node:assert/strict';
import {appendFileSync, mkdirSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {createServer} from 'node:net';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {before, test} from 'node:test';

import AxeBuilder from '@axe-core/playwright';
import {chromium} from 'playwright-core';
import lighthouse, {snapshot} from 'lighthouse';
import puppeteer from 'puppeteer-core';

import * as app from './support.mjs';

const WAIT_MS = 30000;
const REPORT = join(process.env.PRAYER_APP_WEB_BUILD_DIR || join(app.ROOT, 'build-web'), 'audits.txt');
// A place is set, so that the prayer times show and their settings open.
const PLACE = '[Location]\nlatitude=21.4225\nlongitude=39.8262\ntimezone=Asia/Riyadh\nname=مكة المكرمة\n';
const THEMES = {light: `[Theme]\nType=0\n[app]\n3=1\n${PLACE}`, dark: `[Theme]\nType=1\n[app]\n3=1\n${PLACE}`};

// Each screen by the mirror's buttons pressed from the first topic screen
// (null: a first open, on the splash).
const SCREENS = {
  'splash': null,
  'definition': [],
  'types': ['الأنواع'],
  'steps': ['الكيفية'],
  'conditions': ['الشروط'],
  'prayers': ['الصلوات'],
  'drawer': ['القائمة'],
  'ablution': ['القائمة', 'الوضوء'],
  'recitations': ['القائمة', 'القرآن الكريم'],
  'recitations list': ['القائمة', 'القرآن الكريم', 'من الفاتحة إلى الهمزة'],
  'pages': ['القائمة', 'القرآن الكريم', 'المصحف'],
  'page viewer': ['القائمة', 'القرآن الكريم', 'المصحف', 'سورة الفاتحة'],
  'surahs': ['القائمة', 'القرآن الكريم', 'السور'],
  'settings': ['القائمة', 'الإعدادات'],
  'theme dialog': ['القائمة', 'الإعدادات', /^المظهر، /],
  'about': ['القائمة', 'حول التطبيق'],
  'prayer times': ['القائمة', 'مواقيت الصلاة'],
  'times settings': ['القائمة', 'مواقيت الصلاة', 'المكان وطريقة الحساب'],
  'place chooser': ['القائمة', 'مواقيت الصلاة', 'المكان وطريقة الحساب', /^المكان/],
};

const site = app.useSite();
before(() => {
  mkdirSync(join(REPORT, '..'), {recursive: true});
  writeFileSync(REPORT, '# The audits of tests/web/audits.test.mjs\n');
});

async function openScreen(page, settings, route) {
  if (route === null) {
    await page.addInitScript((text) => localStorage.setItem('prayer-app/app.ini', text), settings.replace('3=1\n', ''));
    await page.goto(site.server.url);
    await page.getByRole('heading', {level: 1}).waitFor({state: 'attached', timeout: WAIT_MS});
    return;
  }
  await app.openApp(page, site.server, {settings});
  for (const name of route) {
    const before = await page.locator('#mirror').innerText();
    await page.getByRole('button', {name, exact: typeof name === 'string'}).first().press('Enter');
    // The mirror follows the screen a little after it is drawn.
    for (const start = Date.now(); await page.locator('#mirror').innerText() === before;) {
      assert.ok(Date.now() - start < WAIT_MS, `${name} changes the screen`);
      await page.waitForTimeout(50);
    }
    await app.runFrames(page, 30);
  }
  await app.waitForFiles(page);
  await page.waitForTimeout(300);
}

test('axe finds no violation on any screen, in either theme', async () => {
  const failures = [];
  for (const [theme, settings] of Object.entries(THEMES)) {
    for (const [screen, route] of Object.entries(SCREENS)) {
      const page = await app.newPage(site.browser);
      await openScreen(page, settings, route);
      const result = await new AxeBuilder({page}).analyze();
      const view = await app.waitForView(page, () => true, 'the app');
      appendFileSync(REPORT, `axe ${theme} ${screen} (${view.screen}): ${result.passes.length} rules passed, ` +
                                 `${result.violations.length} violations, ${result.incomplete.length} to check by hand\n`);
      for (const v of result.violations)
        failures.push(`${theme} ${screen}: ${v.id} (${v.help}) at ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
      await page.context().close();
    }
  }
  assert.deepEqual(failures, []);
});

// A free port of 127.0.0.1 for chromium's DevTools.
async function freePort() {
  const server = createServer();
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  const {port} = server.address();
  await new Promise((done) => server.close(done));
  return port;
}

// Chromium with a profile of its own, as a user's (a private window is
// never offered an install), open to Lighthouse on a DevTools port.
async function lighthouseBrowser() {
  const port = await freePort();
  const profile = mkdtempSync(join(tmpdir(), 'prayer-lighthouse-'));
  const browser = await chromium.launchPersistentContext(profile, {
    executablePath: app.chromiumPath(), headless: true, chromiumSandbox: process.getuid?.() !== 0,
    viewport: {width: 412, height: 823},
    args: [`--remote-debugging-port=${port}`, '--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  return {port, browser, close: async () => {
    await browser.close();
    rmSync(profile, {recursive: true, force: true});
  }};
}

const scoresOf = (lhr) => Object.fromEntries(Object.entries(lhr.categories).map(([k, c]) => [k, Math.round(c.score * 100)]));
const belowFullMarks = (lhr) => Object.values(lhr.audits)
    .filter((a) => a.score !== null && a.score < 1 && !['informative', 'manual', 'notApplicable'].includes(a.scoreDisplayMode))
    .map((a) => `${a.id} ${a.score}${a.displayValue ? ' ' + a.displayValue : ''}`);

test('Lighthouse\'s mobile audit: performance 95 or more, accessibility and best practices 100, installable', async () => {
  const {port, browser, close} = await lighthouseBrowser();
  try {
    const result = await lighthouse(site.server.url, {
      port, output: 'json', logLevel: 'error', onlyCategories: ['performance', 'accessibility', 'best-practices'],
    });
    writeFileSync(join(REPORT, '../lighthouse.json'), result.report);
    const scores = scoresOf(result.lhr);
    const failed = belowFullMarks(result.lhr);
    // Installable: the checks the browser makes before it offers to install.
    const page = await browser.newPage();
    await page.goto(site.server.url);
    await app.waitForView(page, () => true, 'the app');
    await page.waitForFunction(() => navigator.serviceWorker.controller, null, {timeout: WAIT_MS}).catch(() => {});
    const cdp = await browser.newCDPSession(page);
    const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
    const manifest = await cdp.send('Page.getAppManifest');
    appendFileSync(REPORT, `lighthouse mobile (${result.lhr.lighthouseVersion}, ${result.lhr.environment.hostUserAgent}): ` +
                               `${JSON.stringify(scores)}; below full marks: ${failed.join(', ') || 'none'}; ` +
                               `installability errors: ${JSON.stringify(installabilityErrors)}\n`);
    assert.deepEqual(installabilityErrors, []);
    assert.deepEqual(manifest.errors, []);
    assert.ok(scores.performance >= 95, `performance ${scores.performance}: ${failed}`);
    assert.equal(scores.accessibility, 100, `accessibility: ${failed}`);
    assert.equal(scores['best-practices'], 100, `best practices: ${failed}`);
  } finally {
    await close();
  }
});

// Lighthouse's snapshot of a page as it stands: the accessibility and best
// practices of each screen after the mirror's buttons led there.
test('Lighthouse\'s snapshot of every screen, in both themes: accessibility and best practices 100', async () => {
  const {port, browser, close} = await lighthouseBrowser();
  const driver = await puppeteer.connect({browserURL: `http://127.0.0.1:${port}`, defaultViewport: null});
  const failures = [];
  try {
    for (const [theme, settings] of Object.entries(THEMES)) {
      for (const [screen, route] of Object.entries(SCREENS)) {
        const page = await browser.newPage();
        page.errors = [];
        await openScreen(page, settings, route);
        const target = (await driver.pages()).find((p) => p.url() === page.url());
        const {lhr} = await snapshot(target, {
          flags: {onlyCategories: ['accessibility', 'best-practices'], screenEmulation: {disabled: true}, logLevel: 'error'},
        });
        const scores = scoresOf(lhr);
        const failed = belowFullMarks(lhr);
        appendFileSync(REPORT, `lighthouse snapshot ${theme} ${screen}: ${JSON.stringify(scores)}` +
                                   `${failed.length ? '; below full marks: ' + failed.join(', ') : ''}\n`);
        if (scores.accessibility !== 100 || scores['best-practices'] !== 100) failures.push(`${theme} ${screen}: ${failed}`);
        await page.close();
      }
    }
  } finally {
    await driver.disconnect();
    await close();
  }
  assert.deepEqual(failures, []);
});

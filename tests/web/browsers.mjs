// The browsers the page is tested in, driven by puppeteer-core with no browser of its own:
// Debian's Chromium over the DevTools protocol and Debian's Firefox ESR over WebDriver BiDi.
//
//   const b = await launch('chromium' | 'firefox', { width, height, scale, touch, lang, noScript, reducedMotion })
//   (noScript: Firefox's own setting; in Chromium the page's setJavaScriptEnabled does it)
//   b.browser, b.page (the first tab), b.downloads (the folder downloads land in), b.close()
//
// The browser is the one on PATH (or $CHROMIUM, $FIREFOX).
import puppeteer from 'puppeteer-core';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

function onPath(names, variable) {
  if (process.env[variable]) return process.env[variable];
  for (const name of names) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch (e) { /* next */ }
  }
  throw new Error(`none of ${names.join(', ')} on PATH (set ${variable})`);
}

// As a child's tablet: sound waits for a touch, nothing is fetched but the page.
const kChromiumArgs = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--autoplay-policy=document-user-activation-required'];
const kFirefoxPrefs = {
  // Audible sound waits for a touch, as in Firefox's own default; Web Audio too.
  'media.autoplay.default': 1,
  'media.autoplay.blocking_policy': 0,
  'media.autoplay.block-webaudio': true,
  // Downloads go to the folder below without asking.
  'browser.download.folderList': 2,
  'browser.download.useDownloadDir': true,
  'browser.download.always_ask_before_handling_new_types': false,
  'browser.helperApps.neverAsk.saveToDisk': 'image/png',
  'browser.download.start_downloads_in_tmp_dir': false,
  // A service worker on plain http://127.0.0.1 (a secure context) is allowed as in Chromium.
  'dom.serviceWorkers.enabled': true,
  'full-screen-api.warning.timeout': 0,
  'full-screen-api.transition-duration.enter': '0 0',
  'full-screen-api.transition-duration.leave': '0 0',
};

// The browsers' debugging port: BROWSER_DEBUG_PORT where the machine gives one (the browsers are
// launched one after another), else one the system picks.
const kDebugPort = process.env.BROWSER_DEBUG_PORT ? [`--remote-debugging-port=${process.env.BROWSER_DEBUG_PORT}`] : [];

export async function launch(name = 'chromium', { width = 1920, height = 1080, scale = 1, touch = false, lang = '', noScript = false, reducedMotion = '' } = {}) {
  const downloads = mkdtempSync(join(tmpdir(), 'princess-spa-downloads-'));
  const profile = mkdtempSync(join(tmpdir(), 'princess-spa-profile-'));
  // Debian's Node may run with its own libraries on LD_LIBRARY_PATH; the browsers have theirs.
  const env = { ...process.env };
  delete env.LD_LIBRARY_PATH;
  const viewport = { width, height, deviceScaleFactor: scale, hasTouch: touch, isMobile: touch };
  let browser;
  if (name === 'chromium') {
    const args = [...kChromiumArgs, ...kDebugPort];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    // The browser's own languages, as its user set them: navigator.languages.
    if (lang) args.push(`--lang=${lang}`, `--accept-lang=${lang}`);
    browser = await puppeteer.launch({
      browser: 'chrome', executablePath: onPath(['chromium', 'chromium-browser'], 'CHROMIUM'), headless: true,
      args, env, userDataDir: profile, defaultViewport: viewport,
      downloadBehavior: { policy: 'allow', downloadPath: downloads },
    });
  } else if (name === 'firefox') {
    browser = await puppeteer.launch({
      browser: 'firefox', executablePath: onPath(['firefox-esr', 'firefox'], 'FIREFOX'), headless: true,
      args: kDebugPort, env, userDataDir: profile, defaultViewport: viewport,
      extraPrefsFirefox: {
        ...kFirefoxPrefs, 'browser.download.dir': downloads,
        // The browser's own languages (navigator.languages), and scripts off as its user may set them.
        ...(lang ? { 'intl.accept_languages': lang } : {}),
        ...(noScript ? { 'javascript.enabled': false } : {}),
        // The system's wish for reduced motion (prefers-reduced-motion), as its user set it.
        ...(reducedMotion ? { 'ui.prefersReducedMotion': reducedMotion === 'reduce' ? 1 : 0 } : {}),
      },
    });
  } else {
    throw new Error(`no browser called ${name} (chromium, firefox)`);
  }
  const page = (await browser.pages())[0] || await browser.newPage();
  await page.setViewport(viewport);
  if (reducedMotion && name === 'chromium') await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: reducedMotion }]);
  return {
    name, browser, page, downloads,
    close: async () => {
      await browser.close().catch(() => {});
      rmSync(downloads, { recursive: true, force: true });
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

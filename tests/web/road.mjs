// Plays the game's page in headless Chromium or Firefox (--browser chromium|firefox, Chromium
// when not given) with real input events.
//
//   node road.mjs road   --url URL --seed N --plan PLAN --native DIR --out DIR --log NATIVE_LOG
//     The road of a whole game, frame by frame on the page's fixed clock: each frame's pointer
//     events (the mouse, as the browser's input) and back key (Escape) from PLAN (tests/web/road_plan),
//     then the frame. Checks the game's log lines against the native replay's, the consent key
//     in the browser's storage (and, after a reload, that the consent is not asked again), and
//     each screenshot against the native one of the same frame.
//     The camera's photo is a download: its name as the desktop names photo files, a PNG of
//     1920 x 1080 that looks like the native photo of the same moment.
//   node road.mjs photo-fails --url URL --plan PLAN --out DIR
//     The road up to the photo in a browser that cannot make the picture: no download, the
//     game says the photo was not saved (and shows its sign).
//   node road.mjs first-touch --url URL --plan PLAN --out DIR
//     A touch tablet's first finger tap, with nothing run in the page before it (a script run
//     by the driver would hand the page a user activation that a finger's touch does not have):
//     the sound runs and the page is full screen after that one tap.
//   node road.mjs tablet --url URL --plan PLAN --out DIR   (Chromium)
//     A 1024 x 768 touch screen at device pixel ratio 2 on the page's own clock and animation
//     frames: taps and finger drags (CDP touch events) play up to the end of the first
//     treatment, in real time; then the browser's back goes to the quit question.
//   node road.mjs unsupported --url URL --out DIR
//     Browsers without JavaScript, WebAssembly, a 2D canvas or ResizeObserver: the page says so
//     and what to do, in the browser's language (each of the game's; without JavaScript in all
//     of them), with no loading bar left waiting and no error of its own.
//   node road.mjs language --url URL --seed N --plan PLAN --out DIR
//     A browser in French (fr-CA): only the French texts and voices are fetched, the first
//     screens play in French, and the privacy page a grown-up opens is the French one.
//   node road.mjs offline --url URL --served LOG   (Chromium)
//     A first visit downloads each file once, its service worker on (LOG: the server's, see
//     serve.mjs). The page can be installed, with PNG icons for home screens (maskable ones and
//     Apple's with no transparency). The privacy page is the browser version's, readable on a phone.
//     The page can be installed (no installability errors), its service worker keeps its files,
//     and a reload without a network starts the game, in the language kept when a grown-up has
//     chosen one that was never fetched.
//
// The browsers are the ones on PATH (browsers.mjs). Exits 0 when all passed.
import { copyFileSync, existsSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { basename, join } from 'node:path';
import { launch, sleep } from './browsers.mjs';
import { compareImages, cornerDifference, decodePng, readPng, writePng } from './images.mjs';

// Screenshots of the same frame may differ in this share of their pixels (edges drawn by two
// rasterisers; text hinted differently), by this much on average (0-255), and in no tile of
// 24 x 24 pixels in more than this share (a missing or misplaced picture fills tiles).
// The mean also moves with the girls' blinking, which is random in both runs.
const kFarShareLimit = 0.01;
const kMeanLimit = 4.0;
const kTileLimit = 0.5;
// The mean colours of the screen's corners may differ by this much (0-255).
const kCornerLimit = 6;
// What the browser leaves out on purpose, in UI units (centre x, y, width, height): the store
// button of the rate panel (a web page has no store page). There the two pictures must differ,
// and elsewhere they are compared as usual.
const kHiddenOnTheWeb = { '16_rate_panel.png': [[-180, -170, 190, 190]], '16a_store_gate.png': [[-180, -170, 190, 190]] };
// So the rate panel's store gate never opens in the browser: that moment is the rate panel.
const kNativeStandIn = { '16a_store_gate.png': '16_rate_panel.png' };
const kPhotoName = /^princess-spa-\d{4}(-\d\d){5}\.png$/;

// The native log as the browser should write it, line for line. Two differences are the
// platform's: the photo is a download (its line names the download, natively the file; the
// date and time are each run's own), and the rate panel's star opens no gate (no store button).
function asInTheBrowser(nativeLines) {
  const out = [];
  let state = '';
  for (const line of nativeLines) {
    if (line.startsWith('Game state: ')) state = line.slice(12);
    // The page has no store link: no gate opens there, and no voice asks for a grown-up.
    if (state === 'Feedback' && (line.startsWith('Grown-up\'s gate ') || /^Voice: .*voiceAskGrownUp/.test(line))) continue;
    out.push(photoLine(line));
  }
  return out;
}
// WebDriver BiDi moves the pointer by whole CSS pixels, and the road's drags lie between them:
// a drag passes the zones it crosses a frame earlier or later. There the zones touched on each
// screen ("Item is ..." lines) are compared as a set, the rest of the log line for line.
function zonesAsSets(lines) {
  const out = [];
  let zones = new Set();
  const flush = () => { out.push(...[...zones].sort()); zones = new Set(); };
  for (const line of lines) {
    if (line.startsWith('Item is ')) {
      zones.add(line);
      continue;
    }
    if (line.startsWith('Game state: ')) flush();
    out.push(line);
  }
  flush();
  return out;
}
function photoLine(line) {
  return line.replace(/^Photo saved: (.*\/)?princess-spa-[\d-]+\.png$/, 'Photo saved: (the photo)');
}

function pixelRect([cx, cy, w, h], width, height) {
  const ppu = Math.min(width / 1920, height / 1080);
  const x0 = Math.round(width / 2 + (cx - w / 2) * ppu), y0 = Math.round(height / 2 - (cy + h / 2) * ppu);
  return [x0, y0, Math.round(w * ppu), Math.round(h * ppu)];
}
// The share of the rectangle's pixels that differ by much; then the rectangle is copied from
// `from` into `to`, so that the rest is compared alone.
function takeOut(to, from, rect) {
  const [x0, y0, w, h] = pixelRect(rect, to.width, to.height);
  let far = 0;
  for (let y = y0; y < y0 + h; ++y) {
    for (let x = x0; x < x0 + w; ++x) {
      const i = (y * to.width + x) * 4;
      const d = Math.max(...[0, 1, 2].map((c) => Math.abs(to.rgba[i + c] - from.rgba[i + c])));
      if (d > 64) ++far;
      to.rgba.set(from.rgba.subarray(i, i + 4), i);
    }
  }
  return far / (w * h);
}

function args() {
  const [mode, ...rest] = process.argv.slice(2);
  const a = { mode };
  for (let i = 0; i < rest.length; i += 2) a[rest[i].replace(/^--/, '')] = rest[i + 1];
  return a;
}

// The files the browser has finished downloading into `folder`, once `count` are there (or the
// time is up).
async function downloaded(folder, count, ms = 10000) {
  const done = () => readdirSync(folder).filter((f) => !/\.(crdownload|part)$/.test(f));
  for (const until = Date.now() + ms; done().length < count && Date.now() < until;) await sleep(100);
  await sleep(300);  // a download being renamed into place
  return done();
}

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

// The page's own problems (exceptions, failed loads) fail the run.
function watch(page, pageErrors) {
  page.on('pageerror', (e) => pageErrors.push(e.message));
  page.on('requestfailed', (r) => pageErrors.push(`cannot load ${r.url()}: ${r.failure()?.errorText}`));
}

async function openStepped(page, url, seed) {
  const pageErrors = [];
  watch(page, pageErrors);
  await page.goto(url + '?stepped' + (seed ? `&seed=${seed}` : ''));
  await page.waitForFunction(() => window.gameTest && window.gameTest.started, { timeout: 60000 });
  return { page, pageErrors };
}

function gameStates(lines) {
  return lines.filter((l) => l.startsWith('Game state: ')).map((l) => l.slice(12));
}

// The canvas as drawn reaches the screen at the browser's next frames: a screenshot taken before
// may show an earlier one.
function composited(page) {
  return page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

// Plays `steps` of the plan frame by frame: each frame's pointer events as real mouse events
// and its back key as Escape, then the frame; the plan's screenshots into `out` (their names
// pushed onto `shots`). Gives whether the mouse button was left down.
async function play(page, steps, out, shots) {
  const advance = (n) => page.evaluate((k) => window.gameTest.advance(k), n);
  let frame = 0;
  let held = false;
  let inputs = 0;            // what the game should have been handed so far
  let mouse = [-1, -1];      // where the mouse is
  for (const step of steps) {
    if (step.frame > frame) await advance(step.frame - frame);
    frame = step.frame;
    for (const [type, id, x, y] of step.pointers || []) {
      if (id !== -1) throw new Error(`the road uses the left mouse button only (pointer ${id})`);
      // A move to where the mouse already is makes no event (and changes nothing in the game).
      if (x !== mouse[0] || y !== mouse[1]) {
        await page.mouse.move(x, y);
        mouse = [x, y];
        if (held) ++inputs;
      }
      if (type === 0) await page.mouse.down();
      if (type === 2) await page.mouse.up();
      if (type !== 1) ++inputs;
      held = type === 0 ? true : type === 2 ? false : held;
    }
    if (step.back) {
      await page.keyboard.press('Escape');
      ++inputs;
    }
    // The events reach the page's handlers in their own time: the frame waits for them.
    await page.waitForFunction((n) => window.gameTest.inputs >= n, {}, inputs);
    await advance(1);
    frame += 1;
    for (const path of step.screenshots || []) {
      await page.waitForFunction(() => window.gameTest.frameShown());
      await composited(page);
      const name = basename(path);
      await page.screenshot({ path: join(out, name) });
      shots.push(name);
    }
  }
  return { held, frame };
}

function compareFigures(c) {
  return `${(c.farShare * 100).toFixed(3)} % of the pixels apart, mean difference ${c.mean.toFixed(2)}, ` +
    `worst tile ${(c.worstTile * 100).toFixed(0)} %`;
}
function alike(c) {
  return !c.sizeMismatch && c.farShare <= kFarShareLimit && c.mean <= kMeanLimit && c.worstTile <= kTileLimit;
}

// ---- The road, frame by frame --------------------------------------------------------------
async function road(a) {
  const plan = JSON.parse(readFileSync(a.plan, 'utf8'));
  mkdirSync(a.out, { recursive: true });
  const b = await launch(a.browser || 'chromium');
  const { page, pageErrors } = await openStepped(b.page, a.url, a.seed);
  const canvasPixels = await page.evaluate(() => [Frontend.canvas.width, Frontend.canvas.height]);
  check(canvasPixels[0] === 1920 && canvasPixels[1] === 1080, `the canvas is 1920 x 1080 (${canvasPixels})`);

  const shots = [];
  const { held, frame } = await play(page, plan.events, a.out, shots);
  if (plan.frames > frame) await page.evaluate((k) => window.gameTest.advance(k), plan.frames - frame);
  check(!held, 'every press of the road was released');

  // The same frames with the same input: the same log as the native replay, line for line.
  const log = await page.evaluate(() => window.gameTest.log.slice());
  writeFileSync(join(a.out, 'game.log'), log.join('\n') + '\n');
  const native = readFileSync(a.log, 'utf8').split('\n').filter((l) => l && !l.startsWith('Screenshot '));
  const expectedStates = gameStates(native);
  check(JSON.stringify(gameStates(log)) === JSON.stringify(expectedStates),
    `the screens in order: ${gameStates(log).join(' ')}`);
  for (const line of plan.expectedLog) check(log.includes(line), `the log has "${line}"`);
  const wholePixels = a.browser === 'firefox';
  const expected = (wholePixels ? zonesAsSets : (l) => l)(asInTheBrowser(native));
  const seen = (wholePixels ? zonesAsSets : (l) => l)(log.map(photoLine));
  const firstDifferent = expected.findIndex((l, i) => l !== seen[i]);
  check(firstDifferent < 0 && seen.length === expected.length,
    firstDifferent < 0 ? `the log equals the native replay's (${log.length} lines${wholePixels ? ', the zones of each screen as a set' : ''})`
      : `the log equals the native replay's: line ${firstDifferent + 1} is "${seen[firstDifferent]}", natively "${expected[firstDifferent]}"`);
  check(!log.some((l) => /^(ERROR|WARNING): /.test(l)), 'the game reported no errors');

  // The photo: one download, named as the desktop names its files, the picture of its moment.
  const photoLog = log.filter((l) => l.startsWith('Photo '));
  const downloads = await downloaded(b.downloads, 1);
  check(downloads.length === 1, `the camera's photo is one download (${downloads})`);
  if (downloads.length === 1) {
    const name = downloads[0];
    check(kPhotoName.test(name) && photoLog.length === 1 && photoLog[0] === `Photo saved: ${name}`,
      `the download is named by the date and time, as the log says (${name}; ${photoLog})`);
    const file = join(a.out, 'photo.png');
    copyFileSync(join(b.downloads, name), file);
    const photo = readPng(file);
    check(photo.width === 1920 && photo.height === 1080, `the photo is 1920 x 1080 (${photo.width} x ${photo.height})`);
    const folder = join(a.native, 'pictures', 'Princess Spa & Dress Up');
    const nativePhotos = existsSync(folder) ? readdirSync(folder).filter((f) => kPhotoName.test(f)) : [];
    if (nativePhotos.length !== 1) check(false, `one native photo in ${folder} (${nativePhotos})`);
    else {
      const c = compareImages(photo, readPng(join(folder, nativePhotos[0])));
      if (c.diff) writePng(join(a.out, 'photo.diff.png'), c.diff);
      check(alike(c), `the photo looks like the native one (${compareFigures(c)})`);
    }
  }

  const settings = await page.evaluate(() => window.gameTest.settings());
  check(/^GDPRInit=1$/m.test(settings || ''), 'the consent key is in the browser\'s storage');
  // The look the road photographed is in the album in the browser's storage, as the native one kept it.
  const keptLook = (text) => (text || '').split('\n').filter((l) => l.startsWith('look ')).map((l) => l.split(' ').slice(3).join(' '));
  const album = await page.evaluate(() => window.gameTest.album());
  const nativeLook = log.find((l) => l.startsWith('Look kept in the album: '));
  check(nativeLook && JSON.stringify(keptLook(album)) === JSON.stringify([nativeLook.slice(24)]),
    `the album in the browser's storage holds the look (${keptLook(album)})`);

  // Every screen against the native picture of the same frame.
  const report = [];
  for (const name of shots) {
    const nativeFile = join(a.native, kNativeStandIn[name] || name);
    if (!existsSync(nativeFile)) {
      check(false, `a native screenshot ${name}`);
      continue;
    }
    const browserShot = readPng(join(a.out, name)), nativeShot = readPng(nativeFile);
    for (const rect of kHiddenOnTheWeb[name] || []) {
      const apart = takeOut(browserShot, nativeShot, rect);
      check(apart > 0.3, `${name}: left out in the browser at ${rect.slice(0, 2)} (${(apart * 100).toFixed(0)} % apart)`);
    }
    const c = compareImages(browserShot, nativeShot);
    const corners = c.sizeMismatch ? 255 : cornerDifference(browserShot, nativeShot);
    report.push(`${name}: ${compareFigures(c)}, corners ${corners.toFixed(1)} apart`);
    if (c.diff) writePng(join(a.out, name.replace(/\.png$/, '.diff.png')), c.diff);
    check(alike(c) && corners <= kCornerLimit, `${name} looks like the native ${kNativeStandIn[name] || 'one'} ` +
      `(${compareFigures(c)}, corners ${corners.toFixed(1)} apart)`);
  }
  writeFileSync(join(a.out, 'compare.txt'), report.join('\n') + '\n');

  // A reload: the consent is remembered, so the main menu shows without its panel.
  await page.close();
  const again = await openStepped(await b.browser.newPage(), a.url);
  await again.page.evaluate(() => window.gameTest.advance(60));
  await again.page.waitForFunction(() => window.gameTest.frameShown());
  await composited(again.page);
  const reloaded = join(a.out, 'reload_main_menu.png');
  await again.page.screenshot({ path: reloaded });
  const withPanel = compareImages(readPng(reloaded), readPng(join(a.native, '01_main_menu_consent.png')));
  const without = compareImages(readPng(reloaded), readPng(join(a.native, '02_main_menu.png')));
  check(without.farShare < withPanel.farShare && without.farShare <= kFarShareLimit * 3,
    `after a reload the consent is not asked again (${(without.farShare * 100).toFixed(2)} % from the plain menu, ` +
    `${(withPanel.farShare * 100).toFixed(2)} % from the consent panel)`);
  const albumAfter = await again.page.evaluate(() => window.gameTest.album());
  check(albumAfter === album, 'after a reload the album is still in the browser\'s storage');
  pageErrors.push(...again.pageErrors);
  check(pageErrors.length === 0, `the page had no errors${pageErrors.length ? ': ' + pageErrors.join('; ') : ''}`);
  await b.close();
}

// ---- A photo the browser cannot make ---------------------------------------------------------
async function photoFails(a) {
  const plan = JSON.parse(readFileSync(a.plan, 'utf8'));
  mkdirSync(a.out, { recursive: true });
  const b = await launch(a.browser || 'chromium');
  // As a canvas whose pixels the browser could not give (a tablet short of memory) encodes.
  await b.page.evaluateOnNewDocument(() => { HTMLCanvasElement.prototype.toDataURL = () => 'data:,'; });
  const { page, pageErrors } = await openStepped(b.page, a.url, a.seed);
  // The road up to the moment the print would be in its corner; only the photo's pictures taken.
  const last = plan.events.findIndex((e) => (e.screenshots || []).some((p) => p.endsWith('13b_photo_print.png')));
  const steps = plan.events.slice(0, last + 1)
    .map((e) => ({ ...e, screenshots: (e.screenshots || []).filter((p) => /\/13[ab]_[^/]*$/.test(p)) }));
  await play(page, steps, a.out, []);
  const log = await page.evaluate(() => window.gameTest.log.slice());
  writeFileSync(join(a.out, 'game.log'), log.join('\n') + '\n');
  const photoLog = log.filter((l) => l.startsWith('Photo '));
  check(photoLog.length === 1 && photoLog[0] === 'Photo not saved: the browser cannot make a PNG of the photo',
    `the game knows the photo was not saved (${photoLog})`);
  const downloads = await downloaded(b.downloads, 1, 1000);
  check(downloads.length === 0, `nothing was downloaded (${downloads})`);
  check(pageErrors.length === 0, `the page had no errors${pageErrors.length ? ': ' + pageErrors.join('; ') : ''}`);
  await b.close();
}

// ---- A browser in French ---------------------------------------------------------------------
// navigator.languages ['fr-CA']: the page fetches French texts and voices only, and the road's
// first screens play in French.
async function language(a) {
  const plan = JSON.parse(readFileSync(a.plan, 'utf8'));
  mkdirSync(a.out, { recursive: true });
  const b = await launch(a.browser || 'chromium', { lang: 'fr-CA' });
  const fetched = [];
  b.page.on('request', (r) => fetched.push(new URL(r.url()).pathname));
  const { page, pageErrors } = await openStepped(b.page, a.url, a.seed);
  const languages = await page.evaluate(() => navigator.languages.slice());
  check(JSON.stringify(languages) === JSON.stringify(['fr-CA']), `the browser asks for ${languages}`);
  const last = plan.events.findIndex((e) => (e.screenshots || []).some((p) => p.endsWith('04_spa.png')));
  const steps = plan.events.slice(0, last + 1)
    .map((e) => ({ ...e, screenshots: (e.screenshots || []).filter((p) => /\/(01|02a)_[^/]*$/.test(p)) }));
  await play(page, steps, a.out, []);
  await page.evaluate(() => window.gameTest.advance(120));
  const log = await page.evaluate(() => window.gameTest.log.slice());
  writeFileSync(join(a.out, 'game.log'), log.join('\n') + '\n');
  check(log.includes('Language: fr (from the browser)'), 'the game plays in French');
  const voices = log.filter((l) => l.startsWith('Voice: '));
  check(voices.length >= 2 && voices.every((l) => l.startsWith('Voice: voices/fr/')), `French voices speak: ${voices.join(', ')}`);
  const other = fetched.filter((p) => /\/(voices|locale)\//.test(p) && !/\/(voices\/fr\/|locale\/fr\.mo)/.test(p));
  check(fetched.some((p) => p.endsWith('/locale/fr.mo')) && other.length === 0,
    `only the French texts and voices were fetched${other.length ? ' (also ' + other.slice(0, 3).join(', ') + ')' : ''}`);
  check(pageErrors.length === 0, `the page had no errors${pageErrors.length ? ': ' + pageErrors.join('; ') : ''}`);
  await b.close();

  // The privacy page a grown-up opens is the French one, the browser version's.
  const c = await launch(a.browser || 'chromium', { width: 1280, height: 720, lang: 'fr-CA' });
  await c.page.goto(a.url);
  await c.page.waitForFunction(() => Frontend.test.log.includes('Game state: MainMenuPanel'), { timeout: 60000 });
  await sleep(1500);  // the consent panel has grown in
  const { privacy } = await privacyThroughGate(c, c.page);
  const page2 = privacy ? await privacy.evaluate(() => ({ lang: document.documentElement.lang, text: document.body.innerText })) : null;
  check(privacy !== null && new URL(privacy.url()).pathname.endsWith('/docs/fr/privacy.html') && page2.lang === 'fr' &&
    /stockage du navigateur/.test(page2.text) && !/~\/\.local|~\/\.cache/.test(page2.text),
    `the privacy page opens in French, the browser version's (${privacy ? privacy.url() : 'no tab'})`);
  await c.close();
}

// ---- The first finger touch ------------------------------------------------------------------
// Nothing is run in the page until the tap has had its effect. What happens is told by a watcher
// put in before the page's own scripts (which hands the page no activation): every audio context
// the page makes and the full screen say their states in the console, and each time the page
// asks for the sound or full screen it is said in which event and whether that event carried the
// user's activation. Only then is the page asked.
// Headless Firefox has no sound output and no full screen: there the asks are what is checked.
function watchSoundAndFullScreen() {
  const asked = (what) => console.debug(`Asked for ${what} in ${window.event ? window.event.type : 'no event'}` +
    `${navigator.userActivation && navigator.userActivation.isActive ? ' with' : ' without'} activation`);
  const Real = window.AudioContext || window.webkitAudioContext;
  if (Real) {
    const resume = Real.prototype.resume;
    Real.prototype.resume = function (...args) { asked('the sound'); return resume.apply(this, args); };
    const Watched = class extends Real {
      constructor(...args) {
        super(...args);
        console.debug(`Sound: ${this.state}`);
        this.addEventListener('statechange', () => console.debug(`Sound: ${this.state}`));
      }
    };
    window.AudioContext = Watched;
    if (window.webkitAudioContext) window.webkitAudioContext = Watched;
  }
  document.addEventListener('fullscreenchange',
    () => console.debug(`Full screen: ${document.fullscreenElement ? 'on' : 'off'}`));
  const full = Element.prototype.requestFullscreen;
  Element.prototype.requestFullscreen = function (...args) { asked('full screen'); return full.apply(this, args); };
}
async function firstTouch(a) {
  const plan = JSON.parse(readFileSync(a.plan, 'utf8'));
  mkdirSync(a.out, { recursive: true });
  const b = await launch(a.browser || 'chromium', { width: 1024, height: 768, scale: 2, touch: true });
  const page = b.page;
  const pageErrors = [];
  watch(page, pageErrors);
  const said = [];
  let menu;
  const menuShown = new Promise((resolve) => { menu = resolve; });
  page.on('console', (m) => {
    said.push(m.text());
    if (m.text() === 'Game state: MainMenuPanel') menu();
  });
  await page.evaluateOnNewDocument(watchSoundAndFullScreen);
  await page.goto(a.url);
  await Promise.race([menuShown, sleep(60000)]);
  await sleep(1500);  // the consent panel has grown in
  const state = (lines) => ({
    sound: lines.filter((l) => l.startsWith('Sound: ')).pop()?.slice(7) || 'none',
    fullScreen: lines.filter((l) => l.startsWith('Full screen: ')).pop()?.slice(13) || 'off',
  });
  const before = state(said);
  // The tablet road's first tap (the plan is in the canvas's pixels, twice the CSS pixels).
  const first = plan.events.flatMap((e) => e.pointers || []).find(([type]) => type === 0);
  await page.touchscreen.tap(first[2] / 2, first[3] / 2);
  await sleep(1500);
  const after = state(said);
  const asks = said.filter((l) => l.startsWith('Asked for '));
  console.log(`     before the tap: sound ${before.sound}, full screen ${before.fullScreen}; ` +
    `1.5 s after one finger tap: sound ${after.sound}, full screen ${after.fullScreen}`);
  check(before.sound === 'suspended', `the sound waits for a touch (${before.sound})`);
  for (const what of ['the sound', 'full screen']) {
    const first = asks.find((l) => l.startsWith(`Asked for ${what} `));
    check(first && first.endsWith(' with activation'), `the tap asks for ${what} in an event with the user's activation (${first})`);
  }
  if (b.name === 'chromium') {
    check(after.sound === 'running', `one finger tap starts the sound (${after.sound})`);
    check(after.fullScreen === 'on', `one finger tap makes the page full screen (${after.fullScreen})`);
  }
  const asked = await page.evaluate(() => ({
    sound: Frontend.audio.context.state, fullScreen: document.fullscreenElement ? 'on' : 'off',
    inputs: Frontend.test.inputs,
  }));
  check(asked.sound === after.sound && asked.fullScreen === after.fullScreen,
    `the page says the same when asked (sound ${asked.sound}, full screen ${asked.fullScreen})`);
  check(asked.inputs === 2, `the tap reached the game as a press and a lift (${asked.inputs} events)`);
  await page.screenshot({ path: join(a.out, 'first_touch.png') });
  writeFileSync(join(a.out, 'console.txt'), said.join('\n') + '\n');
  check(pageErrors.length === 0, `the page had no errors${pageErrors.length ? ': ' + pageErrors.join('; ') : ''}`);
  await b.close();
}

// ---- The tablet: fingers in real time ----------------------------------------------------
async function tablet(a) {
  const plan = JSON.parse(readFileSync(a.plan, 'utf8'));
  mkdirSync(a.out, { recursive: true });
  const b = await launch('chromium', { width: 1024, height: 768, scale: 2, touch: true });
  const page = b.page;
  const pageErrors = [];
  watch(page, pageErrors);
  const cdp = await page.createCDPSession();
  // The sources' gains as Web Audio has them, read every 50 ms from the page's start (without the
  // driver calling into the page, which would hand it a user activation).
  await page.evaluateOnNewDocument(() => {
    window.sampledGains = [];
    setInterval(() => {
      if (typeof Frontend !== 'undefined' && Frontend.audio.context) window.sampledGains.push(Frontend.audio.gains());
    }, 50);
  });
  await page.goto(a.url);
  await page.waitForFunction(() => Frontend.test.log.includes('Game state: MainMenuPanel'), { timeout: 60000 });
  const canvasPixels = await page.evaluate(() => [Frontend.canvas.width, Frontend.canvas.height]);
  check(canvasPixels[0] === 2048 && canvasPixels[1] === 1536, `the canvas has the device's pixels, 2048 x 1536 (${canvasPixels})`);

  // The plan is in canvas pixels; touches are in CSS pixels. Every finger that is down is in
  // each touch event, as a touch screen reports them.
  const down = new Map();
  const touch = async (type, id, x, y) => {
    if (type === 0 || type === 1) down.set(id, { x: x / 2, y: y / 2, id });
    const points = [...down.values()];
    if (type === 2) down.delete(id);
    await cdp.send('Input.dispatchTouchEvent', {
      type: type === 0 ? 'touchStart' : type === 1 ? 'touchMove' : 'touchEnd',
      touchPoints: type === 2 ? [...down.values()] : points,
    });
  };
  // Up to the end of the first treatment: the frames of the plan before the second tool's tap.
  const firstTreatment = plan.events.findIndex((e) => (e.screenshots || []).some((s) => s.endsWith('05_spa_soaped.png')));
  const steps = plan.events.slice(0, firstTreatment + 1);
  const start = performance.now();
  for (const step of steps) {
    // Each frame of the plan at its time on the page's own clock (1/60 s a frame).
    const due = start + (step.frame * 1000) / 60;
    const wait = due - performance.now();
    if (wait > 0) await new Promise((r) => setTimeout(r, wait));
    for (const [type, id, x, y] of step.pointers || []) await touch(type, id < 0 ? 0 : id, x, y);
  }
  await sleep(1500);
  await page.screenshot({ path: join(a.out, 'tablet_spa_soaped.png') });
  const log = await page.evaluate(() => Frontend.test.log.slice());
  writeFileSync(join(a.out, 'tablet.log'), log.join('\n') + '\n');
  check(JSON.stringify(gameStates(log)) === JSON.stringify(['MainMenuPanel', 'CharacterSelectionPanel', 'Spa']),
    `fingers reach the spa: ${gameStates(log).join(' ')}`);
  const soaped = log.filter((l) => l.startsWith('Item is SoapZone'));
  check(new Set(soaped).size >= 3, `the finger's soap reached the girl (${soaped.length} zones soaped)`);
  // The first treatment done: the next tool's voice and button come, as in the native replay.
  check(await page.evaluate(() => Frontend.audio.context !== null), 'Web Audio is there');
  check(await page.evaluate(() => Frontend.audio.context.state === 'running'), 'the first touch unlocked the sound');
  // The music ducks under the voices on the device: its gain goes down to the ducked level.
  const music = (await page.evaluate(() => window.sampledGains)).flat().filter((g) => /gameBGSound/.test(g.file) && g.gain !== null)
    .map((g) => g.gain);
  const loud = Math.max(...music), low = Math.min(...music);
  check(music.length > 0 && low < loud * 0.5 && low > 0, `the music's gain ducks under the voices (${low.toFixed(2)} under ${loud.toFixed(2)})`);

  // The browser's back is the game's back key: from the spa it asks first.
  await page.goBack().catch(() => {});
  await page.waitForFunction(() => Frontend.test.log.filter((l) => l.startsWith('Game state: ')).length > 3,
    { timeout: 5000 }).catch(() => {});
  const after = gameStates(await page.evaluate(() => Frontend.test.log.slice()));
  check(after.length > 3 && page.url().startsWith(a.url), `the browser's back stays in the game and goes on (${after.slice(3).join(' ') || 'nothing'})`);
  check(pageErrors.length === 0, `the page had no errors${pageErrors.length ? ': ' + pageErrors.join('; ') : ''}`);
  await b.close();
}

// ---- A browser without what the game needs ---------------------------------------------------
// Each taken away before the page's own scripts run, as an older or locked-down browser has it;
// `words` finds the English message in the template, whose translation each language must show.
const kUnsupported = [
  { what: 'no JavaScript', noScript: true, words: /needs JavaScript\. Turn JavaScript on .* reload this page/ },
  { what: 'no WebAssembly', take: () => { delete window.WebAssembly; }, words: /no WebAssembly.* Update the browser/ },
  {
    what: 'no 2D canvas',
    take: () => {
      const get = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, ...rest) { return type === '2d' ? null : get.call(this, type, ...rest); };
    },
    words: /canvas is switched off.* Allow it in the browser's settings/,
  },
  { what: 'no ResizeObserver', take: () => { delete window.ResizeObserver; }, words: /too old for the game\. Update the browser/ },
];
// The browser's language for each of the game's, as a child's tablet may name it.
const kBrowserLanguages = { en: 'en-US', es: 'es-MX', fr: 'fr-CA', de: 'de-AT', it: 'it', pt_BR: 'pt-BR', ru: 'ru-RU' };
// The browser page's words of one catalogue (po/LANG.po), by their English text.
function pageWords(file) {
  const words = new Map();
  for (const block of readFileSync(new URL(`../../po/${file}`, import.meta.url), 'utf8').split(/\n[ \t]*\n/)) {
    const entry = {};
    let field = null;
    for (const line of block.split('\n')) {
      const m = /^(msgctxt|msgid|msgstr) (".*")$/.exec(line);
      if (m) entry[field = m[1]] = JSON.parse(m[2]);
      else if (field && /^".*"$/.test(line)) entry[field] += JSON.parse(line);
    }
    if (entry.msgctxt === 'browser page') words.set(entry.msgid, entry.msgstr || entry.msgid);
  }
  return words;
}
const plainText = (s) => s.replace(/\s+/g, ' ').trim();
async function unsupported(a) {
  mkdirSync(a.out, { recursive: true });
  const english = [...pageWords('princess-spa.pot').keys()];
  const languages = ['en', ...readFileSync(new URL('../../po/LINGUAS', import.meta.url), 'utf8').split('\n')
    .map((l) => l.trim()).filter((l) => l && !l.startsWith('#'))];
  const words = Object.fromEntries(languages.map((l) => [l, l === 'en' ? new Map(english.map((e) => [e, e])) : pageWords(`${l}.po`)]));
  const sayings = Object.fromEntries(kUnsupported.map((c) => [c.what, english.find((e) => c.words.test(e))]));
  for (const c of kUnsupported) check(sayings[c.what] !== undefined, `${c.what}: the template has its message`);
  const browser = a.browser || 'chromium';
  // Without JavaScript the page cannot know the browser's language: every language's line is there.
  const table = [{ lang: 'en', c: kUnsupported[0] }];
  for (const lang of languages) for (const c of kUnsupported.slice(1)) table.push({ lang, c });
  for (const { lang, c } of table) {
    const b = await launch(browser, { width: 1280, height: 720, lang: kBrowserLanguages[lang] || lang, noScript: c.noScript });
    const page = b.page;
    const pageErrors = [];
    watch(page, pageErrors);
    if (c.take) await page.evaluateOnNewDocument(c.take);
    if (c.noScript && browser === 'chromium') await page.setJavaScriptEnabled(false);
    await page.goto(a.url);
    await sleep(1500);
    await page.screenshot({ path: join(a.out, `${c.what.replace(/ /g, '_')}_${lang}.png`) });
    // Read with scripts on again: the page as it was parsed stays.
    if (c.noScript && browser === 'chromium') await page.setJavaScriptEnabled(true);
    const seen = await page.evaluate(() => ({
      text: document.getElementById('loading').innerText,
      lang: document.getElementById('message').lang,
      bar: getComputedStyle(document.getElementById('bar')).display,
      started: (() => { try { return Frontend.test.started; } catch (e) { return false; } })(),
    }));
    const text = plainText(seen.text);
    const said = c.noScript ? languages.every((l) => text.includes(plainText(words[l].get(sayings[c.what]) || '?')))
      : text === plainText(words[lang].get(sayings[c.what]) || '?') && seen.lang === lang.replace('_', '-');
    check(said && seen.bar === 'none' && !seen.started,
      `${c.what}, ${c.noScript ? 'in every language' : `in ${kBrowserLanguages[lang]}`}: the page says "${text}"` +
      `${seen.bar !== 'none' ? ' beside a loading bar' : ''}${seen.started ? ' and the game started' : ''}`);
    // Without JavaScript the browser drops the scripts the page asked for ahead.
    const errors = c.noScript ? pageErrors.filter((e) => !/^cannot load \S+\.js: /.test(e)) : pageErrors;
    check(errors.length === 0, `${c.what}: the page had no errors${errors.length ? ': ' + errors.join('; ') : ''}`);
    await b.close();
  }
}

// The privacy page as a grown-up opens it on a first visit at 1280 x 720: the consent's privacy
// link, then the number words of the gate's task tapped on its keypad. Gives the task and the
// new tab (null for either that did not come).
async function privacyThroughGate(b, page) {
  const at = (x, y) => [640 + x * (1280 / 1920), 360 - y * (1280 / 1920)];
  await page.mouse.click(...at(-170, -145));
  const task = await page.waitForFunction(() => Frontend.test.log.map((l) => /^Grown-up's gate opened: tap (\d) (\d) (\d)$/.exec(l))
    .find((m) => m)?.slice(1).map(Number), { timeout: 10000 }).then((h) => h.jsonValue(), () => null);
  await sleep(600);  // the gate's card has grown in
  const keyAt = (d) => at(100 + 155 * ((d - 1) % 3), 135 - 160 * Math.floor((d - 1) / 3));
  for (const d of (task || []).slice(0, -1)) await page.mouse.click(...keyAt(d));
  const [privacy] = await Promise.all([
    b.browser.waitForTarget((t) => t.type() === 'page' && t !== page.target(), { timeout: 10000 })
      .then(async (t) => { const p = await t.page(); await p.waitForNetworkIdle({ idleTime: 200 }).catch(() => {}); return p; },
        () => null),
    task ? page.mouse.click(...keyAt(task[2])) : Promise.resolve(),
  ]);
  return { task, privacy };
}

// ---- Offline and installable ----------------------------------------------------------------
async function offline(a) {
  // A profile of its own (launch makes one): in a private window nothing can be installed.
  const b = await launch('chromium', { width: 1280, height: 720 });
  const page = b.page;
  const pageErrors = [];
  page.on('pageerror', (e) => pageErrors.push(e.message));
  const servedBefore = readFileSync(a.served, 'utf8').length;
  await page.goto(a.url);
  await page.waitForFunction(() => Frontend.test.log.includes('Game state: MainMenuPanel'), { timeout: 60000 });
  const cdp = await page.createCDPSession();
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  check(installabilityErrors.length === 0,
    `the page can be added to a home screen${installabilityErrors.length ? ': ' + JSON.stringify(installabilityErrors) : ''}`);
  const kept = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const keys = await caches.keys();
    const cache = await caches.open(keys.find((k) => k.startsWith('princess-spa-')));
    return (await cache.keys()).length;
  });
  check(kept >= 10, `the service worker keeps the page's files (${kept})`);
  // What crossed the network for the page and its service worker's store together.
  const sent = new Map();
  let bytes = 0;
  for (const line of readFileSync(a.served, 'utf8').slice(servedBefore).split('\n').filter(Boolean)) {
    const [, path, status, size] = line.split(' ');
    if (status !== '200') continue;
    sent.set(path, (sent.get(path) || 0) + 1);
    bytes += Number(size);
  }
  const twice = [...sent].filter(([, n]) => n > 1).map(([path, n]) => `${path} ${n} times`);
  check(twice.length === 0 && sent.has('/game.data') && sent.has('/game.wasm'),
    `a first visit downloads each file once, the service worker's store included (${(bytes / 1048576).toFixed(2)} MiB ` +
    `in ${[...sent.values()].reduce((x, y) => x + y, 0)} downloads${twice.length ? '; ' + twice.join(', ') : ''})`);
  // The home-screen icons: the manifest's PNG ones and Apple's, each of the size it says.
  const icons = await page.evaluate(async () => {
    const bytes = async (src) => Array.from(new Uint8Array(await (await fetch(src)).arrayBuffer()));
    const manifest = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
    const pngs = manifest.icons.filter((i) => i.type === 'image/png');
    const apple = document.querySelector('link[rel=apple-touch-icon]');
    return {
      pngs: await Promise.all(pngs.map(async (i) => ({ ...i, bytes: await bytes(new URL(i.src, document.baseURI)) }))),
      apple: apple ? { sizes: apple.getAttribute('sizes'), bytes: await bytes(apple.href) } : null,
    };
  });
  const sized = (icon) => {
    try {
      const png = decodePng(Buffer.from(icon.bytes));
      return { ...png, right: icon.sizes === `${png.width}x${png.height}` };
    } catch (e) {
      return { right: false };
    }
  };
  for (const purpose of ['any', 'maskable']) {
    const these = icons.pngs.filter((i) => i.purpose === purpose);
    const sizes = these.map((i) => i.sizes);
    check(sizes.includes('192x192') && sizes.includes('512x512') && these.every((i) => sized(i).right),
      `PNG icons for home screens (${purpose}): ${sizes.join(', ') || 'none'}`);
  }
  const apple = icons.apple ? sized(icons.apple) : null;
  const opaque = apple && apple.rgba && apple.rgba.every((v, i) => i % 4 !== 3 || v === 255);
  check(apple !== null && apple.right && apple.width === 180 && opaque,
    `an apple-touch-icon of 180 x 180 with no transparency (${apple ? `${apple.width} x ${apple.height}${opaque ? '' : ', not opaque'}` : 'none'})`);

  // The privacy page: a relative link, in a new tab, once a grown-up has passed the gate.
  await sleep(1500);  // the consent panel has grown in
  const { task, privacy } = await privacyThroughGate(b, page);
  check(task !== null, `the privacy button asks a grown-up first (${task})`);
  check(privacy !== null && new URL(privacy.url()).pathname.endsWith('/docs/privacy.html'),
    `the privacy button opens the privacy page beside the game in a new tab (${privacy ? privacy.url() : 'no tab'})`);
  if (privacy) {
    // The browser version's words, none of the desktop's; a phone's width.
    const said = await privacy.evaluate(() => ({
      text: document.body.innerText, viewport: document.querySelector('meta[name=viewport]')?.content || '',
    }));
    const desktop = ['~/.local', '~/.cache', '~/Pictures', 'a file on this device', 'store page'].filter((w) => said.text.includes(w));
    check(/browser's storage/.test(said.text) && /download/.test(said.text) && desktop.length === 0 &&
      /width=device-width/.test(said.viewport),
      `the privacy page tells what the game keeps in the browser${desktop.length ? ', not "' + desktop.join('", "') + '"' : ''}` +
      ` (viewport "${said.viewport}")`);
    await privacy.close();
  }
  // The second visit without a network, for the page and its service worker alike:
  // everything comes from what the first visit kept.
  await page.setOfflineMode(true);
  for (const t of b.browser.targets().filter((t) => t.type() === 'service_worker')) {
    const sw = await t.createCDPSession();
    await sw.send('Network.enable');
    await sw.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  }
  await page.reload();
  const started = await page.waitForFunction(() => Frontend.test.log.includes('Game state: MainMenuPanel'),
    { timeout: 30000 }).then(() => true, () => false);
  check(started, 'without a network the page starts from what the first visit kept');
  // A grown-up picks another language while there is no network: its texts and voices were never
  // fetched, and the next start plays the language that was kept.
  const german = 1 + (await page.evaluate(() => kLanguages.indexOf('de')));
  await page.evaluate((key, n) => localStorage.setItem(key, `# settings 1\nlanguage=${n}\n# end\n`), 'princess-spa.settings', german);
  await page.reload();
  const keptPlays = await page.waitForFunction(() => Frontend.test.log.includes('Game state: MainMenuPanel'),
    { timeout: 30000 }).then(() => true, () => false);
  const said = await page.evaluate(() => Frontend.test.log.filter((l) => /cannot be fetched/.test(l)));
  check(keptPlays && said.length === 1 && /of de cannot be fetched.*: en plays/.test(said[0]),
    `without a network a language never fetched gives way to the one kept (${said[0] || 'nothing said'})`);
  check(pageErrors.length === 0, `the page had no errors${pageErrors.length ? ': ' + pageErrors.join('; ') : ''}`);
  await b.close();
}

const a = args();
try {
  if (a.mode === 'road') await road(a);
  else if (a.mode === 'language') await language(a);
  else if (a.mode === 'photo-fails') await photoFails(a);
  else if (a.mode === 'first-touch') await firstTouch(a);
  else if (a.mode === 'tablet') await tablet(a);
  else if (a.mode === 'unsupported') await unsupported(a);
  else if (a.mode === 'offline') await offline(a);
  else throw new Error('usage: road.mjs road|photo-fails|first-touch|tablet|unsupported|offline|language --url URL ...');
} catch (e) {
  failures.push(e.message);
  console.log(`FAIL ${e.stack || e.message}`);
}
console.log(failures.length ? `${failures.length} failed` : 'all passed');
process.exit(failures.length ? 1 : 0);

// The page's weight, start-up and idle cost in headless Chromium, each visit in a fresh browser
// context, from a server started for that visit alone (a cold server: nothing gzipped ahead):
// - the bytes that cross the network on a first visit (gzip, as served by tests/web/serve.mjs;
//   the service worker on, its store of the page's files included, as the server's log counts
//   them);
// - the time from navigation to the main menu's first whole frame shown (the animation frame
//   after the one that drew it), at device pixel ratio 1 and 2, unthrottled and with the CPU
//   throttled 4 x (a low-end tablet), against an empty page's first frame from the same server;
// - the CPU of all of Chromium's processes over IDLE_SECONDS on the idle main menu of a first
//   visit: from 5 s after its first frame (its decorations moving), and from 25 s after the
//   screen said it rests (30 s without a touch; a cloud on its way ends its 20 s drift), against
//   the same for the empty page from 5 s after its first frame.
// Medians of RUNS paired runs (page, empty page, page, ...).
// Usage: node bench/web_bench.mjs SITE_FOLDER [RUNS]   (the page in SITE/game/, SITE/empty.html,
// another build's page, if any, in SITE/before/)
// Env: WEB_PORT (the servers' port, default 8610), IDLE_SECONDS (10), PARTS (start,idle).
import { spawn } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch } from '../tests/web/browsers.mjs';
import { chromiumCpu } from './chromium_cpu.mjs';

const [site, runsArg] = process.argv.slice(2);
const runs = Number(runsArg || process.env.RUNS || 7);
const port = Number(process.env.WEB_PORT || 8610);
const idleSeconds = Number(process.env.IDLE_SECONDS || 10);
const serve = join(dirname(fileURLToPath(import.meta.url)), '../tests/web/serve.mjs');
const served = join(site, 'served.txt');
const b = await launch('chromium', { width: 1920, height: 1080 });

// A server of its own for one visit, its log of what it sent started afresh.
async function startServer() {
  const child = spawn(process.execPath, [serve, site, String(port), served], { stdio: ['ignore', 'pipe', 'inherit'] });
  await new Promise((resolve, reject) => {
    let text = '';
    child.stdout.on('data', (d) => { text += d; if (text.includes('Serving')) resolve(); });
    child.on('exit', () => reject(new Error(`the server did not start on port ${port}`)));
  });
  return child;
}
async function stopServer(child) {
  const gone = new Promise((r) => child.once('exit', r));
  child.kill();
  await gone;
}
// The bytes of the bodies the server has sent.
const sentBytes = () => readFileSync(served, 'utf8').split('\n').filter(Boolean)
  .reduce((sum, line) => sum + Number(line.split(' ')[3]), 0);


async function visit(path, isGame, { dpr = 1, throttle = 1, idle = false, rests = true } = {}) {
  const server = await startServer();
  const context = await b.browser.createBrowserContext();
  const tab = await context.newPage();
  // The game's log comes to the console: when the main menu is there, when the screen rests.
  let menu = null, rested = null;
  const menuNow = new Promise((r) => { menu = r; });
  const restedNow = new Promise((r) => { rested = r; });
  tab.on('console', (m) => {
    if (m.text() === 'Game state: MainMenuPanel') menu();
    if (m.text().startsWith('Screen at rest')) rested();
  });
  await tab.setViewport({ width: 1920 / dpr, height: 1080 / dpr, deviceScaleFactor: dpr });
  if (throttle !== 1) await tab.emulateCPUThrottling(throttle);
  await tab.goto(`http://127.0.0.1:${port}/${path}`);
  let ms;
  if (idle) {
    // Nothing is run in the page: the driver's calls hand it a user activation, which a visit
    // without a touch does not have (a sound context made after one would run).
    if (isGame) await menuNow;
  } else if (isGame) {
    await tab.waitForFunction(() => performance.getEntriesByName('main-menu-first-frame-shown').length > 0, { timeout: 120000 });
    ms = await tab.evaluate(() => performance.getEntriesByName('main-menu-first-frame-shown')[0].startTime);
    // The service worker's store filled: what it fetched counts too.
    await tab.evaluate(async () => {
      await navigator.serviceWorker.ready;
      return (await caches.keys()).length;
    });
  } else {
    ms = await tab.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r(performance.now())))));
  }
  await new Promise((r) => setTimeout(r, 300));  // the server's last lines
  const bytes = sentBytes();
  let cpu = null, restCpu = null;
  const root = b.browser.process().pid;
  const cpuOver = async () => {
    const c0 = chromiumCpu(root), t0 = performance.now();
    await new Promise((r) => setTimeout(r, idleSeconds * 1000));
    return (chromiumCpu(root) - c0) / ((performance.now() - t0) / 1000) * 100;
  };
  if (idle) {
    await new Promise((r) => setTimeout(r, 5000));
    cpu = await cpuOver();
    if (isGame && rests) {
      const late = await Promise.race([restedNow.then(() => false), new Promise((r) => setTimeout(() => r(true), 60000))]);
      if (late) throw new Error('the idle main menu did not say it rests within 60 s');
      await new Promise((r) => setTimeout(r, 25000));
      restCpu = await cpuOver();
    }
  }
  await context.close();
  await stopServer(server);
  return { ms, bytes, cpu, restCpu };
}

const median = (xs) => xs.slice().sort((x, y) => x - y)[Math.floor(xs.length / 2)];
const mib = (n) => (n / 1048576).toFixed(2);
// Another build's page (WEB_BEFORE, in SITE/before/), visited in the same rounds: a before and after.
const before = existsSync(join(site, 'before'));
const cell = (xs, f) => (before ? ` | ${f(median(xs))}` : '');
const rows = [];
let firstBytes = null, emptyBytes = null, beforeBytes = [];
// PARTS=idle or PARTS=start: only the idle figures, or only the start-up ones (and the bytes).
const parts = process.env.PARTS || 'start,idle';
const starts = parts.includes('start') ? [{ dpr: 1, throttle: 1 }, { dpr: 2, throttle: 1 }, { dpr: 1, throttle: 4 }, { dpr: 2, throttle: 4 }] : [];
for (const c of starts) {
  const game = [], floor = [], old = [];
  for (let i = 0; i < runs; ++i) {
    game.push(await visit('game/', true, c));
    if (before) old.push(await visit('before/', true, c));
    floor.push(await visit('empty.html', false, c));
  }
  if (firstBytes === null) {
    firstBytes = median(game.map((r) => r.bytes));
    emptyBytes = median(floor.map((r) => r.bytes));
    beforeBytes = old.map((r) => r.bytes);
  }
  const g = median(game.map((r) => r.ms)), f = median(floor.map((r) => r.ms));
  const goal = c.throttle === 4 ? '< 800 ms' : '';
  rows.push(`| navigation to the main menu's first whole frame shown, pixel ratio ${c.dpr}, CPU ` +
    `${c.throttle === 1 ? 'unthrottled' : `throttled ${c.throttle} x`} (median of ${runs}) | ${g.toFixed(0)} ms | ` +
    `${f.toFixed(0)} ms (its first frame)${cell(old.map((r) => r.ms), (x) => `${x.toFixed(0)} ms`)} | ${goal} | ${goal ? (g < 800 ? 'yes' : 'no') : ''} |`);
}
const idleGame = [], restGame = [], idleFloor = [], idleBefore = [];
for (let i = 0; i < (parts.includes('idle') ? Math.min(runs, 3) : 0); ++i) {
  const g = await visit('game/', true, { idle: true });
  idleGame.push(g.cpu);
  restGame.push(g.restCpu);
  if (before) idleBefore.push((await visit('before/', true, { idle: true, rests: false })).cpu);
  idleFloor.push((await visit('empty.html', false, { idle: true })).cpu);
}
await b.close();
const ig = median(idleGame), ir = median(restGame), ifl = median(idleFloor);
console.log(`| figure | page | empty page (same run)${before ? ' | the other build (same run)' : ''} | goal | met |`);
console.log(`| --- | --- | ---${before ? ' | ---' : ''} | --- | --- |`);
if (starts.length) console.log(`| transferred on a first visit (gzip, service worker on) | ${mib(firstBytes)} MiB | ${(emptyBytes / 1024).toFixed(1)} KiB${cell(beforeBytes, (x) => `${mib(x)} MiB`)} | < 2 MiB | ${firstBytes < 2 * 1048576 ? 'yes' : 'no'} |`);
for (const r of rows) console.log(r);
if (idleGame.length) console.log(`| CPU of all Chromium's processes, idle main menu of a first visit, ${idleSeconds} s from 5 s after its first frame, decorations moving (median of ${idleGame.length}) | ${ig.toFixed(2)} % core | ${ifl.toFixed(2)} % core${cell(idleBefore, (x) => `${x.toFixed(2)} % core`)} | < 1 % | ${ig < 1 ? 'yes' : 'no'} |`);
if (idleGame.length) console.log(`| CPU of all Chromium's processes, idle main menu at rest (30 s without a touch), ${idleSeconds} s from 25 s after it rested (median of ${restGame.length}) | ${ir.toFixed(2)} % core | ${ifl.toFixed(2)} % core${before ? ' | ' : ''} | < 1 % | ${ir < 1 ? 'yes' : 'no'} |`);

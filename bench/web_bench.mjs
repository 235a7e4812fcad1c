// The page's weight and start-up in headless Chromium: the bytes that cross the network on a
// first visit (gzip, as served by tests/web/serve.mjs; the service worker on, its store of the
// page's files included, as the server's log counts them), and the time from navigation to the
// main menu's first whole frame against the same for an empty page from the same server.
// Medians of RUNS paired runs (page, empty page, page, ...), each in a fresh browser context.
// Usage: node bench/web_bench.mjs URL_OF_PAGE URL_OF_EMPTY_PAGE SERVER_LOG [RUNS]
import { readFileSync } from 'node:fs';
import { launch } from '../tests/web/browsers.mjs';

const [page, empty, served, runsArg] = process.argv.slice(2);
const runs = Number(runsArg || process.env.RUNS || 7);
const b = await launch('chromium', { width: 1920, height: 1080 });

// The bytes of the bodies the server has sent so far.
const sentBytes = () => readFileSync(served, 'utf8').split('\n').filter(Boolean)
  .reduce((sum, line) => sum + Number(line.split(' ')[3]), 0);

async function visit(url, isGame) {
  const context = await b.browser.createBrowserContext();
  const tab = await context.newPage();
  await tab.setViewport({ width: 1920, height: 1080 });
  const before = sentBytes();
  await tab.goto(url);
  let ms;
  if (isGame) {
    await tab.waitForFunction(() => performance.getEntriesByName('main-menu-first-frame').length > 0, { timeout: 60000 });
    ms = await tab.evaluate(() => performance.getEntriesByName('main-menu-first-frame')[0].startTime);
    // The service worker's store filled: what it fetched counts too.
    await tab.evaluate(async () => {
      await navigator.serviceWorker.ready;
      const keys = await caches.keys();
      return keys.length;
    });
  } else {
    // The empty page's first frame: the next animation frame after it has loaded.
    ms = await tab.evaluate(() => new Promise((r) => requestAnimationFrame(() => r(performance.now()))));
  }
  await new Promise((r) => setTimeout(r, 300));  // the server's last lines
  const bytes = sentBytes() - before;
  await context.close();
  return { ms, bytes };
}

const game = [], floor = [];
for (let i = 0; i < runs; ++i) {
  game.push(await visit(page, true));
  floor.push(await visit(empty, false));
}
await b.close();
const median = (xs) => xs.slice().sort((x, y) => x - y)[Math.floor(xs.length / 2)];
const g = median(game.map((r) => r.ms)), f = median(floor.map((r) => r.ms));
const size = median(game.map((r) => r.bytes));
const mib = (b) => (b / 1048576).toFixed(2);
console.log(`| figure | page | empty page (same server, same run) | goal |`);
console.log(`| --- | --- | --- | --- |`);
console.log(`| transferred on a first visit (gzip, service worker on) | ${mib(size)} MiB | ${(median(floor.map((r) => r.bytes)) / 1024).toFixed(1)} KiB | < 3 MiB |`);
console.log(`| navigation to the main menu's first whole frame (median of ${runs}) | ${g.toFixed(0)} ms | ${f.toFixed(0)} ms (first frame) | < 1 s |`);
console.log(`| the game's own share (page - empty page) | ${(g - f).toFixed(0)} ms | | |`);

// The page's weight and start-up in headless Chromium: the bytes that cross the network on a
// first visit (gzip, as served by tests/web/serve.mjs), and the time from navigation to the
// main menu's first whole frame against the same for an empty page from the same server.
// Medians of RUNS paired runs (page, empty page, page, ...), each in a fresh browser context.
// Usage: node bench/web_bench.mjs URL_OF_PAGE URL_OF_EMPTY_PAGE [RUNS]
import { chromium } from '../tests/web/node_modules/playwright-core/index.mjs';
import { execFileSync } from 'node:child_process';

const [page, empty, runsArg] = process.argv.slice(2);
const runs = Number(runsArg || process.env.RUNS || 7);
const chromiumPath = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const browser = await chromium.launch({
  executablePath: chromiumPath,
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});

async function visit(url, isGame) {
  const context = await browser.newContext({ viewport: { width: 1920, height: 1080 }, serviceWorkers: 'block' });
  const tab = await context.newPage();
  const cdp = await context.newCDPSession(tab);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  let bytes = 0;
  cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
  await tab.goto(url);
  let ms;
  if (isGame) {
    await tab.waitForFunction(() => performance.getEntriesByName('main-menu-first-frame').length > 0, null, { timeout: 60000 });
    ms = await tab.evaluate(() => performance.getEntriesByName('main-menu-first-frame')[0].startTime);
  } else {
    // The empty page's first frame: the next animation frame after it has loaded.
    ms = await tab.evaluate(() => new Promise((r) => requestAnimationFrame(() => r(performance.now()))));
  }
  await context.close();
  return { ms, bytes };
}

const game = [], floor = [];
for (let i = 0; i < runs; ++i) {
  game.push(await visit(page, true));
  floor.push(await visit(empty, false));
}
await browser.close();
const median = (xs) => xs.slice().sort((x, y) => x - y)[Math.floor(xs.length / 2)];
const g = median(game.map((r) => r.ms)), f = median(floor.map((r) => r.ms));
const size = median(game.map((r) => r.bytes));
const mib = (b) => (b / 1048576).toFixed(2);
console.log(`| figure | page | empty page (same server, same run) | goal |`);
console.log(`| --- | --- | --- | --- |`);
console.log(`| transferred on a first visit (gzip) | ${mib(size)} MiB | ${(median(floor.map((r) => r.bytes)) / 1024).toFixed(1)} KiB | < 3 MiB |`);
console.log(`| navigation to the main menu's first whole frame (median of ${runs}) | ${g.toFixed(0)} ms | ${f.toFixed(0)} ms (first frame) | < 1 s |`);
console.log(`| the game's own share (page - empty page) | ${(g - f).toFixed(0)} ms | | |`);

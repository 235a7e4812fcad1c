// Calm motion in the browser: a page opened in headless Chromium that asks for reduced motion
// (prefers-reduced-motion: reduce) starts with calm motion on, and one that does not, without.
//   node calm.mjs --url URL        exits 0 when both hold
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';

const url = process.argv[process.argv.indexOf('--url') + 1];
function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('which', [name]).toString().trim();
    } catch (e) { /* next */ }
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

const kLine = 'Calm motion: on, as the device asks for reduced motion';
const browser = await chromium.launch({ executablePath: chromiumPath(), args: ['--disable-gpu', '--no-first-run'] });
let failed = false;
for (const reducedMotion of ['reduce', 'no-preference']) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, reducedMotion });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => Frontend.test.log.includes('Game state: MainMenuPanel'), null, { timeout: 60000 });
  const calm = await page.evaluate((line) => Frontend.test.log.includes(line), kLine);
  const ok = calm === (reducedMotion === 'reduce');
  console.log(`${ok ? 'ok  ' : 'FAIL'} prefers-reduced-motion: ${reducedMotion}: calm motion ${calm ? 'on' : 'off'}`);
  failed ||= !ok;
  await context.close();
}
await browser.close();
process.exit(failed ? 1 : 0);

// Calm motion in the browser: the page opened in headless Chromium that asks for reduced motion
// (prefers-reduced-motion: reduce) starts with calm motion on, and one that does not, without.
//   node calm.mjs --url URL        exits 0 when both hold
import { launch } from './browsers.mjs';

const url = process.argv[process.argv.indexOf('--url') + 1];
const kLine = 'Calm motion: on, as the device asks for reduced motion';
let failed = false;
for (const motion of ['reduce', 'no-preference']) {
  const b = await launch('chromium', { width: 1280, height: 720 });
  try {
    await b.page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: motion }]);
    await b.page.goto(url);
    await b.page.waitForFunction(() => Frontend.test.log.includes('Game state: MainMenuPanel'), { timeout: 60000 });
    const calm = await b.page.evaluate((line) => Frontend.test.log.includes(line), kLine);
    const ok = calm === (motion === 'reduce');
    console.log(`${ok ? 'ok  ' : 'FAIL'} prefers-reduced-motion: ${motion}: calm motion ${calm ? 'on' : 'off'}`);
    failed ||= !ok;
  } finally {
    await b.close();
  }
}
process.exit(failed ? 1 : 0);

// The grown-ups' settings in the browser, in headless Chromium or Firefox (--browser firefox):
// - a page that asks for reduced motion (prefers-reduced-motion: reduce) starts with calm motion
//   on, and one that does not, without;
// - with one-switch play in the stored settings, the ring moves over the consent's buttons and
//   a real press of the space bar chooses the one it shows.
//   node access.mjs --url URL [--browser chromium|firefox]        exits 0 when all hold
import { launch } from './browsers.mjs';

const url = process.argv[process.argv.indexOf('--url') + 1];
const browser = process.argv.includes('--browser') ? process.argv[process.argv.indexOf('--browser') + 1] : 'chromium';
const kSettingsKey = 'princess-spa.settings';
let failed = false;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  failed ||= !ok;
}
const menuShown = (page) =>
  page.waitForFunction(() => Frontend.test.log.includes('Game state: MainMenuPanel'), { timeout: 60000 });

const kCalm = 'Calm motion: on, as the device asks for reduced motion';
for (const motion of ['reduce', 'no-preference']) {
  const b = await launch(browser, { width: 1280, height: 720, reducedMotion: motion });
  try {
    await b.page.goto(url);
    await menuShown(b.page);
    const calm = await b.page.evaluate((line) => Frontend.test.log.includes(line), kCalm);
    check(calm === (motion === 'reduce'), `prefers-reduced-motion: ${motion}: calm motion ${calm ? 'on' : 'off'}`);
  } finally {
    await b.close();
  }
}

{
  const b = await launch(browser, { width: 1280, height: 720 });
  try {
    // The settings are in the browser's storage before the page's own scripts run (set on a
    // running page, the game's next save of its settings could write over them).
    await b.page.evaluateOnNewDocument((key) => localStorage.setItem(key, '# settings 1\none_switch=1\nswitch_pace_ms=2000\n# end\n'),
      kSettingsKey);
    await b.page.goto(url);
    await menuShown(b.page);
    await b.page.waitForFunction(() => Frontend.test.log.some((l) => l.startsWith('Switch: ')), { timeout: 20000 });
    const shown = await b.page.evaluate(() => Frontend.test.log.filter((l) => l.startsWith('Switch: ')).pop().slice(8));
    await b.page.keyboard.press(' ');  // the space bar (WebDriver BiDi knows it by its character only)
    const chose = await b.page.waitForFunction(() => Frontend.test.log.find((l) => l.startsWith('Switch chose: ')),
      { timeout: 5000 }).then((h) => h.jsonValue(), () => null);
    check(chose === `Switch chose: ${shown}`, `the space bar chooses what the ring shows (${shown}; ${chose})`);
  } finally {
    await b.close();
  }
}
process.exit(failed ? 1 : 0);

// The settings in the browser's storage, in headless Chromium: a value under the game's key
// that is not the game's (text, binary, 4 MB) is replaced by the game's own at its first save,
// said once; with the storage full nothing is stored, that is said once, and the game plays on.
//   node storage.mjs --url URL      (Chromium as browsers.mjs finds it; exits 0 when all passed)
import { launch, sleep } from './browsers.mjs';

const url = process.argv[process.argv.indexOf('--url') + 1];
const kKey = 'princess-spa.settings';
const kAlbumKey = 'princess-spa.album';

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

// A visit with `prepare` run on the page's storage first (a visit before this one left it so):
// the game's first frames, then its log and what is stored under its key.
async function visit(prepare, arg) {
  const b = await launch('chromium', { width: 960, height: 540 });  // a profile of its own
  const page = b.page;
  const pageErrors = [];
  page.on('pageerror', (e) => pageErrors.push(e.message));
  // The storage is set from another file of the site, so that no game page saves over it.
  await page.goto(url + 'manifest.webmanifest');
  await page.evaluate(prepare, arg);
  await page.goto(url + '?stepped');
  await page.waitForFunction(() => window.gameTest && window.gameTest.started, { timeout: 60000 });
  // Frames until one is on the canvas (a frame waits for its pictures), then some more: the
  // settings are saved after a drawn frame.
  let running = true;
  for (let i = 0; i < 600 && running; ++i) {
    running = await page.evaluate(() => window.gameTest.advance(1));
    if (await page.evaluate(() => window.gameTest.picturesLoading() === 0 && window.gameTest.frameShown())) break;
    await sleep(20);
  }
  running = running && await page.evaluate(() => window.gameTest.advance(30) && window.gameTest.advance(30));
  const log = await page.evaluate(() => window.gameTest.log.slice());
  const stored = await page.evaluate((k) => localStorage.getItem(k), kKey);
  const album = await page.evaluate((k) => localStorage.getItem(k), kAlbumKey);
  await b.close();
  return { running, log, stored, album, pageErrors };
}

{
  const foreign = {
    'a short text': 'shopping: milk, eggs\n',
    'binary': Array.from({ length: 3000 }, (_, i) => String.fromCharCode((i * 7919) % 65536)).join(''),
    '4 MB': '# settings 1\n' + 'x'.repeat(4 << 20),
  };
  for (const [name, value] of Object.entries(foreign)) {
    const v = await visit(([k, text]) => localStorage.setItem(k, text), [kKey, value]);
    check(v.running && v.pageErrors.length === 0, `${name}: the game runs (${v.pageErrors})`);
    check(/^# settings 1\n(.*\n)*GDPRInit=0\n# end\n$/.test(v.stored || ''), `${name}: replaced by the game's settings (${JSON.stringify((v.stored || '').slice(0, 60))})`);
    check(v.log.filter((l) => /were not the game's: they are replaced/.test(l)).length === 1, `${name}: said once`);
  }
  // Full: filler keys take all the room there is.
  const full = await visit(() => {
    localStorage.clear();
    let chunk = 'f'.repeat(1 << 20);
    for (let i = 0; chunk.length > 0; ++i) {
      try {
        localStorage.setItem(`filler${i}`, chunk);
      } catch (e) {
        chunk = chunk.slice(0, chunk.length >> 1);
      }
    }
  });
  check(full.running && full.pageErrors.length === 0, `full storage: the game runs (${full.pageErrors})`);
  check(full.stored === null, 'full storage: nothing stored');
  const said = full.log.filter((l) => /^WARNING: The browser cannot store the settings \(QuotaExceededError\)/.test(l));
  check(said.length === 1, `full storage: said once (${full.log.filter((l) => /^WARNING/.test(l))})`);
  // Nothing said where all is well.
  const plain = await visit(() => localStorage.clear());
  check(/GDPRInit=0/.test(plain.stored || '') && !plain.log.some((l) => /^WARNING/.test(l)),
    `an empty storage: the settings stored, nothing said (${plain.log.filter((l) => /^WARNING/.test(l))})`);
}
{
  // The child's album under its own key: a whole one stays as it is; one that is not the game's
  // is taken away, said once; a damaged one of the game's is set aside by the game, said once,
  // and the key emptied with it.
  const whole = '# album 1\nlook 00ab 1767400000 character_2 dress_3 crown_1\n# end\n';
  const cases = [
    ['a whole album', whole, whole, /^$/],
    ['a short text', 'shopping: milk, eggs\n', null, /The album in this browser's storage was not the game's: it is replaced/],
    ['4 MB', '# album 1\n' + 'x'.repeat(4 << 20), null, /The album in this browser's storage was not the game's/],
    ['cut short', whole.slice(0, -6), null, /^WARNING: Album file '\/settings\/album.txt' is damaged; it is kept aside/],
  ];
  for (const [name, value, left, said] of cases) {
    const v = await visit(([k, text]) => { localStorage.clear(); localStorage.setItem(k, text); }, [kAlbumKey, value]);
    check(v.running && v.pageErrors.length === 0, `album, ${name}: the game runs (${v.pageErrors})`);
    check(v.album === left, `album, ${name}: ${left === null ? 'taken away' : 'left as it was'} (${JSON.stringify((v.album || '').slice(0, 60))})`);
    const warnings = v.log.filter((l) => /^WARNING/.test(l));
    check(said.source === '^$' ? warnings.length === 0 : warnings.length === 1 && said.test(warnings[0]),
      `album, ${name}: ${said.source === '^$' ? 'nothing said' : 'said once'} (${warnings})`);
  }
}
if (failures.length) {
  console.log(`FAIL: ${failures.length} of the storage checks`);
  process.exit(1);
}
console.log('PASS: the browser replaces a stored value not its own and says when nothing can be stored');

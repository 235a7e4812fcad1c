// What a page that keeps a little of its screen moving costs Chromium, by way of drawing it:
// bare pages (no game) with a 1920 x 1080 canvas, each variant in a fresh browser context, the
// CPU of all of Chromium's processes over IDLE_SECONDS from 3 s after the page loaded, medians of
// ROUNDS interleaved rounds (every variant once a round). For choosing how the game's idle
// screens move: a canvas changed at a given rate with one context setting or another, or the
// moving part as a layer of the page over a still canvas, animated by CSS on the compositor.
// Usage: node bench/web_idle_options.mjs   (Env: ROUNDS 3, IDLE_SECONDS 10, WEB_PORT 8610, ONLY a regex)
import { createServer } from 'node:http';
import { launch } from '../tests/web/browsers.mjs';
import { chromiumCpu } from './chromium_cpu.mjs';

const rounds = Number(process.env.ROUNDS || 3);
const idleSeconds = Number(process.env.IDLE_SECONDS || 10);
const port = Number(process.env.WEB_PORT || 8610);

// A canvas filled once; `rate` times a second a 100 x 100 square of it changes colour.
const canvasPage = (options, rate) => `<canvas id=c width=1920 height=1080 style="position:fixed;inset:0;width:100%;height:100%"></canvas>
<script>
const g = c.getContext('2d', ${JSON.stringify(options)});
g.fillStyle = '#fde'; g.fillRect(0, 0, 1920, 1080);
let n = 0;
${rate ? `setInterval(() => { g.fillStyle = ++n % 2 ? '#c47' : '#48c'; g.fillRect(900, 500, 100, 100); }, ${1000 / rate});` : ''}
</script>`;
// A still canvas with a 100 x 100 box over it that the compositor moves (a CSS animation of its
// transform), continuously or in `steps` jumps a second.
const layerPage = (steps) => `<style>
@keyframes bob { from { transform: translateY(0) } to { transform: translateY(24px) } }
#d { position: fixed; left: 900px; top: 500px; width: 100px; height: 100px; background: #c47; will-change: transform;
     animation: bob 1s ${steps ? `steps(${steps})` : 'ease-in-out'} infinite alternate; }
</style>${canvasPage({ alpha: false }, 0)}<div id=d></div>`;
// The same box moved from a timer by the page's script.
const scriptedLayerPage = (rate) => `${canvasPage({ alpha: false }, 0)}<div id=d style="position:fixed;left:900px;top:500px;width:100px;height:100px;background:#c47;will-change:transform"></div>
<script>let k = 0; setInterval(() => { d.style.transform = 'translateY(' + (++k % 2 ? 24 : 0) + 'px)'; }, ${1000 / rate});</script>`;

const variants = {
  'empty page': '',
  'still canvas': canvasPage({ alpha: false }, 0),
  'canvas changed 7.5 a second (alpha false)': canvasPage({ alpha: false }, 7.5),
  'canvas changed 7.5 a second (alpha true)': canvasPage({ alpha: true }, 7.5),
  'canvas changed 7.5 a second (desynchronized)': canvasPage({ alpha: false, desynchronized: true }, 7.5),
  'canvas changed 7.5 a second (willReadFrequently)': canvasPage({ alpha: false, willReadFrequently: true }, 7.5),
  'canvas changed 2.5 a second': canvasPage({ alpha: false }, 2.5),
  'canvas changed once a second': canvasPage({ alpha: false }, 1),
  'CSS-animated layer over a still canvas (smooth)': layerPage(0),
  'CSS-animated layer over a still canvas (8 steps a second)': layerPage(8),
  'layer moved by script 7.5 a second': scriptedLayerPage(7.5),
  'still canvas, an audio context made (suspended, no touch)': `${canvasPage({ alpha: false }, 0)}<script>new AudioContext();</script>`,
  'still canvas, a timer twice a second': `${canvasPage({ alpha: false }, 0)}<script>setInterval(() => {}, 500);</script>`,
};
// ONLY=regex: just the variants whose names match.
if (process.env.ONLY) for (const k of Object.keys(variants)) if (!new RegExp(process.env.ONLY).test(k)) delete variants[k];

const server = createServer((req, res) => {
  const name = decodeURIComponent(req.url.slice(1));
  res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
  res.end(`<!doctype html><meta charset=utf-8><body style="margin:0">${variants[name] ?? ''}`);
});
await new Promise((r) => server.listen(port, '127.0.0.1', r));


const b = await launch('chromium', { width: 1920, height: 1080 });
const root = b.browser.process().pid;
const figures = new Map(Object.keys(variants).map((k) => [k, []]));
for (let r = 0; r < rounds; ++r) {
  for (const name of Object.keys(variants)) {
    const context = await b.browser.createBrowserContext();
    const tab = await context.newPage();
    await tab.goto(`http://127.0.0.1:${port}/${encodeURIComponent(name)}`);
    await new Promise((ok) => setTimeout(ok, 3000));
    const c0 = chromiumCpu(root), t0 = performance.now();
    await new Promise((ok) => setTimeout(ok, idleSeconds * 1000));
    figures.get(name).push((chromiumCpu(root) - c0) / ((performance.now() - t0) / 1000) * 100);
    await context.close();
  }
}
await b.close();
server.close();
const median = (xs) => xs.slice().sort((x, y) => x - y)[Math.floor(xs.length / 2)];
console.log(`| page (1920 x 1080, ${idleSeconds} s, median of ${rounds}) | CPU of all Chromium's processes |`);
console.log('| --- | --- |');
for (const [name, xs] of figures) console.log(`| ${name} | ${median(xs).toFixed(2)} % core (${xs.map((x) => x.toFixed(2)).join(', ')}) |`);

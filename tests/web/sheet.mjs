// One picture of a browser's road: every screenshot of a folder (not the comparisons' .diff
// pictures), each a sixth of its size, four to a row in the order of their names.
//   node sheet.mjs FOLDER OUT.png
import { readdirSync } from 'node:fs';
import { join } from 'node:path';
import { readPng, writePng } from './images.mjs';

const [folder, out] = process.argv.slice(2);
const kColumns = 4;
const kShrink = 6;
const names = readdirSync(folder).filter((f) => f.endsWith('.png') && !f.endsWith('.diff.png')).sort();
if (!names.length) throw new Error(`no screenshots in ${folder}`);
const shots = names.map((n) => readPng(join(folder, n)));
const w = Math.floor(shots[0].width / kShrink), h = Math.floor(shots[0].height / kShrink);
const rows = Math.ceil(shots.length / kColumns);
const sheet = { width: w * kColumns, height: h * rows, rgba: new Uint8Array(w * kColumns * h * rows * 4).fill(255) };
shots.forEach((shot, n) => {
  const ox = (n % kColumns) * w, oy = Math.floor(n / kColumns) * h;
  // Each pixel the mean of the kShrink x kShrink it stands for.
  for (let y = 0; y < h; ++y) {
    for (let x = 0; x < w; ++x) {
      const sum = [0, 0, 0, 0];
      for (let dy = 0; dy < kShrink; ++dy) {
        for (let dx = 0; dx < kShrink; ++dx) {
          const sx = Math.min(shot.width - 1, x * kShrink + dx), sy = Math.min(shot.height - 1, y * kShrink + dy);
          const i = (sy * shot.width + sx) * 4;
          for (let c = 0; c < 4; ++c) sum[c] += shot.rgba[i + c];
        }
      }
      const o = ((oy + y) * sheet.width + ox + x) * 4;
      for (let c = 0; c < 4; ++c) sheet.rgba[o + c] = Math.round(sum[c] / (kShrink * kShrink));
    }
  }
});
writePng(out, sheet);
console.log(`${out}: ${names.length} screenshots, ${sheet.width} x ${sheet.height}`);

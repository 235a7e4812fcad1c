// PNG reading and writing (8-bit grey, RGB or RGBA, with or without a palette, not interlaced)
// and the comparison of two screenshots of the same moment drawn by two rasterisers.
import { inflateSync, deflateSync } from 'node:zlib';
import { readFileSync, writeFileSync } from 'node:fs';

const kSignature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

// { width, height, rgba: Uint8Array } from PNG bytes; throws on what it cannot read.
export function decodePng(bytes) {
  if (!bytes.subarray(0, 8).equals(kSignature)) throw new Error('not a PNG file');
  let at = 8, width = 0, height = 0, depth = 0, colour = 0, interlace = 0;
  let palette = null, transparency = null;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      depth = body[8];
      colour = body[9];
      interlace = body[12];
    } else if (type === 'PLTE') palette = body;
    else if (type === 'tRNS') transparency = body;
    else if (type === 'IDAT') data.push(body);
    else if (type === 'IEND') break;
    at += 12 + length;
  }
  if (depth !== 8 || interlace !== 0) throw new Error(`unsupported PNG (depth ${depth}, interlace ${interlace})`);
  const channels = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 }[colour];
  if (!channels) throw new Error(`unsupported PNG colour type ${colour}`);
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  if (raw.length < height * (stride + 1)) throw new Error('PNG data cut short');
  const rows = new Uint8Array(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const row = rows.subarray(y * stride, (y + 1) * stride);
    const up = y > 0 ? rows.subarray((y - 1) * stride, y * stride) : new Uint8Array(stride);
    for (let x = 0; x < stride; ++x) {
      const left = x >= channels ? row[x - channels] : 0;
      const upLeft = x >= channels ? up[x - channels] : 0;
      let v = src[x];
      if (filter === 1) v += left;
      else if (filter === 2) v += up[x];
      else if (filter === 3) v += (left + up[x]) >> 1;
      else if (filter === 4) {
        const p = left + up[x] - upLeft;
        const pa = Math.abs(p - left), pb = Math.abs(p - up[x]), pc = Math.abs(p - upLeft);
        v += pa <= pb && pa <= pc ? left : pb <= pc ? up[x] : upLeft;
      } else if (filter !== 0) throw new Error(`bad PNG row filter ${filter}`);
      row[x] = v & 255;
    }
  }
  const rgba = new Uint8Array(width * height * 4);
  for (let i = 0; i < width * height; ++i) {
    const s = i * channels, d = i * 4;
    if (colour === 3) {
      const k = rows[s];
      rgba.set([palette[k * 3], palette[k * 3 + 1], palette[k * 3 + 2], transparency && k < transparency.length ? transparency[k] : 255], d);
    } else if (channels <= 2) {
      rgba.set([rows[s], rows[s], rows[s], channels === 2 ? rows[s + 1] : 255], d);
    } else {
      rgba.set([rows[s], rows[s + 1], rows[s + 2], channels === 4 ? rows[s + 3] : 255], d);
    }
  }
  return { width, height, rgba };
}

const kCrcTable = (() => {
  const t = new Uint32Array(256);
  for (let n = 0; n < 256; ++n) {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    t[n] = c >>> 0;
  }
  return t;
})();
function crc32(buf) {
  let c = 0xffffffff;
  for (const b of buf) c = kCrcTable[(c ^ b) & 255] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, body) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(body.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
  return Buffer.concat([head, body, crc]);
}

export function encodePng({ width, height, rgba }) {
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0);
  ihdr.writeUInt32BE(height, 4);
  ihdr.set([8, 6, 0, 0, 0], 8);
  const raw = Buffer.alloc(height * (width * 4 + 1));
  for (let y = 0; y < height; ++y) raw.set(rgba.subarray(y * width * 4, (y + 1) * width * 4), y * (width * 4 + 1) + 1);
  return Buffer.concat([kSignature, chunk('IHDR', ihdr), chunk('IDAT', deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]);
}

export const readPng = (path) => decodePng(readFileSync(path));
export const writePng = (path, image) => writeFileSync(path, encodePng(image));

// How far two pictures of the same moment are apart. The two rasterisers differ at edges
// (anti-aliasing, the text's hinting, a pixel's rounding), which moves few pixels by much and
// most by nothing; a missing or misplaced picture moves a whole region. So: the share of
// pixels whose largest channel difference exceeds `kFar`, after forgiving a pixel that matches
// any neighbour of the other picture within 1 pixel (an edge a pixel off), and the mean
// difference over all pixels, and the largest share of far pixels in one tile of kTile x kTile
// pixels: edges never fill a tile, a missing or moved picture does. `diff` shows the far
// pixels in red over a pale copy of `a`.
const kFar = 64;
const kTile = 24;
export function compareImages(a, b) {
  if (a.width !== b.width || a.height !== b.height) {
    return { sizeMismatch: true, farShare: 1, mean: 255, worstTile: 1, diff: null };
  }
  const { width: w, height: h } = a;
  const diff = new Uint8Array(w * h * 4);
  const distance = (i, j) => Math.max(
    Math.abs(a.rgba[i] - b.rgba[j]), Math.abs(a.rgba[i + 1] - b.rgba[j + 1]), Math.abs(a.rgba[i + 2] - b.rgba[j + 2]));
  let far = 0, sum = 0;
  const tilesX = Math.ceil(w / kTile);
  const tiles = new Uint32Array(tilesX * Math.ceil(h / kTile));
  for (let y = 0; y < h; ++y) {
    for (let x = 0; x < w; ++x) {
      const i = (y * w + x) * 4;
      const d = distance(i, i);
      sum += d;
      let isFar = d > kFar;
      for (let dy = -1; isFar && dy <= 1; ++dy) {
        for (let dx = -1; isFar && dx <= 1; ++dx) {
          const nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          const j = (ny * w + nx) * 4;
          if (distance(i, j) <= kFar && distance(j, i) <= kFar) isFar = false;
        }
      }
      if (isFar) {
        ++far;
        ++tiles[Math.floor(y / kTile) * tilesX + Math.floor(x / kTile)];
        diff.set([255, 0, 0, 255], i);
      } else {
        diff.set([(a.rgba[i] + 765) >> 2, (a.rgba[i + 1] + 765) >> 2, (a.rgba[i + 2] + 765) >> 2, 255], i);
      }
    }
  }
  const worstTile = Math.max(...tiles) / (kTile * kTile);
  return { sizeMismatch: false, farShare: far / (w * h), mean: sum / (w * h), worstTile, diff: { width: w, height: h, rgba: diff } };
}

// The largest difference (0-255) between the mean colours of the two pictures' four corners,
// squares of `side` pixels: a dim or a flash over the whole screen changes every corner alike,
// where edges and text seldom reach.
export function cornerDifference(a, b, side = 96) {
  let worst = 0;
  for (const [x0, y0] of [[0, 0], [a.width - side, 0], [0, a.height - side], [a.width - side, a.height - side]]) {
    const sum = [0, 0, 0, 0, 0, 0];
    for (let y = y0; y < y0 + side; ++y) {
      for (let x = x0; x < x0 + side; ++x) {
        const i = (y * a.width + x) * 4;
        for (let c = 0; c < 3; ++c) sum[c] += a.rgba[i + c], sum[3 + c] += b.rgba[i + c];
      }
    }
    for (let c = 0; c < 3; ++c) worst = Math.max(worst, Math.abs(sum[c] - sum[3 + c]) / (side * side));
  }
  return worst;
}

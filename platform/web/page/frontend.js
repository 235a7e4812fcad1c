// The browser's part of the game's web front end (the C++ part is platform/web/): draws the
// frames the game hands over on the canvas, plays its sound with Web Audio, turns pointer, key
// and history events into its input, keeps its settings file in localStorage and holds the game
// while the page is hidden. index.html loads this before the game's own script.
'use strict';

const Frontend = (() => {
  const canvas = document.getElementById('game');
  const ctx = canvas.getContext('2d', { alpha: false });
  const params = new URLSearchParams(location.search);
  // The browser tests step the game themselves, frame by frame, on a fixed clock.
  const stepped = params.has('stepped');
  // The seed of the game's random choices (the browser tests give the native replay's); -1: none.
  const seed = /^\d{1,9}$/.test(params.get('seed') || '') ? Number(params.get('seed')) : -1;
  const kSettingsKey = 'princess-spa.settings';
  const kSettingsFile = '/settings/settings.txt';
  const kFont = 'Quicksand';
  // The bars around the letterboxed layout and the layout's own ground, as the SDL renderer.
  const kBars = 'rgb(246,222,236)';
  const kGround = 'rgb(255,245,250)';
  // A raster serves drawn sizes within these factors of its own, as the SDL renderer's.
  const kGrow = 1.2, kShrink = 0.5;
  const kKeepFrames = 600;

  let M = null;  // the game's module, once it runs
  let frame = 0;

  // ---- Clock: seconds, without the time the page spent hidden -----------------------------
  let hiddenSince = document.hidden ? performance.now() : -1;
  let hiddenTotal = 0;
  function now() {
    const t = hiddenSince >= 0 ? hiddenSince : performance.now();
    return (t - hiddenTotal) / 1000;
  }

  // ---- Pictures ----------------------------------------------------------------------------
  // id -> { file, img (decoded, or null while loading), failed, rasters: [{w, h, canvas, used}],
  // tinted: Map(key -> {canvas, used}) }
  const pictures = new Map();
  const loading = new Set();
  let lastFrame = null;  // the last frame's records, drawn again when a picture arrives

  function readFile(path) {
    try {
      return M.FS.readFile(path);
    } catch (e) {
      return null;
    }
  }

  // A picture is stretched to the box it is drawn in, as the native renderer does (a progress
  // fill grows in height alone). Firefox keeps an SVG's aspect when drawImage stretches it, and
  // centres it, unless the SVG itself says otherwise. The root element lies in the first 4 KiB
  // (as the game reads it): only those are looked at, the rest is handed on as it is.
  function stretchable(bytes) {
    const text = new TextDecoder().decode(bytes.subarray(0, 4096));
    const open = /<svg\b[^>]*>/.exec(text);
    if (!open || /preserveAspectRatio\s*=/.test(open[0])) return [bytes];
    const at = new TextEncoder().encode(text.slice(0, open.index + 4)).length;
    return [bytes.subarray(0, at), ' preserveAspectRatio="none"', bytes.subarray(at)];
  }

  // The browser parses the SVG; it is rasterised where it is first drawn (rasterFor).
  function loadPicture(p) {
    const bytes = readFile(p.file);
    if (!bytes) {
      p.failed = true;
      return Promise.resolve();
    }
    const svg = p.file.endsWith('.svg');
    const type = svg ? 'image/svg+xml' : 'image/png';
    const url = URL.createObjectURL(new Blob(svg ? stretchable(bytes) : [bytes], { type }));
    const img = new Image();
    loading.add(p);
    return new Promise((resolve) => {
      img.onload = () => { p.img = img; resolve(); };
      img.onerror = () => { p.failed = true; URL.revokeObjectURL(url); resolve(); };
      img.src = url;
    }).finally(() => {
      loading.delete(p);
      // The frame that waited for its pictures is drawn now.
      if (loading.size === 0 && lastFrame && !lastFrame.drawn) drawFrame(lastFrame);
    });
  }

  const byFile = new Map();  // file -> picture, whatever ids name it
  function pictureOf(file) {
    let p = byFile.get(file);
    if (!p) {
      p = { file, img: null, failed: false, rasters: [], tinted: new Map() };
      byFile.set(file, p);
      loadPicture(p);
    }
    return p;
  }
  function addPicture(id, file) {
    pictures.set(id, pictureOf(file));
  }

  // After the first screen, the other pictures are read in the background, a few at a time,
  // so that a later screen seldom waits for one.
  function readAheadPictures(folder) {
    const files = [];
    const walk = (dir) => {
      for (const name of M.FS.readdir(dir)) {
        if (name === '.' || name === '..') continue;
        const path = dir + '/' + name;
        if (M.FS.isDir(M.FS.stat(path).mode)) walk(path);
        else if (/\.(svg|png)$/.test(name)) files.push(path);
      }
    };
    walk(folder);
    const next = () => {
      const batch = files.splice(0, 4).filter((f) => !byFile.has(f)).map(pictureOf);
      if (batch.length > 0 || files.length > 0) setTimeout(next, 16);
    };
    next();
  }

  // A raster of the picture at about w x h pixels: the browser draws the SVG at that size once,
  // and later frames copy the pixels.
  function rasterFor(p, w, h) {
    for (const r of p.rasters) {
      const f = Math.max(w / r.w, h / r.h);
      if (f <= kGrow && f >= kShrink) {
        r.used = frame;
        return r;
      }
    }
    const c = document.createElement('canvas');
    c.width = w;
    c.height = h;
    c.getContext('2d').drawImage(p.img, 0, 0, w, h);
    const r = { w, h, canvas: c, used: frame };
    p.rasters.push(r);
    return r;
  }

  // The raster with its colours multiplied by the tint, as a texture's colour modulation.
  function tintedFor(p, r, red, green, blue) {
    const key = `${r.w}x${r.h}/${red},${green},${blue}`;
    let t = p.tinted.get(key);
    if (!t) {
      const c = document.createElement('canvas');
      c.width = r.w;
      c.height = r.h;
      const g = c.getContext('2d');
      g.drawImage(r.canvas, 0, 0);
      g.globalCompositeOperation = 'multiply';
      g.fillStyle = `rgb(${red},${green},${blue})`;
      g.fillRect(0, 0, r.w, r.h);
      g.globalCompositeOperation = 'destination-in';
      g.drawImage(r.canvas, 0, 0);
      t = { canvas: c };
      p.tinted.set(key, t);
    }
    t.used = frame;
    return t;
  }

  function forgetUnused() {
    for (const p of pictures.values()) {
      if (p.rasters.length > 1) p.rasters = p.rasters.filter((r) => frame - r.used <= kKeepFrames);
      for (const [key, t] of p.tinted) if (frame - t.used > kKeepFrames) p.tinted.delete(key);
    }
  }

  // ---- Drawing -----------------------------------------------------------------------------
  const kSlots = 24;
  const byte = (v) => Math.round(Math.min(1, Math.max(0, v)) * 255);

  // Copies the records out of the game's memory: the frame may be drawn again later.
  function readRecords(address, count) {
    const f32 = M.HEAPF32.subarray(address >> 2, (address >> 2) + count * kSlots).slice();
    const i32 = new Int32Array(f32.buffer);
    const texts = [];
    for (let i = 0; i < count; ++i) {
      const o = i * kSlots;
      texts.push(i32[o] === 2 ? M.UTF8ToString(i32[o + 1], i32[o + 2]) : null);
    }
    return { f32, i32, texts, count, drawn: false };
  }
  // The game hands over only frames that changed something, with the canvas rectangles that
  // changed since the frame before (x, y, w, h each).
  function present(address, count, rectsAddress, rectCount) {
    lastFrame = readRecords(address, count);
    lastFrame.rects = M.HEAP32.slice(rectsAddress >> 2, (rectsAddress >> 2) + rectCount * 4);
    drawFrame(lastFrame);
  }

  function picturesRead(fr) {
    for (let i = 0; i < fr.count; ++i) {
      const p = fr.i32[i * kSlots] === 1 ? pictures.get(fr.i32[i * kSlots + 1]) : null;
      if (p && !p.img && !p.failed) return false;
    }
    return true;
  }

  // A frame whose pictures are not all read yet is not drawn: the canvas keeps the last one
  // (or the loading picture) until they are, so no screen shows with holes. The frame after one
  // left out, or drawn again (a resize, a picture read), is drawn whole; others only where they
  // changed.
  let wholeNext = true;
  function drawFrame(fr, whole = false) {
    if (!picturesRead(fr)) {
      wholeNext = true;
      return;
    }
    whole = whole || wholeNext || fr.drawn || !fr.rects;
    wholeNext = false;
    fr.drawn = true;
    ++frame;
    if (whole) {
      paint(ctx, canvas.width, canvas.height, fr);
    } else {
      for (let i = 0; i < fr.rects.length; i += 4) {
        ctx.save();
        ctx.beginPath();
        ctx.rect(fr.rects[i], fr.rects[i + 1], fr.rects[i + 2], fr.rects[i + 3]);
        ctx.clip();
        paint(ctx, canvas.width, canvas.height, fr);
        ctx.restore();
      }
    }
    if (frame % 120 === 0) forgetUnused();
    afterDraw();
  }

  // The frame's records onto a canvas of W x H pixels: the bars, the layout's ground, the items.
  function paint(ctx, W, H, fr) {
    const { f32, i32 } = fr;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = kBars;
    ctx.fillRect(0, 0, W, H);
    const ppu = Math.min(W / 1920, H / 1080);
    const ax = Math.round(W * 0.5 - 960 * ppu), ay = Math.round(H * 0.5 - 540 * ppu);
    const aw = Math.round(1920 * ppu), ah = Math.round(1080 * ppu);
    ctx.fillStyle = kGround;
    ctx.fillRect(ax, ay, aw, ah);
    ctx.save();
    ctx.beginPath();
    ctx.rect(ax, ay, aw, ah);
    ctx.clip();
    const { texts } = fr;
    for (let i = 0; i < fr.count; ++i) {
      const o = i * kSlots;
      if (i32[o] === 1) drawPicture(ctx, f32, i32, o);
      else if (i32[o] === 3) drawFill(ctx, f32, o);
      else drawLabel(ctx, f32, o, texts[i]);
    }
    ctx.restore();
  }

  function drawPicture(ctx, f32, i32, o) {
    const p = pictures.get(i32[o + 1]);
    if (!p || !p.img) return;
    const w = f32[o + 13], h = f32[o + 14];
    const r = rasterFor(p, w, h);
    const red = byte(f32[o + 15]), green = byte(f32[o + 16]), blue = byte(f32[o + 17]);
    const alpha = byte(f32[o + 18]) / 255;
    const source = red === 255 && green === 255 && blue === 255 ? r : tintedFor(p, r, red, green, blue);
    // The raster's pixels onto the item's rectangle: (0, 0) to (x0, y1), (w, h) to (x1, y0).
    const [a, b, c, d, tx, ty] = f32.subarray(o + 3, o + 9);
    const x0 = f32[o + 9], y0 = f32[o + 10], x1 = f32[o + 11], y1 = f32[o + 12];
    const sx = (x1 - x0) / r.w, sy = (y0 - y1) / r.h;
    ctx.setTransform(a * sx, b * sx, c * sy, d * sy, a * x0 + c * y1 + tx, b * x0 + d * y1 + ty);
    ctx.globalAlpha = alpha;
    ctx.drawImage(source.canvas, 0, 0);
  }

  // A plain rectangle (a dim, a flash): the item's rectangle filled with its colour.
  function drawFill(ctx, f32, o) {
    const [a, b, c, d, tx, ty] = f32.subarray(o + 3, o + 9);
    const x0 = f32[o + 9], y0 = f32[o + 10], x1 = f32[o + 11], y1 = f32[o + 12];
    ctx.setTransform(a, b, c, d, tx, ty);
    ctx.globalAlpha = byte(f32[o + 18]) / 255;
    ctx.fillStyle = `rgb(${byte(f32[o + 15])},${byte(f32[o + 16])},${byte(f32[o + 17])})`;
    ctx.fillRect(Math.min(x0, x1), Math.min(y0, y1), Math.abs(x1 - x0), Math.abs(y1 - y0));
  }

  // A label: its lines centred as one block in its rectangle, left-aligned inside the block,
  // the outline drawn under the fill; the tint gives only the alpha.
  function drawLabel(ctx, f32, o, text) {
    const px = f32[o + 13], outline = f32[o + 14];
    const [a, b, c, d, tx, ty] = f32.subarray(o + 3, o + 9);
    const x0 = f32[o + 9], y0 = f32[o + 10], x1 = f32[o + 11], y1 = f32[o + 12];
    const cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const ux = Math.hypot(a, b) || 1, uy = Math.hypot(c, d) || 1;
    // Pixel axes along the item's x and its downward y.
    ctx.setTransform(a / ux, b / ux, -c / uy, -d / uy, a * cx + c * cy + tx, b * cx + d * cy + ty);
    ctx.globalAlpha = byte(f32[o + 18]) / 255;
    ctx.font = `700 ${px}px ${kFont}`;
    ctx.textBaseline = 'alphabetic';
    ctx.textAlign = 'left';
    const lines = text.split('\n');
    const m = ctx.measureText('Hg');
    const ascent = m.fontBoundingBoxAscent ?? px * 1.0;
    const lineHeight = ascent + (m.fontBoundingBoxDescent ?? px * 0.25);
    const widths = lines.map((l) => ctx.measureText(l).width);
    const blockW = Math.max(...widths) + 2 * outline, blockH = lines.length * lineHeight + 2 * outline;
    const left = -blockW / 2 + outline, top = -blockH / 2 + outline;
    // A text wider than its label (a long line, a longer language) is drawn smaller, whole and
    // inside the label's width, as the SDL renderer draws it.
    const room = Math.abs(x1 - x0) * ux;
    if (blockW > room && room > 0) ctx.scale(room / blockW, room / blockW);
    if (outline > 0 && f32[o + 22] > 0) {
      ctx.lineJoin = 'round';
      ctx.lineWidth = 2 * outline;
      const oc = [f32[o + 19], f32[o + 20], f32[o + 21]].map(byte);
      ctx.strokeStyle = `rgba(${oc[0]},${oc[1]},${oc[2]},${byte(f32[o + 22]) / 255})`;
      lines.forEach((l, i) => ctx.strokeText(l, left, top + i * lineHeight + ascent));
    }
    const fc = [f32[o + 15], f32[o + 16], f32[o + 17]].map(byte);
    ctx.fillStyle = `rgb(${fc[0]},${fc[1]},${fc[2]})`;
    lines.forEach((l, i) => ctx.fillText(l, left, top + i * lineHeight + ascent));
  }

  // ---- Photos: the world at the layout's full size, as a download -------------------------------
  // Drawn by the frames' own code into a canvas of its own, encoded at once (a PNG the browser
  // cannot make is known before the game shows the print), and handed to the browser under
  // `name`. 0, or the problem's number (platform/web/web_photo.cpp says them).
  function keepPhoto(address, count, width, height, name) {
    const fr = readRecords(address, count);
    if (!picturesRead(fr)) return 2;
    const c = document.createElement('canvas');
    c.width = width;
    c.height = height;
    const g = c.getContext('2d', { alpha: false });
    if (!g) return 1;
    paint(g, width, height, fr);
    let bytes;
    try {
      // A canvas the browser could not give its pixels makes "data:,".
      const url = c.toDataURL('image/png');
      if (!url.startsWith('data:image/png;base64,')) return 3;
      const text = atob(url.slice(url.indexOf(',') + 1));
      bytes = new Uint8Array(text.length);
      for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    } catch (e) {
      return 3;
    }
    c.width = c.height = 0;  // its pixels go now, not when the collector comes
    try {
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
      link.download = name;
      link.style.display = 'none';
      document.body.appendChild(link);
      link.click();
      link.remove();
      // The browser has read it long before; a tablet keeps no stray megabytes.
      setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    } catch (e) {
      return 4;
    }
    return 0;
  }

  // ---- Canvas size and the device pixel ratio ------------------------------------------------
  function fitCanvas() {
    const rect = canvas.getBoundingClientRect();
    const dpr = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(rect.width * dpr)), h = Math.max(1, Math.round(rect.height * dpr));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
      if (lastFrame) drawFrame(lastFrame, true);
    }
  }
  new ResizeObserver(fitCanvas).observe(canvas);
  window.addEventListener('resize', fitCanvas);

  // ---- Pointers: mouse buttons, fingers and pens -------------------------------------------
  const kPointerDown = 0, kPointerMove = 1, kPointerUp = 2;
  const fingers = new Map();  // pointerId -> { id, x, y }
  let mouseButtons = 0;       // held buttons: 1 left, 2 right, 4 middle
  let lastMouse = [0, 0];
  const kMouseIds = [[1, -1], [2, -2], [4, -3]];

  function canvasPixel(e) {
    const rect = canvas.getBoundingClientRect();
    return [(e.clientX - rect.left) * (canvas.width / rect.width), (e.clientY - rect.top) * (canvas.height / rect.height)];
  }

  function send(type, id, x, y) {
    if (!M) return;
    M._web_pointer(type, id, x, y);
    ++test.inputs;
  }

  function onMouse(e) {
    const [x, y] = canvasPixel(e);
    const held = e.type === 'pointerup' || e.type === 'pointercancel' ? e.buttons & mouseButtons : e.buttons;
    for (const [bit, id] of kMouseIds) {
      const was = mouseButtons & bit, is = held & bit;
      if (!was && is) send(kPointerDown, id, x, y);
      else if (was && !is) send(kPointerUp, id, x, y);
      else if (is && e.type === 'pointermove') send(kPointerMove, id, x, y);
    }
    mouseButtons = held;
    lastMouse = [x, y];
    if (M) M._web_mouse_at(x, y);
  }

  function onFinger(e) {
    const [x, y] = canvasPixel(e);
    let f = fingers.get(e.pointerId);
    if (e.type === 'pointerdown') {
      if (f) return;
      let id = 0;  // the lowest id no other finger holds
      const held = new Set([...fingers.values()].map((g) => g.id));
      while (held.has(id)) ++id;
      f = { id, x, y };
      fingers.set(e.pointerId, f);
      send(kPointerDown, id, x, y);
      return;
    }
    if (!f) return;
    if (e.type === 'pointermove') {
      f.x = x;
      f.y = y;
      send(kPointerMove, f.id, x, y);
      return;
    }
    // Lifted, or taken away by the system (pointercancel): the touch ends where it last was.
    if (e.type === 'pointerup') {
      f.x = x;
      f.y = y;
    }
    fingers.delete(e.pointerId);
    send(kPointerUp, f.id, f.x, f.y);
  }

  function onPointer(e) {
    e.preventDefault();
    if (e.type === 'pointerdown') canvas.setPointerCapture?.(e.pointerId);
    // A mouse's press carries the user's activation; a finger's comes with its lift.
    if (e.type === 'pointerup' || (e.type === 'pointerdown' && e.pointerType === 'mouse')) firstTouch();
    if (e.pointerType === 'mouse') onMouse(e);
    else onFinger(e);
  }
  for (const type of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel']) {
    canvas.addEventListener(type, onPointer, { passive: false });
  }
  // The window lost the pointers (another app came up): every held one ends where it was.
  window.addEventListener('blur', () => {
    for (const f of fingers.values()) send(kPointerUp, f.id, f.x, f.y);
    fingers.clear();
    for (const [bit, id] of kMouseIds) if (mouseButtons & bit) send(kPointerUp, id, lastMouse[0], lastMouse[1]);
    mouseButtons = 0;
  });

  // No pinch zoom, no double-tap zoom, no text selection, no context menu, no scrolling.
  const stop = (e) => e.preventDefault();
  for (const type of ['touchstart', 'touchmove', 'gesturestart', 'dblclick', 'contextmenu', 'selectstart']) {
    document.addEventListener(type, stop, { passive: false });
  }
  document.addEventListener('wheel', (e) => { if (e.ctrlKey) e.preventDefault(); }, { passive: false });

  // ---- The back key: Escape, and the browser's back (history) --------------------------------
  window.addEventListener('click', () => firstTouch(), true);
  window.addEventListener('keydown', (e) => {
    firstTouch();
    if (e.key === 'Escape' && !e.repeat) {
      e.preventDefault();
      back();
    }
    // One-switch play: Space or Enter chooses, Tab steps the highlight on.
    const key = { ' ': 1, 'Enter': 1, 'Tab': 2 }[e.key];
    if (key && !e.repeat && M) {
      e.preventDefault();
      M._web_key(key);
      ++test.inputs;
    }
  });
  // One history entry of our own: going back from it is the back key, and it is put back.
  if (!stepped) {
    history.replaceState({ page: 'start' }, '');
    history.pushState({ page: 'game' }, '');
  }
  window.addEventListener('popstate', () => {
    back();
    history.pushState({ page: 'game' }, '');
  });
  function back() {
    if (!M) return;
    M._web_back();
    ++test.inputs;
  }

  // ---- The first touch: sound unlocked, full screen where the browser allows it ------------
  // Tried at every press, lift, click and key until the sound runs: the browser allows it only
  // in an event that carries the user's activation, which a finger's first press does not.
  // Full screen is asked until the browser has once given it; a child who leaves it stays out.
  let fullScreenGiven = false;
  let fullScreenAsking = false;
  document.addEventListener('fullscreenchange', () => {
    if (document.fullscreenElement) fullScreenGiven = true;
  });
  function firstTouch() {
    audio.unlock();
    const standalone = matchMedia('(display-mode: standalone), (display-mode: fullscreen)').matches;
    const root = document.documentElement;
    if (stepped || standalone || fullScreenGiven || fullScreenAsking || document.fullscreenElement) return;
    if (!document.fullscreenEnabled || !root.requestFullscreen) return;
    fullScreenAsking = true;
    // Full screen, the page may ask to stay sideways (phones and tablets that can lock it).
    root.requestFullscreen({ navigationUI: 'hide' }).then(() => {
      fullScreenGiven = true;
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(() => {});
    }, () => {})
      .finally(() => { fullScreenAsking = false; });
  }

  // ---- Sound -------------------------------------------------------------------------------
  // The audio context is made after the first frame is on the screen (begin), or at a touch
  // before then: making one starts the browser's audio machinery, a tenth of a second of a slow
  // tablet's main thread that the first frame does not wait for. What is asked before it waits.
  const audio = (() => {
    const AC = window.AudioContext || window.webkitAudioContext;
    let ac = null;
    let master = null;
    let listenerVolume = 1;
    let made = null;
    const ready = new Promise((resolve) => { made = resolve; });
    const buffers = new Map();  // file -> { buffer, promise }
    const sources = new Map();  // source -> { node, gain, loop, endsAt, muted, volume, file }
    let unlocked = false;

    function begin() {
      if (ac || !AC) return;
      ac = new AC();
      master = ac.createGain();
      master.gain.value = listenerVolume;
      master.connect(ac.destination);
      // Asked before the context: from now on.
      for (const s of sources.values()) if (s.asked === null) s.asked = ac.currentTime;
      made();
    }

    function clip(file) {
      let c = buffers.get(file);
      if (c) return c;
      c = { buffer: null, promise: null };
      buffers.set(file, c);
      if (!AC) {
        c.promise = Promise.resolve(null);
        return c;
      }
      // Read (a copy of megabytes) and decoded once the context is there.
      c.promise = ready.then(() => {
        const bytes = readFile(file);
        return bytes ? ac.decodeAudioData(bytes.slice().buffer) : null;
      }).then((b) => (c.buffer = b), () => null);
      return c;
    }

    function level(volume, muted) {
      return muted ? 0 : volume;
    }

    function play(buffer, loop, volume, muted, offset) {
      const gain = ac.createGain();
      gain.gain.value = level(volume, muted);
      gain.connect(master);
      const node = ac.createBufferSource();
      node.buffer = buffer;
      // A looping clip loops on the sample: the music goes round without a gap.
      node.loop = loop;
      node.connect(gain);
      node.start(0, offset % buffer.duration);
      return { node, gain };
    }

    function stop(source) {
      const s = sources.get(source);
      if (!s) return;
      sources.delete(source);
      if (s.node) {
        try { s.node.stop(); } catch (e) { /* already ended */ }
        s.node.disconnect();
        s.gain.disconnect();
      }
    }

    function start(source, file, loop, volume, muted) {
      stop(source);
      if (!AC) return;
      const s = { node: null, gain: null, loop, volume, muted, file, asked: ac ? ac.currentTime : null, endsAt: Infinity };
      sources.set(source, s);
      const c = clip(file);
      const begin = () => {
        if (sources.get(source) !== s || !c.buffer) {
          if (!c.buffer && sources.get(source) === s) s.endsAt = 0;  // cannot be played
          return;
        }
        const late = ac.currentTime - s.asked;
        if (!loop && late >= c.buffer.duration) {
          s.endsAt = 0;
          return;
        }
        Object.assign(s, play(c.buffer, loop, s.volume, s.muted, late));
        s.endsAt = loop ? Infinity : ac.currentTime + c.buffer.duration - late;
      };
      if (c.buffer) begin();
      else c.promise.then(begin);
    }

    function oneShot(source, file, volume, muted) {
      // Before the first touch the browser keeps the sound off: one-shots would pile up and all
      // play at once later.
      if (!ac || !unlocked || muted) return;
      const c = clip(file);
      const asked = ac.currentTime;
      const go = () => {
        if (!c.buffer) return;
        const late = ac.currentTime - asked;
        if (late < c.buffer.duration) {
          const p = play(c.buffer, false, volume, false, late);
          p.node.onended = () => { p.node.disconnect(); p.gain.disconnect(); };
        }
      };
      if (c.buffer) go();
      else c.promise.then(go);
    }

    function playing(source) {
      const s = sources.get(source);
      return !!s && (s.loop || (ac ? ac.currentTime : 0) < s.endsAt);
    }

    function mute(source, muted) {
      const s = sources.get(source);
      if (!s) return;
      s.muted = muted;
      if (s.gain) s.gain.gain.value = level(s.volume, muted);
    }

    // The source's own clip at a new level (the music under a voice), kept for a later start.
    function volume(source, v) {
      const s = sources.get(source);
      if (!s) return;
      s.volume = v;
      if (s.gain) s.gain.gain.value = level(v, s.muted);
    }

    // Each source's own gain as the device has it (for the browser tests).
    function gains() {
      return [...sources].map(([source, s]) => ({ source, file: s.file, gain: s.gain ? s.gain.gain.value : null }));
    }

    function listener(volume) {
      listenerVolume = volume;
      if (master) master.gain.value = volume;
    }

    function unlock() {
      unlocked = true;
      begin();
      if (ac && ac.state === 'suspended' && !document.hidden) ac.resume().catch(() => {});
    }

    function pause(hidden) {
      if (!ac) return;
      if (hidden) ac.suspend().catch(() => {});
      else if (unlocked) ac.resume().catch(() => {});
    }

    // Decoded ahead, so the first tap's sound is not late.
    function preload(folder) {
      for (const name of M.FS.readdir(folder)) if (/\.(wav|ogg)$/.test(name)) clip(folder + '/' + name);
    }

    return {
      start, stop, oneShot, playing, mute, volume, listener, unlock, pause, preload, gains, begin,
      get context() { return ac; },
    };
  })();

  // ---- The page hidden: the game holds its time and its music ------------------------------
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) {
      if (hiddenSince < 0) hiddenSince = performance.now();
    } else if (hiddenSince >= 0) {
      hiddenTotal += performance.now() - hiddenSince;
      hiddenSince = -1;
    }
    audio.pause(document.hidden);
  });
  function running() {
    return !stepped && hiddenSince < 0;
  }

  // ---- Settings in the browser's storage -----------------------------------------------------
  let savedStamp = null;
  let unsavedSaid = false;
  function warn(text) {
    log.push(text);
    console.warn(text);
  }
  function loadSettings() {
    M.FS.mkdirTree('/settings');
    let text = null;
    try {
      text = localStorage.getItem(kSettingsKey);
      // The key is the game's own: a value that is not a settings file of the game (somebody's
      // text, binary, megabytes) is replaced by the next save, as the desktop does its own file.
      if (text !== null && !(text.length <= 65536 && text.startsWith('# settings 1\n'))) {
        localStorage.removeItem(kSettingsKey);
        warn('WARNING: The settings in this browser\'s storage were not the game\'s: they are replaced');
        text = null;
      }
    } catch (e) { /* storage switched off: the settings last until the page closes */ }
    if (text !== null) M.FS.writeFile(kSettingsFile, text);
    savedStamp = stamp();
  }
  function stamp() {
    try {
      const s = M.FS.stat(kSettingsFile);
      return `${s.mtime.getTime()}/${s.size}/${s.ino}`;
    } catch (e) {
      return null;
    }
  }
  // The settings store writes a new file and renames it over the old one: a new stamp.
  function saveSettings() {
    const s = stamp();
    if (s === null || s === savedStamp) return;
    savedStamp = s;
    try {
      localStorage.setItem(kSettingsKey, M.FS.readFile(kSettingsFile, { encoding: 'utf8' }));
    } catch (e) {
      // Full or switched off: said once, and the game plays on with its settings in memory.
      if (!unsavedSaid) warn(`WARNING: The browser cannot store the settings (${e.name}): they last until the page closes`);
      unsavedSaid = true;
    }
  }

  // ---- The child's album in the browser's storage -------------------------------------------
  // As the settings: the game keeps its album file beside them (/settings/album.txt) and it is
  // mirrored under a key of its own after each drawn frame that changed it. A removed file (a
  // damaged album the game set aside) empties the key.
  const album = {
    key: 'princess-spa.album', file: '/settings/album.txt', stamp: null, unsavedSaid: false,
    load() {
      let text = null;
      try {
        text = localStorage.getItem(this.key);
        if (text !== null && !(text.length <= 65536 && text.startsWith('# album 1\n'))) {
          localStorage.removeItem(this.key);
          warn('WARNING: The album in this browser\'s storage was not the game\'s: it is replaced');
          text = null;
        }
      } catch (e) { /* storage switched off: the album lasts until the page closes */ }
      if (text !== null) M.FS.writeFile(this.file, text);
      this.stamp = this.now();
    },
    now() {
      try {
        const s = M.FS.stat(this.file);
        return `${s.mtime.getTime()}/${s.size}/${s.ino}`;
      } catch (e) {
        return null;
      }
    },
    save() {
      const s = this.now();
      if (s === this.stamp) return;
      this.stamp = s;
      try {
        if (s === null) localStorage.removeItem(this.key);
        else localStorage.setItem(this.key, M.FS.readFile(this.file, { encoding: 'utf8' }));
      } catch (e) {
        if (!this.unsavedSaid) warn(`WARNING: The browser cannot store the album (${e.name}): it lasts until the page closes`);
        this.unsavedSaid = true;
      }
    },
  };

  // ---- Links --------------------------------------------------------------------------------
  // The game's own pages lie beside the page; everything else opens as it is.
  function openUrl(url) {
    let target = url;
    const local = url.match(/^file:\/\/\/assets\/(.*)$/);
    if (local) target = local[1];
    else if (!/^https:\/\//.test(url)) return false;
    // With noopener the browser hands no window back, so there is nothing to check.
    window.open(target, '_blank', 'noopener');
    return true;
  }

  // ---- The first main-menu frame, for the start-up benchmark -------------------------------
  const log = [];
  let menuShown = false;
  let soundBegun = false;
  function afterDraw() {
    saveSettings();
    album.save();
    if (!soundBegun) {
      // The sound's machinery once the first frame is on the screen.
      soundBegun = true;
      requestAnimationFrame(() => setTimeout(() => audio.begin(), 0));
    }
    if (!menuShown && log.includes('Game state: MainMenuPanel')) {
      menuShown = true;
      performance.mark('main-menu-first-frame');
      // The animation frame after the one that drew it: the frame is on the screen by then.
      requestAnimationFrame(() => performance.mark('main-menu-first-frame-shown'));
      window.dispatchEvent(new Event('gamemenushown'));
      readAheadPictures('/assets/textures');
    }
  }
  function onLogLine(text) {
    log.push(text);
    console.log(text);
  }

  // ---- The language: as the page chose its own words (index.html) ------------------------
  let language = chosenLanguage(kLanguages);

  // Only the played language's catalogue and voices come over the network, asked for as the
  // page's script starts, beside the game's own files.
  function fetchLanguage(l) {
    const get = async (url) => {
      const r = await fetch(url);
      if (!r.ok) throw new Error(`${url}: ${r.status}`);
      return new Uint8Array(await r.arrayBuffer());
    };
    const files = kVoiceFiles.map((f) => [`voices/${l}/${f}`, `/assets/audio/voices/${l}/${f}`]);
    if (l !== 'en') files.push([`locale/${l}.mo`, `/locale/${l}.mo`]);
    return Promise.all(files.map(async ([url, path]) => [url, path, await get(url)]));
  }
  const languageFetched = fetchLanguage(language);
  languageFetched.catch(() => {});  // prepare() says what went wrong
  // The fetched files into the game's file system, and kept for offline play.
  function installLanguage(got) {
    M.FS.mkdirTree(`/assets/audio/voices/${language}`);
    M.FS.mkdirTree('/locale');
    for (const [, path, bytes] of got) M.FS.writeFile(path, bytes);
    keepForOffline(got.map(([url, , bytes]) => [url, bytes]));
  }
  // The language whose voices this browser kept for offline play, if any.
  async function keptLanguage() {
    if (!window.caches) return null;
    for (const l of kLanguages) {
      if (await caches.match(new URL(`voices/${l}/${kVoiceFiles[0]}`, location.href).href).catch(() => null)) return l;
    }
    return null;
  }

  // The service worker keeps the page's own files; the language's are put in its store by the
  // page, from what it fetched, so that a visit without a network plays the same language (and
  // nothing is downloaded twice).
  function keepForOffline(files) {
    if (stepped || !('serviceWorker' in navigator) || !window.caches) return;
    navigator.serviceWorker.ready.then(async () => {
      const key = (await caches.keys()).find((k) => k.startsWith('princess-spa-'));
      if (!key) return;
      const cache = await caches.open(key);
      await Promise.all(files.map(([url, bytes]) => cache.put(new URL(url, location.href).href, new Response(bytes))));
    }).catch(() => {});
  }

  // ---- Start-up ----------------------------------------------------------------------------
  // Called by the game's module before main(): the data is unpacked, the pictures and the
  // font are ready, the settings are back from the browser's storage.
  async function prepare(module) {
    M = module;
    loadSettings();
    album.load();
    try {
      installLanguage(await languageFetched);
    } catch (e) {
      // A language chosen without a network, never fetched: the one kept for offline play
      // plays instead (the chosen one comes once the page is loaded online).
      const kept = await keptLanguage();
      if (!kept || kept === language) throw e;
      warn(`WARNING: The texts and voices of ${language} cannot be fetched (${e.message}): ${kept} plays, as kept for offline play`);
      language = kept;
      installLanguage(await fetchLanguage(kept));
    }
    audio.preload(`/assets/audio/voices/${language}`);
    audio.preload('/assets/audio');
    await document.fonts.load(`700 40px ${kFont}`);
    fitCanvas();
  }

  // The game ended (the child said yes to quitting): a page cannot close itself, so it says
  // goodbye and a tap starts a new game.
  function gameOver(status) {
    test.exitStatus = status;
    window.dispatchEvent(new CustomEvent('gameover', { detail: status }));
  }

  // The browser tests' handle: run frames on the fixed clock, read the log.
  const test = {
    log,
    frames: 0,
    exitStatus: null,
    started: false,
    inputs: 0,  // pointer events and back keys handed to the game so far
    // Runs n frames (drawing only the last); false once the game has ended.
    advance(n) {
      let more = true;
      for (let i = 0; i < n && more; ++i) {
        more = M._web_frame(i === n - 1 ? 1 : 0) !== 0;
        ++test.frames;
      }
      return more;
    },
    // Pictures still being read, and whether the last frame is on the canvas.
    picturesLoading: () => loading.size,
    frameShown: () => !lastFrame || lastFrame.drawn,
    settings: () => localStorage.getItem(kSettingsKey),
    album: () => localStorage.getItem(album.key),
  };

  return {
    present, addPicture, now, openUrl, keepPhoto, audio, prepare, onLogLine, running, gameOver,
    get language() { return language; },
    stepped, seed, test, canvas,
  };
})();
if (Frontend.stepped) window.gameTest = Frontend.test;

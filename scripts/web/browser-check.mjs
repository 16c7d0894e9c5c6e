// Drives the browser build in headless Chromium (Debian's, through puppeteer-core) as a phone would:
// touch at 540x960 and a device scale of 2. Usage: node browser-check.mjs URL OUT_DIR
//   the menu draws; a tap starts the run and a drag steers her; autoplay wins the level; a reload keeps
//   level, coins and packs; a headless run writes its state and events into OUT_DIR/web-*.
// Prints one line per step; exits 1 at the first step that fails.
import {createRequire} from 'module';
import fs from 'fs';
import zlib from 'zlib';

const require = createRequire(process.env.PELMORA_NODE_MODULES + '/');
const puppeteer = require('puppeteer-core');
const [url, out] = process.argv.slice(2);
const phone = {viewport: {width: 540, height: 960, deviceScaleFactor: 2, isMobile: true, hasTouch: true},
               userAgent: 'Mozilla/5.0 (Linux; Android 14) Chrome Mobile'};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function fail(step, detail) {
  console.log(`web: ${step} FAILED: ${detail}`);
  process.exitCode = 1;
  throw new Error(step);
}

// Distinct colours of a PNG screenshot, counted on a coarse grid of its pixels (8-bit RGBA, no interlace).
function coloursOf(png) {
  const width = png.readUInt32BE(16), height = png.readUInt32BE(20), type = png[25];
  const channels = type === 6 ? 4 : 3;
  const chunks = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at), kind = png.toString('ascii', at + 4, at + 8);
    if (kind === 'IDAT') chunks.push(png.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(chunks)), stride = width * channels;
  const rows = [], previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0, b = previous[i], c = i >= channels ? previous[i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const add = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      line[i] = (line[i] + add) & 255;
    }
    line.copy(previous);
    rows.push(Buffer.from(line));
  }
  const seen = new Set();
  for (let y = 0; y < height; y += 8)
    for (let x = 0; x < width; x += 8) {
      const i = x * channels;
      seen.add((rows[y][i] << 16) | (rows[y][i + 1] << 8) | rows[y][i + 2]);
    }
  return seen.size;
}

async function open(context, query) {
  const page = await context.newPage();
  page.on('pageerror', (e) => console.log('web: page error:', e.message));
  page.on('console', (m) => { if (process.env.PELMORA_WEB_VERBOSE) console.log('web: console:', m.text()); });
  await page.emulate(phone);
  await page.goto(`${url}${query}`);
  return page;
}
const soundState = (page) => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none');
const state = (page) => page.evaluate(() => window.Module && Module._PelmoraWebStateJson ? Module.pelmoraState() : null);
async function waitFor(page, what, test, seconds) {
  for (let waited = 0; waited < seconds * 10; ++waited) {
    const s = await state(page).catch(() => null);
    if (s && test(s)) return s;
    await sleep(100);
  }
  fail(what, `not within ${seconds} s; state ${JSON.stringify(await state(page).catch(() => null))}`);
}

const launchArgs = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'];
if (process.getuid?.() === 0) launchArgs.push('--no-sandbox');  // Chromium's sandbox refuses root
const browser = await puppeteer.launch({executablePath: process.env.PELMORA_CHROMIUM || '/usr/bin/chromium',
                                        headless: true, args: launchArgs});
fs.writeFileSync(`${out}/browser.pid`, String(browser.process().pid));
try {
  // The menu, a tap on the road and a drag to the left.
  {
    const context = await browser.createBrowserContext();
    const page = await open(context, '');
    await waitFor(page, 'menu', (s) => s.frame > 5, 60);
    const colours = coloursOf(await page.screenshot());
    if (colours < 30) fail('menu', `a screenshot of ${colours} colours`);
    console.log(`web: menu drawn (${colours} colours)`);
    const soundBefore = await soundState(page);
    await page.touchscreen.tap(270, 600);
    await waitFor(page, 'tap starts the run', (s) => s.gameActive, 10);
    console.log('web: a tap started the run');
    const soundAfter = await soundState(page);
    if (soundAfter !== 'running') fail('sound', `the audio context is ${soundAfter} after the first tap`);
    console.log(`web: sound ${soundBefore} before the first tap, ${soundAfter} after it`);
    // She reaches the doors 2 s after the tap and the fork's curve carries her for about 1.9 s more
    // of game time; steering waits until it ends.
    const started = (await state(page)).time;
    await waitFor(page, 'fork passed', (s) => s.time > started + 5, 60);
    const before = (await state(page)).playerX;
    await page.touchscreen.touchStart(270, 600);
    for (let x = 250; x >= 130; x -= 20) { await page.touchscreen.touchMove(x, 600); await sleep(50); }
    await page.touchscreen.touchEnd();
    const after = await waitFor(page, 'drag steers', (s) => s.playerX < before - 0.5, 10);
    console.log(`web: a drag steered her from x ${before.toFixed(2)} to ${after.playerX.toFixed(2)}`);
    await context.close();
  }
  // Autoplay wins the first level; the save survives a reload.
  {
    const context = await browser.createBrowserContext();
    const page = await open(context, '?autoplay=1&seed=1');
    // Won: the next level is on. The page saves as it goes away, as the desktop game does at quit.
    await waitFor(page, 'autoplay wins the level', (s) => s.level >= 2, 240);
    const won = await state(page);
    await page.reload();
    const kept = await waitFor(page, 'reload', (s) => s.frame > 2, 60);
    const same = kept.level === won.level && kept.coins === won.coins &&
                 JSON.stringify(kept.packs) === JSON.stringify(won.packs);
    if (!same) fail('reload keeps the save', `before ${JSON.stringify(won)} after ${JSON.stringify(kept)}`);
    console.log(`web: autoplay won level 1; a reload kept level ${kept.level}, ${kept.coins} coins and the packs`);
    await context.close();
  }
  // The headless run, for the comparison with the native build.
  {
    const context = await browser.createBrowserContext();
    const page = await open(context,
        '?headless=1&seed=1&frames=3000&autoplay=1&state-out=/tmp/state.json&events-out=/tmp/events.jsonl');
    await page.waitForFunction(() => window.Module && Module.pelmoraExitCode !== undefined, {timeout: 120000});
    const files = await page.evaluate(() => ({
      code: Module.pelmoraExitCode,
      state: Module.FS.readFile('/tmp/state.json', {encoding: 'utf8'}),
      events: Module.FS.readFile('/tmp/events.jsonl', {encoding: 'utf8'}),
    }));
    if (files.code !== 0) fail('headless run', `exit code ${files.code}`);
    fs.writeFileSync(`${out}/web-state.json`, files.state);
    fs.writeFileSync(`${out}/web-events.jsonl`, files.events);
    console.log('web: the headless run ended');
    await context.close();
  }
} catch (error) {
  if (!process.exitCode) { console.log(`web: ${error.stack}`); process.exitCode = 1; }
} finally {
  await browser.close();
}

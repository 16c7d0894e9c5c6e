// Browser figures of the web build in headless Chromium (SwiftShader) with touch at 540x960 and a device
// scale of 2. Usage: node measure.mjs URL_OF_FOLDER (serving index.html and bare-webgl2.html).
// Prints one line a figure: the first drawn frame after navigation against a bare WebGL2 page (median of
// five fresh loads each) and on a second visit with the model cache on IndexedDB or in memory, frames a second of the menu, a running level and the wardrobe, and the
// headless frame rate of the same run as `pelmora --headless --seed 1 --frames 3000 --autoplay`.
import {createRequire} from 'module';

const require = createRequire(process.env.PELMORA_NODE_MODULES + '/');
const puppeteer = require('puppeteer-core');
const base = process.argv[2];
const phone = {viewport: {width: 540, height: 960, deviceScaleFactor: 2, isMobile: true, hasTouch: true},
               userAgent: 'Mozilla/5.0 (Linux; Android 14) Chrome Mobile'};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({executablePath: process.env.PELMORA_CHROMIUM || '/usr/bin/chromium',
                                        headless: true, args});

async function open(path) {
  const context = await browser.createBrowserContext();  // nothing cached, nothing stored
  const page = await context.newPage();
  await page.emulate(phone);
  await page.goto(base + path);
  return {context, page};
}
async function firstFrame(path, test) {
  const {context, page} = await open(path);
  await page.waitForFunction(test, {timeout: 120000, polling: 20});
  const at = await page.evaluate(test);
  await context.close();
  return at;
}
const state = (page) => page.evaluate(() => Module.pelmoraState());
async function fps(page, seconds) {
  const a = await state(page);
  await sleep(seconds * 1000);
  const b = await state(page);
  return (b.frame - a.frame) / (b.time - a.time);
}
async function until(page, test, seconds) {
  for (let i = 0; i < seconds * 5; ++i) {
    const s = await state(page).catch(() => null);
    if (s && test(s)) return s;
    await sleep(200);
  }
  throw new Error('timed out');
}

try {
  const game = [], bare = [];
  for (let i = 0; i < 5; ++i) {
    bare.push(await firstFrame('bare-webgl2.html', () => window.firstFrameAt));
    game.push(await firstFrame('index.html', () => window.Module && Module.pelmoraFirstFrameAt));
  }
  const g = median(game), b = median(bare);
  console.log(`first frame: game ${g.toFixed(0)} ms, bare WebGL2 page ${b.toFixed(0)} ms, ratio ${(g / b).toFixed(1)}`);

  // A second visit, the model cache kept on IndexedDB or held in memory for one visit only.
  for (const mode of ['indexeddb', 'memory']) {
    const times = [];
    for (let i = 0; i < 3; ++i) {
      const visit = await open(`index.html?model-cache=${mode}`);
      await visit.page.waitForFunction(() => window.Module && Module.pelmoraFirstFrameAt, {timeout: 120000});
      await sleep(11000);  // the cache is copied out every 10 s
      await visit.page.reload();
      await visit.page.waitForFunction(() => window.Module && Module.pelmoraFirstFrameAt, {timeout: 120000, polling: 20});
      times.push(await visit.page.evaluate(() => Module.pelmoraFirstFrameAt));
      await visit.context.close();
    }
    console.log(`first frame of a second visit, model cache ${mode === 'memory' ? 'in memory' : 'on IndexedDB'}: ${median(times).toFixed(0)} ms`);
  }

  let {context, page} = await open('index.html');
  await until(page, (s) => s.frame > 30, 60);
  console.log(`menu: ${(await fps(page, 5)).toFixed(1)} frames a second`);
  await page.touchscreen.tap(112, 480);  // the wardrobe button
  await sleep(2500);
  if (process.env.PELMORA_WEB_SHOT) await page.screenshot({path: process.env.PELMORA_WEB_SHOT});
  console.log(`wardrobe: ${(await fps(page, 5)).toFixed(1)} frames a second`);
  await context.close();

  ({context, page} = await open('index.html?autoplay=1&seed=1'));
  await until(page, (s) => s.gameActive && s.menFollowing > 0, 60);
  const running = await fps(page, 5);
  console.log(`running level: ${running.toFixed(1)} frames a second (${(await state(page)).menFollowing} men following)`);
  await context.close();

  ({context, page} = await open('index.html?headless=1&seed=1&frames=3000&autoplay=1&stats=/tmp/stats.json'));
  await page.waitForFunction(() => Module.pelmoraExitCode !== undefined, {timeout: 120000});
  const stats = JSON.parse(await page.evaluate(() => Module.FS.readFile('/tmp/stats.json', {encoding: 'utf8'})));
  console.log(`headless: ${JSON.stringify(stats)}`);
  await context.close();
} finally {
  await browser.close();
}

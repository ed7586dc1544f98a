// Plays the browser build in headless Chromium, as a player on a phone or a desktop would:
// node test-web.mjs PAGE_DIR DESKTOP_PROGRAM OUT_DIR
// PAGE_DIR holds velmora.html and its files; DESKTOP_PROGRAM is the desktop build's velmora,
// used for the screenshots and dumps the page's are held against; OUT_DIR gets the screenshots.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import os from 'node:os';
import {execFileSync} from 'node:child_process';
import puppeteer from 'puppeteer-core';
import {PNG} from 'pngjs';

const [pageDir, desktop, outDir] = process.argv.slice(2);
if (!pageDir || !desktop || !outDir) {
  console.error('usage: node test-web.mjs PAGE_DIR DESKTOP_PROGRAM OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, {recursive: true});
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const fixtures = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-web-'));

// A scripted run for the same-simulation check: a hold that dashes, taps that throw, a swipe.
const Script = [
  '# the page and the desktop play this alike',
  '150 hold 900 520 20',
  '220 tap 1000 300',
  '260 hold 1100 600 12',
  '330 tap 700 400',
  '400 swipe 300 300 900 500',
  '470 hold 1000 650 25',
].join('\n') + '\n';
fs.writeFileSync(path.join(fixtures, 'script.txt'),
                 process.env.VELMORA_WEB_SCRIPT ? fs.readFileSync(process.env.VELMORA_WEB_SCRIPT) : Script);

// Per-pixel tolerance against the desktop's picture: a channel may differ by this much (the
// browser's WebGL filters and blends textures a little differently from SDL's software
// renderer), and this share of pixels must be within it.
const ChannelTolerance = 40;
const MenuShareWithin = 0.97;
const PlayShareWithin = 0.90;

// ---- the local server -----------------------------------------------------------------
const Types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.data': 'application/octet-stream', '.txt': 'text/plain'};
const server = http.createServer((req, res) => {
  const url = new URL(req.url, 'http://127.0.0.1');
  const base = url.pathname.startsWith('/fixtures/') ? fixtures : pageDir;
  const rel = url.pathname.replace(/^\/fixtures\//, '/');
  const file = path.join(base, path.normalize(rel).replace(/^(\.\.[/\\])+/, ''));
  fs.readFile(file, (err, body) => {
    if (err) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, {'Content-Type': Types[path.extname(file)] || 'application/octet-stream',
                        'Cache-Control': 'no-store'});
    res.end(body);
  });
});
await new Promise(r => server.listen(0, '127.0.0.1', r));
const origin = `http://127.0.0.1:${server.address().port}`;

const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
         '--ignore-gpu-blocklist', '--disable-background-timer-throttling',
         '--disable-renderer-backgrounding',
         // a phone's rule: no sound before the player touches the page
         '--autoplay-policy=user-gesture-required'],
});

// ---- helpers ---------------------------------------------------------------------------
const sleep = ms => new Promise(r => setTimeout(r, ms));
function pageUrl(args, extra = '') {
  const q = new URLSearchParams();
  if (args) q.set('args', args);
  return `${origin}/velmora.html?${q}${extra}`;
}
async function open(ctx, {width = 1280, height = 720, scale = 1, touch = false, args = '',
                          heldSound = false} = {}) {
  const page = await ctx.newPage();
  if (heldSound) {
    await page.evaluateOnNewDocument(() => {
      const Real = window.AudioContext || window.webkitAudioContext;
      window.AudioContext = window.webkitAudioContext = function (...a) {
        const c = new Real(...a);
        c.suspend();
        return c;
      };
    });
  }
  page.on('pageerror', e => console.log('  page error:', e.message));
  page.on('console', m => { if (/velmora: |error/i.test(m.text())) console.log('  page:', m.text()); });
  await page.setViewport({width, height, deviceScaleFactor: scale, isMobile: touch, hasTouch: touch});
  await page.goto(pageUrl(args), {waitUntil: 'load'});
  await ready(page);
  return page;
}
async function ready(page) {
  await page.waitForFunction(() => window.Module && Module.velmora && Module.velmora.ready,
                             {timeout: 30000});
}
async function state(page) {
  return JSON.parse(await page.evaluate(() => UTF8ToString(Module._velmora_state())));
}
async function until(page, what, test, ms = 15000) {
  const end = Date.now() + ms;
  let last;
  while (Date.now() < end) {
    last = await state(page);
    if (test(last)) return last;
    await sleep(100);
  }
  throw new Error(`${what} never came (last: screen ${last && last.screen}, ` +
                  `hero ${last && last.hero && last.hero.state}, frame ${last && last.frame})`);
}
function check(cond, what) { if (!cond) throw new Error(what); }
function heroInSight(s) {
  if (!s.heroOnScreen) return false;
  const [x, y] = s.heroOnScreen, [w, h] = s.screenSize;
  return x > 0 && x < w && y > 0 && y < h;
}
async function shot(page, name) {
  const file = path.join(outDir, name + '.png');
  await page.screenshot({path: file});
  return file;
}
function readPng(file) { return PNG.sync.read(fs.readFileSync(file)); }
function colours(file) {
  const png = readPng(file), seen = new Set();
  for (let i = 0; i < png.data.length; i += 4 * 97) seen.add(png.data.readUInt32BE(i));
  return seen.size;
}
// The share of pixels whose every channel lies within the tolerance of the other picture's.
function shareWithin(a, b) {
  const pa = readPng(a), pb = readPng(b);
  if (pa.width !== pb.width || pa.height !== pb.height)
    throw new Error(`sizes differ: ${pa.width}x${pa.height} and ${pb.width}x${pb.height}`);
  let within = 0;
  const n = pa.width * pa.height;
  for (let i = 0; i < n * 4; i += 4) {
    if (Math.abs(pa.data[i] - pb.data[i]) <= ChannelTolerance &&
        Math.abs(pa.data[i + 1] - pb.data[i + 1]) <= ChannelTolerance &&
        Math.abs(pa.data[i + 2] - pb.data[i + 2]) <= ChannelTolerance) within++;
  }
  return within / n;
}
// A profile that owns Steal, as a purchase made in an earlier visit leaves it.
async function profileOwningSteal(ctx) {
  const page = await open(ctx);
  check(await page.evaluate(() => Module.ccall('velmora_buy_skill', 'number', ['string'],
                                               ['Steal'])) === 1, 'the purchase was not saved');
  await page.waitForFunction(() => Module.velmora.persistCount > 0, {timeout: 10000});
  return page;
}
async function touchHold(page, x, y, ms) {
  const cdp = await page.target().createCDPSession();
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y, id: 1}]});
  await sleep(ms);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}
function desktopRun(args) {
  execFileSync(desktop, args, {stdio: ['ignore', 'ignore', 'inherit'],
                               env: {...process.env, SDL_AUDIODRIVER: 'dummy'}});
}

// ---- the checks ------------------------------------------------------------------------
const checks = [];
const test = (name, fn) => checks.push({name, fn});

test('a first frame within 2 s of the page load', async ctx => {
  const page = await open(ctx);
  const at = await page.evaluate(() => Module.velmora.firstFrameAt);
  const s = await until(page, 'a presented frame', s => s.presents > 0);
  console.log(`  first frame at ${Math.round(at)} ms; ${s.presents} frames presented`);
  check(at > 0 && at < 2000, `first frame at ${at} ms`);
  check(colours(await shot(page, 'first-frame')) > 8, 'the first frame is blank');
});

test('fullscreen on request, and the page neither scrolls nor selects', async ctx => {
  const page = await open(ctx, {touch: true});
  const style = await page.evaluate(() => {
    const b = getComputedStyle(document.body), c = getComputedStyle(Module.canvas);
    return {overflow: b.overflow, select: b.userSelect, touch: c.touchAction,
            viewport: document.querySelector('meta[name=viewport]').content};
  });
  check(style.overflow === 'hidden' && style.select === 'none' && style.touch === 'none',
        `page style ${JSON.stringify(style)}`);
  check(/user-scalable=no/.test(style.viewport), 'the page can be zoomed');
  // A finger finds it: about 48 CSS px and clear of the page's edge.
  const button = await page.evaluate(() => {
    const r = document.getElementById('fullscreen').getBoundingClientRect();
    return {w: r.width, h: r.height, right: innerWidth - r.right, bottom: innerHeight - r.bottom};
  });
  check(button.w >= 44 && button.h >= 44 && button.right >= 4 && button.bottom >= 4,
        `the fullscreen button is ${JSON.stringify(button)}`);
  await page.click('#fullscreen');
  await page.waitForFunction(() => !!document.fullscreenElement, {timeout: 3000});
  // A phone can put it on its home screen: the manifest opens it full screen, any way up, with
  // an icon that is a picture.
  const app = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    const manifest = await (await fetch(link.href)).json();
    const icon = await fetch(new URL(manifest.icons[0].src, link.href));
    return {display: manifest.display, orientation: manifest.orientation,
            icon: icon.ok && /<svg[^]*<svg/.test(await icon.text())};
  });
  check(app.display === 'fullscreen' && app.orientation === 'any' && app.icon,
        `the web app manifest says ${JSON.stringify(app)}`);
});

test('a fresh profile is led into the tutorial', async ctx => {
  const page = await open(ctx);
  const s = await until(page, 'the tutorial', s => s.play && s.play.tutorial && s.play.inProgress);
  check(!s.skills.bought.includes('Steal'), 'a fresh profile owns Steal');
});

test('a stored save owning Steal gets the start menu, and survives a reload', async ctx => {
  const page = await profileOwningSteal(ctx);
  await page.reload({waitUntil: 'load'});
  await ready(page);
  const s = await until(page, 'the start menu', s => s.screen === 'start');
  check(s.skills.bought.includes('Steal'), 'the reloaded profile lost Steal');
  check(!s.play.tutorial, 'the tutorial came up for a returning player');
});

test('a corrupt stored save loads as a new player', async ctx => {
  const page = await profileOwningSteal(ctx);
  await page.evaluate(() => {
    FS.writeFile('/libsdl/Velmora/Velmora/skillzers.dat', 'not a save at all');
    FS.writeFile('/libsdl/Velmora/Velmora/skillzers.dat.bak', 'nor this');
    Module.velmora.persistCount = 0;
    Module.velmoraPersist();
  });
  await page.waitForFunction(() => Module.velmora.persistCount > 0, {timeout: 10000});
  await page.reload({waitUntil: 'load'});
  await ready(page);
  await until(page, 'the tutorial', s => s.play && s.play.tutorial);
});

test('a touch hold dashes in a level, and sound starts with the first touch', async ctx => {
  // Headless Chromium lets any page play; a phone's browser starts every sound context held
  // until a touch. The page is given one like that.
  const page = await open(ctx, {touch: true, args: '--start level', heldSound: true});
  const before = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext &&
                                           Module.SDL2.audioContext.state);
  const s = await until(page, 'a running hero', s => s.screen === 'play' && s.hero.state === 'Running');
  const [hx, hy] = s.heroOnScreen;
  const cssY = s.screenSize[1] - hy;
  const dashed = page.waitForFunction(
      () => JSON.parse(UTF8ToString(Module._velmora_state())).hero.state === 'Dashing',
      {timeout: 5000, polling: 'raf'});
  await touchHold(page, hx + 300, cssY - 180, 500);
  await dashed;
  const after = await page.evaluate(() => Module.SDL2.audioContext.state);
  console.log(`  sound: ${before} before the touch, ${after} after`);
  check(before !== 'running', 'sound played before any touch');
  check(after === 'running', 'sound did not start with the touch');
});

// The game gives a tap during a hold no throw (as on the desktop); what the page must get right
// is each finger its own: the hold goes on when the second finger lifts, and no finger is left
// down once both have, so the next lone tap throws.
test('two fingers at once: each its own, none left down', async ctx => {
  const page = await open(ctx, {touch: true, args: '--start level'});
  const s = await until(page, 'a running hero', s => s.screen === 'play' && s.hero.state === 'Running');
  const [hx, hy] = s.heroOnScreen;
  const y = s.screenSize[1] - hy;
  const hold = {x: hx + 300, y: y - 180, id: 1}, tap = {x: hx + 200, y: y - 60, id: 2};
  const cdp = await page.target().createCDPSession();
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [hold]});
  await sleep(60);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [hold, tap]});
  await sleep(60);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: [hold]});
  await until(page, 'the held dash', t => t.hero.state === 'Dashing', 3000);
  await sleep(300);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  const r = await until(page, 'the hero running again', t => t.hero.state === 'Running', 8000);
  const at = {x: r.heroOnScreen[0] + 250, y: r.screenSize[1] - r.heroOnScreen[1] - 100, id: 3};
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [at]});
  await sleep(40);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await until(page, 'a throw from the lone tap', t => t.hero.kunai < r.hero.kunai, 3000);
});

for (const [name, width, height] of [['portrait', 390, 844], ['landscape', 844, 390]]) {
  test(`${name} on a phone (pixel ratio 3) keeps the hero in sight`, async ctx => {
    const page = await open(ctx, {width, height, scale: 3, touch: true, args: '--start level'});
    const s = await until(page, 'play', s => s.screen === 'play' && s.hero.state === 'Running');
    check(s.screenSize[0] === width * 3 && s.screenSize[1] === height * 3,
          `drawn at ${s.screenSize} for a ${width}x${height} page at 3x`);
    check(heroInSight(s), `hero at ${s.heroOnScreen} outside ${s.screenSize}`);
    await shot(page, `phone-${name}`);
    // Turned the other way: the view follows and the hero stays in sight.
    await page.setViewport({width: height, height: width, deviceScaleFactor: 3, isMobile: true,
                            hasTouch: true});
    await until(page, 'the turned view',
                t => t.screenSize[0] === height * 3 && t.screenSize[1] === width * 3);
    // The camera settles on the new shape within a second.
    await until(page, 'the hero in sight after turning', heroInSight, 3000);
    await shot(page, `phone-${name}-turned`);
  });
}

test('a hidden tab pauses the game', async ctx => {
  const page = await open(ctx, {args: '--start level'});
  await until(page, 'play', s => s.screen === 'play' && s.hero.state === 'Running');
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => true});
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => 'hidden'});
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await sleep(300);
  await page.evaluate(() => {
    delete document.hidden;
    delete document.visibilityState;
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const s = await until(page, 'the pause', s => s.screen === 'pause', 5000);
  check(s.popup.buttons.includes('Resume'), 'the pause box has no Resume');
});

test('a lost WebGL context is recovered, its textures uploaded again', async ctx => {
  const page = await open(ctx, {args: '--start level'});
  await until(page, 'play', s => s.screen === 'play');
  const lost = await page.evaluate(() => {
    const c = Module.canvas;
    const gl = c.getContext('webgl2') || c.getContext('webgl');
    const ext = gl && gl.getExtension('WEBGL_lose_context');
    if (!ext) return false;
    ext.loseContext();
    setTimeout(() => ext.restoreContext(), 300);
    return true;
  });
  check(lost, 'no way to lose the context');
  const s = await until(page, 'the rebuilt renderer', s => s.deviceRebuilds === 1 && s.textures > 0);
  const presents = s.presents;
  await until(page, 'frames after the rebuild', s => s.presents > presents + 30);
  check(colours(await shot(page, 'after-context-loss')) > 8, 'nothing drawn after the rebuild');
});

test('storage refused: play goes on, the page says so once, no save reports done', async ctx => {
  const page = await ctx.newPage();
  await page.setViewport({width: 1280, height: 720});
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', {get: () => { throw new Error('refused'); }});
  });
  await page.goto(pageUrl(''), {waitUntil: 'load'});
  await ready(page);
  await until(page, 'the tutorial', s => s.play && s.play.tutorial);
  const saved = await page.evaluate(() => Module.ccall('velmora_buy_skill', 'number', ['string'],
                                                       ['Steal']));
  const notice = await page.evaluate(() => document.getElementById('notice').textContent);
  check(saved === 0, 'a save reported done with no storage');
  check(/progress/.test(notice), `no word to the player (notice: "${notice}")`);
});

test('the start menu and play look as on the desktop', async ctx => {
  const data = fs.mkdtempSync(path.join(fixtures, 'desk-'));
  // The same profile on both sides: the start menu, then a level.
  const page = await profileOwningSteal(ctx);
  await page.reload({waitUntil: 'load'});
  await ready(page);
  await until(page, 'the start menu', s => s.screen === 'start' && s.realtime > 3.0, 20000);
  const webMenu = await shot(page, 'web-start-menu');
  // Desktop: a headless run to the same moment, into a profile owning Steal.
  const seedFile = path.join(data, 'skillzers.dat');
  const saved = await page.evaluate(() => Array.from(FS.readFile('/libsdl/Velmora/Velmora/skillzers.dat')));
  fs.writeFileSync(seedFile, Buffer.from(saved));
  const deskMenu = path.join(outDir, 'desktop-start-menu.png');
  desktopRun(['--headless', '--frames', '180', '--size', '1280x720', '--data-dir', data, '--mute',
              '--screenshot', deskMenu]);
  const menuShare = shareWithin(webMenu, deskMenu);
  console.log(`  start menu: ${(100 * menuShare).toFixed(1)} % of pixels within ${ChannelTolerance}`);
  const play = await open(ctx, {args: '--start level --seed 1'});
  await until(play, 'play', s => s.screen === 'play' && s.time > 3.0);
  const webPlay = await shot(play, 'web-play');
  const deskPlay = path.join(outDir, 'desktop-play.png');
  desktopRun(['--headless', '--frames', '300', '--size', '1280x720', '--data-dir', data, '--mute',
              '--seed', '1', '--start', 'level', '--screenshot', deskPlay]);
  const playShare = shareWithin(webPlay, deskPlay);
  console.log(`  play: ${(100 * playShare).toFixed(1)} % of pixels within ${ChannelTolerance}`);
  check(menuShare >= MenuShareWithin, `start menu matches ${menuShare}`);
  check(playShare >= PlayShareWithin, `play matches ${playShare}`);
});

test('a scripted run dumps the same frames in the page as on the desktop', async ctx => {
  // VELMORA_WEB_DUMP="FRAMES MODE" plays longer (the notes' runs: 3600 infinity).
  const [frames, mode] = (process.env.VELMORA_WEB_DUMP || '600 level').split(' ');
  const args = `--headless --mute --size 1280x720 --frames ${frames} --seed 7 --start ${mode} ` +
               '--data-dir /run --input /script.txt --dump /dump.jsonl --dump-every 1';
  const page = await ctx.newPage();
  await page.goto(pageUrl(args, '&script=/fixtures/script.txt'), {waitUntil: 'load'});
  await ready(page);
  const web = (await page.evaluate(() => FS.readFile('/dump.jsonl', {encoding: 'utf8'})))
                  .trim().split('\n');
  const deskDump = path.join(fixtures, 'desk-dump.jsonl');
  desktopRun([...args.replace('/run', path.join(fixtures, 'run'))
                   .replace('/script.txt', path.join(fixtures, 'script.txt'))
                   .replace('/dump.jsonl', deskDump).split(' ')]);
  const desk = fs.readFileSync(deskDump, 'utf8').trim().split('\n');
  check(web.length === desk.length, `${web.length} frames in the page, ${desk.length} on the desktop`);
  const first = web.findIndex((line, i) => line !== desk[i]);
  if (first >= 0) {
    const a = JSON.parse(web[first]), b = JSON.parse(desk[first]);
    const keys = Object.keys(b).filter(k => JSON.stringify(a[k]) !== JSON.stringify(b[k]));
    throw new Error(`frame ${first + 1} differs first, in ${keys.join(', ')}: ` +
                    keys.slice(0, 2).map(k => `${JSON.stringify(a[k])} vs ${JSON.stringify(b[k])}`).join('; '));
  }
  console.log(`  ${web.length} frames alike`);
});

test('an endless score kept in the page has a replay that reproduces it on the desktop', async ctx => {
  // The competent player's first play ends well within the frames; the page has no second
  // process, so the score waits beside its replay for the next launch.
  const args = '--headless --mute --size 1280x720 --frames 1200 --start infinity --autoplay ' +
               '--data-dir /run';
  const page = await ctx.newPage();
  await page.goto(pageUrl(args), {waitUntil: 'load'});
  await ready(page);
  const kept = await page.evaluate(() => FS.readdir('/run').filter(n => n.endsWith('.vrp')));
  check(kept.length >= 1, `a replay kept in the page (${kept.join(', ')})`);
  const bytes = await page.evaluate(n => Array.from(FS.readFile('/run/' + n)), kept[0]);
  const file = path.join(fixtures, kept[0]);
  fs.writeFileSync(file, Buffer.from(bytes));
  const said = execFileSync(desktop, ['--headless', '--mute', '--replay', file], {encoding: 'utf8'});
  check(/reproduces its score/.test(said), `the desktop says: ${said.trim()}`);
  console.log(`  ${said.trim()}`);
});

test('an endless score waits in the page and goes on the board at the next launch', async ctx => {
  // The page has no second process: the score and its replay wait in the stored profile, and
  // the next visit proves it before the game appears.
  const dir = '/libsdl/Velmora/Velmora';
  const page = await open(ctx, {args: '--headless --mute --size 1280x720 --frames 1200 ' +
                                      '--start infinity --autoplay'});
  await page.waitForFunction(() => Module.velmora.persistCount > 0, {timeout: 10000});
  const waiting = await page.evaluate(d => JSON.parse(FS.readFile(d + '/replays-waiting.json',
                                                                  {encoding: 'utf8'})), dir);
  check(waiting.waiting.length >= 1, `scores waiting: ${JSON.stringify(waiting)}`);
  await page.goto(pageUrl(''), {waitUntil: 'load'});
  await ready(page);
  const after = await page.evaluate(d => ({
    files: FS.readdir(d),
    board: JSON.parse(FS.readFile(d + '/leaderboards.json', {encoding: 'utf8'})),
  }), dir);
  const rows = Object.values(after.board.boards).flat();
  check(!after.files.includes('replays-waiting.json'), 'scores still waiting after the launch');
  check(rows.length === waiting.waiting.length && rows.every(r => after.files.includes(r.replay)),
        `the board after the launch: ${JSON.stringify(rows)}`);
  console.log(`  ${rows.length} score(s) proved at the next launch: ${rows.map(r => r.score).join(', ')}`);
});

// ---- run ---------------------------------------------------------------------------------
const only = process.env.VELMORA_WEB_ONLY ? new RegExp(process.env.VELMORA_WEB_ONLY) : null;
let passed = 0, failed = 0;
for (const {name, fn} of checks) {
  if (only && !only.test(name)) continue;
  const ctx = await browser.createBrowserContext();
  const started = Date.now();
  try {
    await fn(ctx);
    passed++;
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    failed++;
    console.log(`FAIL ${name}: ${e.message}`);
  } finally {
    await ctx.close();
  }
}
await browser.close();
server.close();
fs.rmSync(fixtures, {recursive: true, force: true});
console.log(`web: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);

// Measures the page in headless Chromium (software WebGL): the wasm's size raw and gzipped,
// the first frame after the page load, and a scripted minute of endless play's frames.
// node bench-web.mjs PAGE_DIR [WIDTHxHEIGHT ...]
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const [pageDir, ...sizes] = process.argv.slice(2);
if (!pageDir) {
  console.error('usage: node bench-web.mjs PAGE_DIR [WIDTHxHEIGHT ...]');
  process.exit(2);
}
const Sizes = sizes.length ? sizes : ['1280x720', '1600x900'];
const Loads = 5;
const Minute = 3600;

// As the desktop's HitchMinute: hold ahead of the hero every second from frame 150.
let script = '';
for (let f = 150; f < Minute; f += 60) script += `${f} hold 1150 600 12\n`;

const Types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm'};
const server = http.createServer((req, res) => {
  const url = new URL(req.url, 'http://127.0.0.1');
  if (url.pathname === '/bench-script.txt') { res.end(script); return; }
  const file = path.join(pageDir, path.basename(url.pathname));
  fs.readFile(file, (err, body) => {
    if (err) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, {'Content-Type': Types[path.extname(file)] || 'application/octet-stream'});
    res.end(body);
  });
});
await new Promise(r => server.listen(0, '127.0.0.1', r));
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
         '--ignore-gpu-blocklist'],
});

const wasm = fs.readFileSync(path.join(pageDir, 'velmora.wasm'));
const data = fs.statSync(path.join(pageDir, 'velmora.data')).size;
const js = fs.statSync(path.join(pageDir, 'velmora.js')).size;
const mb = n => (n / 1e6).toFixed(2) + ' MB';
console.log(`wasm ${mb(wasm.length)} raw, ${mb(zlib.gzipSync(wasm, {level: 9}).length)} gzipped; ` +
            `js ${mb(js)}, packed assets ${mb(data)}`);

async function load(ctx, width, height, args) {
  const page = await ctx.newPage();
  await page.setViewport({width, height});
  const q = new URLSearchParams({args});
  await page.goto(`${origin}/velmora.html?${q}&script=/bench-script.txt`, {waitUntil: 'load'});
  await page.waitForFunction(() => window.Module && Module.velmora && Module.velmora.ready,
                             {timeout: 30000});
  return page;
}
const pct = (list, p) => list[Math.min(list.length - 1, Math.floor(p * list.length))];

for (const size of Sizes) {
  const [width, height] = size.split('x').map(Number);
  const firsts = [];
  for (let i = 0; i < Loads; i++) {
    const ctx = await browser.createBrowserContext();
    const page = await load(ctx, width, height, '--mute');
    firsts.push(await page.evaluate(() => Module.velmora.firstFrameAt));
    await ctx.close();
  }
  firsts.sort((a, b) => a - b);
  // A returning player's profile (one skill bought), so the endless play starts at once rather
  // than after the tutorial a new player is led into.
  const ctx = await browser.createBrowserContext();
  const first = await load(ctx, width, height, '--mute');
  await first.evaluate(() => Module.ccall('velmora_buy_skill', 'number', ['string'], ['Steal']));
  await first.waitForFunction(() => Module.velmora.persistCount > 0, {timeout: 10000});
  await first.close();
  const page = await load(ctx, width, height, '--mute --seed 1 --start infinity --input /script.txt');
  // VELMORA_TRACE_ALLOCS=N: the call stacks of the first N heap calls inside play after 20 s.
  const traceBudget = Number(process.env.VELMORA_TRACE_ALLOCS || 0);
  if (traceBudget > 0)
    await page.evaluate(n => {
      Error.stackTraceLimit = 40;
      Module.velmora.traceBudget = n;
      Module.velmora.traceFrom = 1200;
    }, traceBudget);
  // A new endless play whenever the hero waits again, as the desktop's benchmark does.
  let plays = 1;
  while (!(await page.evaluate(n => Module.velmora.frames >= n, Minute))) {
    if (await page.evaluate(() => Module._velmora_start_endless())) plays++;
    await new Promise(r => setTimeout(r, 250));
  }
  const rasters = await page.evaluate(
      () => JSON.parse(UTF8ToString(Module._velmora_state())).backgroundRasters);
  const {work, gap, allocs, inPlay} = await page.evaluate(n => ({
    work: Array.from(Module.velmora.frameWork.slice(0, n)),
    gap: Array.from(Module.velmora.frameGap.slice(1, n)),
    allocs: Module._velmora_allocations ? Array.from(Module.velmora.frameAllocations.slice(0, n))
                                        : null,
    inPlay: Array.from(Module.velmora.inPlay.slice(0, n)),
  }), Minute);
  const traces = traceBudget > 0 ? await page.evaluate(() => Module.velmora.traces || []) : [];
  await ctx.close();
  // Only those in frames inside a play, as the count below.
  for (const t of traces)
    if (t.frame < Minute && inPlay[t.frame]) console.log(`heap call in frame ${t.frame + 1}:\n${t.stack}\n`);
  const sorted = work.slice().sort((a, b) => a - b);
  const worst = work.indexOf(sorted[sorted.length - 1]);
  const over = work.filter(w => w > 16.7).length;
  const overAfterFirst = work.slice(1).filter(w => w > 16.7).length;
  const mean = work.reduce((a, b) => a + b, 0) / work.length;
  const gapMean = gap.reduce((a, b) => a + b, 0) / gap.length;
  const gaps = gap.slice().sort((a, b) => a - b);
  console.log(`${size}: first frame ${firsts[Math.floor(Loads / 2)].toFixed(0)} ms after the ` +
              `page load (median of ${Loads}; best ${firsts[0].toFixed(0)}, worst ` +
              `${firsts[Loads - 1].toFixed(0)})`);
  console.log(`${size}: frame work over ${Minute} frames: mean ${mean.toFixed(2)} ms, ` +
              `p99 ${pct(sorted, 0.99).toFixed(2)} ms, worst ${sorted[sorted.length - 1].toFixed(1)} ms ` +
              `(frame ${worst + 1}); ${over} over 16.7 ms (${overAfterFirst} after the first)`);
  if (allocs) {
    // As the desktop's count: the frames inside a play, after the first 20 s.
    let playFrames = 0, playAllocs = 0, between = 0;
    const allocFrames = [];
    for (let f = 1200; f < Minute; f++) {
      if (!inPlay[f]) { between += allocs[f]; continue; }
      playFrames++;
      playAllocs += allocs[f];
      if (allocs[f] && allocFrames.length < 8) allocFrames.push(`${f + 1} (${allocs[f]})`);
    }
    console.log(`${size}: ${plays} plays; heap calls after 20 s: ${playAllocs} in the ` +
                `${playFrames} frames inside a play${allocFrames.length ? ': ' + allocFrames.join(', ') : ''}` +
                `; ${between} in the frames between plays; ${rasters} pictures made during play ` +
                `(one a frame, on the page's one thread)`);
  }
  if (allocs) {
    // A new player's tutorial, left waiting at its first lessons: every frame after the first
    // 20 s is a steady tutorial frame.
    const fresh = await browser.createBrowserContext();
    const tutorial = await load(fresh, width, height, '--mute');
    await tutorial.waitForFunction(n => Module.velmora.frames >= n, {timeout: 120000, polling: 250},
                                   2400);
    const {calls, led} = await tutorial.evaluate(() => ({
      calls: Array.from(Module.velmora.frameAllocations.slice(1200, 2400)),
      led: JSON.parse(UTF8ToString(Module._velmora_state())).play.tutorial,
    }));
    await fresh.close();
    const total = calls.reduce((a, b) => a + b, 0);
    console.log(`${size}: a new player's tutorial: ${(total / calls.length).toFixed(2)} heap calls ` +
                `a frame over ${calls.length} frames after 20 s${led ? '' : ' (not in the tutorial!)'}`);
  }
  console.log(`${size}: between frames: mean ${gapMean.toFixed(2)} ms, p99 ` +
              `${pct(gaps, 0.99).toFixed(1)} ms, worst ${gaps[gaps.length - 1].toFixed(1)} ms`);
}
await browser.close();
server.close();

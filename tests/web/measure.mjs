// Figures of the browser build on this machine: page weight (raw and gzip), time from navigation to the
// first frame and to level 1 taking touches (fresh profile each run), and level 1's frames while the bot
// plays it (?autoplay): the game's main-thread time per frame and the interval between frames.
// Usage: node tests/web/measure.mjs <build/web folder> [runs]   (scripts/web --measure)
import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { serve, launch, openGame } from './page.mjs';

const dir = process.argv[2];
const runs = Number(process.argv[3] || 5);
const median = xs => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const quantile = (xs, q) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * q))];
const mb = n => (n / 1e6).toFixed(2) + ' MB';

function pageWeight() {
  let raw = 0, gz = 0;
  for (const name of ['precinct.wasm', 'precinct.js', 'precinct.data', 'precinct.html']) {
    const data = readFileSync(`${dir}/${name}`);
    const packed = gzipSync(data, { level: 9 }).length;
    raw += data.length;
    gz += packed;
    console.log(`  ${name.padEnd(14)} ${mb(data.length).padStart(9)} raw ${mb(packed).padStart(9)} gzip`);
  }
  console.log(`  ${'page'.padEnd(14)} ${mb(raw).padStart(9)} raw ${mb(gz).padStart(9)} gzip`);
}

// A first visit (fresh profile), then a second one in the same profile (the start-up cache in IndexedDB).
async function startUp(browser, url) {
  const visits = { 'first visit': { first: [], interactive: [] }, 'second visit': { first: [], interactive: [] } };
  // Interactive: a frame is on screen and level 1 is loaded, taking touches (whichever comes last).
  const record = async (visit, game, started) => {
    const frame = (await game.trace.waitFor('first-frame', {}, 60)).wall - started;
    const level = (await game.trace.waitFor('level_loaded', { level: 1 }, 30)).wall - started;
    visit.first.push(frame);
    visit.interactive.push(Math.max(frame, level));
  };
  for (let i = 0; i < runs; ++i) {
    const game = await openGame(browser, url);
    await record(visits['first visit'], game, game.started);
    await game.page.waitForFunction(() => window.Module.precinctSync && !window.Module.precinctSync.running);
    game.trace.clear();
    const started = Date.now();
    await game.page.goto(url);
    await record(visits['second visit'], game, started);
    await game.context.close();
  }
  for (const [name, { first, interactive }] of Object.entries(visits)) {
    console.log(`  ${name}: navigation to first frame ${median(first)} ms, to level 1 taking touches ` +
                `${median(interactive)} ms (medians; ${interactive.join(', ')})`);
  }
}

async function levelFrames(browser, url) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
  await context.addInitScript(() => {
    // Each game frame runs from its animation frame until it asks for the next one.
    window.frames = [];
    let began = null;
    const raf = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = cb => {
      if (began !== null) window.frames.push([performance.timeOrigin + began, performance.now() - began]);
      began = null;
      return raf(t => { began = performance.now(); cb(t); });
    };
  });
  const game = await openGame(browser, url + '?autoplay', context);
  const started = await game.trace.waitFor('level_started', {}, 60);
  const win = await game.trace.waitFor('win', {}, 60);
  const frames = (await game.page.evaluate(() => window.frames)).filter(([at]) => at >= started.wall && at <= win.wall);
  const work = frames.map(([, ms]) => ms);
  const gaps = frames.slice(1).map(([at], i) => at - frames[i][0]);
  console.log(`  level 1 under the bot, ${frames.length} frames: main thread ${median(work).toFixed(2)} ms median, ` +
              `${quantile(work, 0.95).toFixed(2)} ms p95 a frame; ${median(gaps).toFixed(1)} ms between frames ` +
              `(p95 ${quantile(gaps, 0.95).toFixed(1)} ms)`);
  await context.close();
}

const server = await serve(dir);
const browser = await launch();
try {
  console.log('page weight:');
  pageWeight();
  console.log(`start-up (${runs} runs, headless Chromium, SwiftShader):`);
  await startUp(browser, server.url + '/precinct.html');
  console.log('frames:');
  await levelFrames(browser, server.url + '/precinct.html');
} finally {
  await browser.close();
  server.close();
}

// The game in a phone's browser, played by touch: start panel, the parking line drawn from the level
// bot's route, the win, Next, level 2; hidden for a while without the game's time moving; reloaded with
// level 2 and the coins kept; and the page playing itself with ?autoplay.
// Usage: node tests/web/play.mjs <build/web folder>   (tests/web/run sets it up)
import { serve, launch, openGame, check, serverTime } from './page.mjs';

const dir = process.argv[2];
const hiddenSeconds = 2;

async function parkTheCar(game) {
  const { page, trace, finger } = game;
  let shot = 0;
  // The bot plans once the car stands at its start; a line that missed brings it back for another.
  const deadline = Date.now() + 40000;
  while (!trace.find('win') && !trace.find('loss')) {
    if (Date.now() > deadline) throw new Error('no win within 40 s of touch play');
    const steps = await page.evaluate(() => window.precinct.botGesture());
    if (!steps.length) {
      await finger.frame();
      continue;
    }
    await finger.play(steps.slice(0, -1));
    // PRECINCT_WEB_SHOT=file.png: the phone's screen with the finger still on the drawn line.
    if (process.env.PRECINCT_WEB_SHOT && !shot++) await page.screenshot({ path: process.env.PRECINCT_WEB_SHOT });
    await finger.play(steps.slice(-1));
  }
  return trace.waitFor('win', {}, 1);
}

// Hides the page as a tab switch, the home screen or back does: document.hidden, a visibilitychange,
// and no animation frames (tests' init script holds them) until it shows again.
async function hideFor(game, seconds) {
  const { page, trace } = game;
  const setHidden = hidden => page.evaluate(h => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    if (h) window.heldFrames = [];
    document.dispatchEvent(new Event('visibilitychange'));
    if (!h) {
      const held = window.heldFrames;
      window.heldFrames = null;
      held.forEach(frame => window.realAnimationFrame(frame));
    }
  }, hidden);
  const from = trace.lines.length;
  await setHidden(true);
  await new Promise(r => setTimeout(r, seconds * 1000));
  const framesWhileHidden = trace.lines.slice(from).filter(l => l.event !== 'log').length;
  await setHidden(false);
  const suspended = await trace.waitFor('suspended', {}, 5, from);
  const resumed = await trace.waitFor('resumed', {}, 5, from);
  return { suspended, resumed, framesWhileHidden };
}

async function main() {
  const server = await serve(dir);
  const browser = await launch();
  try {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
    await context.addInitScript(() => {
      // A hidden tab gets no animation frames: hideFor holds them here.
      window.realAnimationFrame = window.requestAnimationFrame.bind(window);
      window.heldFrames = null;
      window.requestAnimationFrame = cb => window.realAnimationFrame(t => (window.heldFrames ? window.heldFrames.push(cb) : cb(t)));
      window.vibrations = [];
      if (navigator.vibrate) {
        const vibrate = navigator.vibrate.bind(navigator);
        navigator.vibrate = ms => { window.vibrations.push(ms); return vibrate(ms); };
      }
    });
    const game = await openGame(browser, server.url + '/precinct.html', context);
    const { page, trace, finger } = game;

    const first = await trace.waitFor('first-frame', {}, 60);
    const level1 = await trace.waitFor('level_loaded', { level: 1 }, 10);
    check(level1, `first frame ${first.wall - game.started} ms, level 1 taking touches ${level1.wall - game.started} ms after navigation`);

    await trace.waitFor('panel', { name: 'start', shown: true });
    const audioBefore = await page.evaluate(() => window.Module.SDL2?.audioContext?.state);
    await finger.press('TapHint');
    await trace.waitFor('panel', { name: 'start', shown: false }, 5);
    const audioAfter = await page.evaluate(async () => {
      for (let i = 0; i < 50 && window.Module.SDL2?.audioContext?.state !== 'running'; ++i)
        await new Promise(r => setTimeout(r, 20));
      return window.Module.SDL2?.audioContext?.state;
    });
    check(audioBefore === 'suspended' && audioAfter === 'running',
          `sound waits for the first touch (${audioBefore} before it, ${audioAfter} after)`);

    const win = await parkTheCar(game);
    check(!trace.find('loss'), 'the line drawn by touch parks the car: win');
    const buzz = trace.find('vibrate', {}, trace.lines.indexOf(win) - 5);
    const vibrations = await page.evaluate(() => window.vibrations);
    check(buzz && vibrations.includes(buzz.ms), `the win's ${buzz?.ms} ms pulse reached navigator.vibrate (${vibrations})`);

    // Hidden on the win screen: its wait until Next shows must not count the hidden seconds.
    const { suspended, resumed, framesWhileHidden } = await hideFor(game, hiddenSeconds);
    check(!framesWhileHidden && resumed.frame === suspended.frame, 'no frame while hidden');
    const next = await trace.waitFor('panel', { name: 'nextLevel', shown: true }, 20);
    const gameSpan = next.t - win.t, wallSpan = (next.wall - win.wall) / 1000;
    check(wallSpan - gameSpan > hiddenSeconds - 0.1,
          `game time stood still while hidden (win to Next: ${gameSpan.toFixed(2)} s of game time, ${wallSpan.toFixed(2)} s on the clock)`);

    await finger.press('NextLevelButton');
    const coins = await trace.waitFor('store_write', { key: 'coinCollected' }, 10);
    await trace.waitFor('level_loaded', { level: 2 }, 15);
    await trace.waitFor('store_write', { key: 'levelIndex', value: 2 }, 10);
    check(coins.value > 0, `Next pays ${coins.value} coins and loads level 2`);

    // Saved progress lives in IndexedDB; once its sync settles, a reload must find it. The settings
    // written beside it send analytics to the page's own server.
    await page.waitForFunction(() => window.Module.precinctSync && !window.Module.precinctSync.running);
    await page.evaluate(() => new Promise((resolve, reject) => {
      const FS = window.Module.FS;
      FS.writeFile('/home/web_user/.local/share/precinct/precinct.json',
                   JSON.stringify({ analytics: { collectorUrl: '/collect' } }));
      FS.syncfs(false, err => (err ? reject(err) : resolve()));
    }));
    trace.clear();
    await page.goto(server.url + '/precinct.html?time-url=/time');
    const reloaded = await trace.waitFor('level_loaded', {}, 60);
    const stored = trace.find('coins', { total: coins.value });
    check(reloaded.level === 2 && stored, `after a reload: level ${reloaded.level}, ${coins.value} coins kept`);
    const daily = await trace.waitFor('daily', { what: 'ready' }, 15);
    check(daily, `the page's own origin answers the time (${serverTime}): daily reward ready`);
    const launched = await trace.waitFor('analytics', { name: 'Game Launched' }, 5);
    for (let i = 0; i < 100 && !server.collected.some(b => b.includes(launched.name)); ++i)
      await new Promise(r => setTimeout(r, 50));
    check(server.collected.some(b => b.includes(launched.name)), `analytics posted by fetch: ${server.collected[0]}`);
    await context.close();

    // ?autoplay: the chain plays itself in a fresh browser profile.
    const auto = await openGame(browser, server.url + '/precinct.html?autoplay');
    await auto.trace.waitFor('win', {}, 60);
    await auto.trace.waitFor('level_loaded', { level: 2 }, 30);
    check(!auto.trace.find('loss'), '?autoplay wins level 1 and moves on to level 2');
    await auto.context.close();
  } finally {
    await browser.close();
    server.close();
  }
}

main().then(() => console.log('web play: passed'), err => {
  console.error('web play: FAILED: ' + err.message);
  process.exit(1);
});

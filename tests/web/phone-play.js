// The browser build played on an emulated phone with real taps: the page loads, asks to be
// turned while upright, starts on a tap (which must start the sound), goes through consent, the
// daily reward, the level selection and the robot selection into level 1, taps OK on the
// objective and the fly button (each must show in the game's trace), hides the page behind
// another tab, which must pause the level, resumes it and wins it with the rocket button. Every
// screenshot must show a drawn picture, the page must log no error, and a reload must find the
// coins the win saved. Prints the load-to-first-frame time and the frame times of level 1.
// Run by scripts/web-test.sh: node phone-play.js PUPPETEER_DIR WEB_DIR OUT_DIR
'use strict';
const { spawn, execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const puppeteer = require(path.resolve(process.argv[2], 'node_modules/puppeteer-core'));
const webDir = path.resolve(process.argv[3]);
const outDir = path.resolve(process.argv[4]);
fs.mkdirSync(outDir, { recursive: true });

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// SKYGUARD_WEB_DPR changes the pixel ratio, to compare the renderer's cost per pixel.
const phone = { width: 412, height: 915, deviceScaleFactor: Number(process.env.SKYGUARD_WEB_DPR || 2.6),
                isMobile: true, hasTouch: true };
const userAgent =
  'Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36';
// Taps in CSS pixels of the landscape page (915 x 412), where the game puts these controls.
const taps = {
  accept: [566, 295],
  claim: [457, 295],
  play: [457, 195],
  level1: [387, 152],
  closeAd: [876, 38],
  select: [787, 366],
  objectiveOk: [553, 311],
  fly: [838, 232],
  rocket: [723, 257],
  resume: [553, 202],
};

function fail(message) {
  console.error('web test: FAILED: ' + message);
  process.exitCode = 1;
  throw new Error(message);
}

async function serve() {
  const server = spawn('python3', ['-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', webDir],
    { stdio: ['ignore', 'pipe', 'pipe'] });
  const port = await new Promise((resolve, reject) => {
    let seen = '';
    server.stdout.on('data', (d) => {
      seen += d;
      const m = seen.match(/port (\d+)/);
      if (m) resolve(Number(m[1]));
    });
    server.on('exit', () => reject(new Error('the page server stopped: ' + seen)));
  });
  return { server, url: `http://127.0.0.1:${port}/` };
}

// Page-side: the game's log lines (the test waits on them) and every error the page reports.
function watch(page, state) {
  page.on('console', (m) => {
    const text = m.text();
    state.lines.push(text);
    // Chromium's note that a touch came while a long frame (a level being built) held the page
    // is about the browser's scrolling, not an error of the page.
    if (m.type() === 'error' && !text.startsWith('Ignored attempt to cancel a touch'))
      state.errors.push(text);
  });
  page.on('pageerror', (e) => state.errors.push('page error: ' + e.message));
}

async function waitForLine(state, fragment, ms) {
  const end = Date.now() + ms;
  const from = state.mark || 0;
  while (Date.now() < end) {
    const i = state.lines.findIndex((l, n) => n >= from && l.includes(fragment));
    if (i >= 0) {
      state.mark = i + 1;
      return;
    }
    await sleep(100);
  }
  fail(`no log line with "${fragment}" within ${ms} ms`);
}

// A drawn frame compresses far less than a blank or single-colour one.
async function shot(page, name) {
  const file = path.join(outDir, name + '.png');
  await page.screenshot({ path: file });
  const size = fs.statSync(file).size;
  if (size < 10000) fail(`${name}.png looks blank (${size} bytes)`);
  return file;
}

// Waits (up to ms) for a picture as busy as the city, past the plain loading screen.
async function untilDrawn(page, bytes, ms) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    if ((await page.screenshot()).length >= bytes) return;
    await sleep(1000);
  }
  fail(`level 1 was not shown within ${ms} ms`);
}

// The game's trace of this visit (it writes one JSON line per gameplay happening).
async function trace(page) {
  return page.evaluate(() => {
    try {
      return new TextDecoder().decode(Module.FS.readFile('/tmp/trace.jsonl'));
    } catch (e) {
      return '';
    }
  });
}

function count(text, fragment) {
  return text.split(fragment).length - 1;
}

// Waits until the trace holds more than `seen` lines with the fragment.
async function untilTraced(page, fragment, ms, seen = 0) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    if (count(await trace(page), fragment) > seen) return;
    await sleep(500);
  }
  fail(`the trace shows no ${fragment} within ${ms} ms`);
}

// A finger held a little, as a person's is: a touch that comes and goes between two of the
// software renderer's slow frames would reach the game as a press and a release at once.
async function tap(page, name, waitMs) {
  const [x, y] = taps[name];
  await page.touchscreen.touchStart(x, y);
  await sleep(350);
  await page.touchscreen.touchEnd();
  await sleep(waitMs);
}

// Taps until the trace shows what the tap does: a page busy building a screen can miss a tap
// (the software renderer draws a frame in a second or more), so each try waits a while first.
async function tapUntilTraced(page, name, fragment, tries = 4, tryMs = 15000) {
  const seen = count(await trace(page), fragment);
  for (let i = 0; i < tries; ++i) {
    await tap(page, name, 0);
    const end = Date.now() + tryMs;
    while (Date.now() < end) {
      if (count(await trace(page), fragment) > seen) return;
      await sleep(500);
    }
  }
  fail(`tapping ${name} ${tries} times never showed ${fragment} in the trace`);
}

// The saved coins, read from the page's own copy of the store (WAL included) with Python's
// sqlite3 so the test does not trust the game to report them.
async function savedCoins(page) {
  const files = await page.evaluate(() => {
    const out = {};
    for (const name of Module.FS.readdir('/saves')) {
      if (name.startsWith('prefs.sqlite')) out[name] = Array.from(Module.FS.readFile('/saves/' + name));
    }
    return out;
  });
  const dir = fs.mkdtempSync(path.join(outDir, 'saves-'));
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), Buffer.from(bytes));
  const read = "import sqlite3,sys\n" +
    "c=sqlite3.connect(sys.argv[1])\n" +
    "r=c.execute(\"select value from prefs where key='coins'\").fetchone()\n" +
    "print(r[0] if r else 0)\n";
  return Number(execFileSync('python3', ['-c', read, path.join(dir, 'prefs.sqlite')]).toString().trim());
}

async function frameTimes(page, ms) {
  return page.evaluate((ms) => new Promise((resolve) => {
    const times = [];
    let last = performance.now();
    const end = last + ms;
    function frame(now) {
      times.push(now - last);
      last = now;
      if (now < end) requestAnimationFrame(frame);
      else resolve(times);
    }
    requestAnimationFrame(frame);
  }), ms);
}

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))];
}

(async () => {
  const { server, url } = await serve();
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    // A phone's rule for sound: none before the page has been touched.
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--autoplay-policy=user-gesture-required'],
  });
  const state = { lines: [], errors: [] };
  try {
    const page = await browser.newPage();
    watch(page, state);
    // The game's own addresses answer here, so the page needs no network.
    await page.setRequestInterception(true);
    page.on('request', (r) => {
      if (r.url().startsWith(url)) return r.continue();
      r.respond({ status: 200, contentType: 'application/json', body: 'null',
                  headers: { 'Access-Control-Allow-Origin': '*' } });
    });

    // Upright first: the page asks to be turned.
    await page.emulate({ viewport: { ...phone, isLandscape: false }, userAgent });
    await page.goto(url + '?arg=--trace&arg=/tmp/trace.jsonl', { waitUntil: 'load' });
    await page.waitForSelector('#start', { visible: true, timeout: 120000 });
    if (!(await page.$eval('#turn', (e) => getComputedStyle(e).display !== 'none')))
      fail('an upright phone is not asked to turn');
    await page.setViewport({ width: phone.height, height: phone.width, deviceScaleFactor: phone.deviceScaleFactor,
                             isMobile: true, hasTouch: true, isLandscape: true });
    await sleep(300);
    if (await page.$eval('#turn', (e) => getComputedStyle(e).display !== 'none'))
      fail('a turned phone is still asked to turn');

    await page.tap('#start');
    await page.waitForFunction(() => window.skyguard.firstFrameMs !== null, { timeout: 60000 });
    const firstFrame = await page.evaluate(() => window.skyguard.firstFrameMs);
    // The game's sound device opens after its first frame, on the first tap's permission.
    await page.waitForFunction(() => Module.SDL2 && Module.SDL2.audioContext &&
                               Module.SDL2.audioContext.state === 'running', { timeout: 20000 })
      .catch(() => fail('the first tap did not start the sound: ' + 'audio context ' +
                        JSON.stringify(state.lines.filter((l) => l.includes('audio')))));
    await waitForLine(state, 'scene ConsentScene', 30000);
    await sleep(1500);
    await shot(page, '1-consent');
    await tap(page, 'accept', 0);
    await waitForLine(state, 'scene GamePlay', 30000);
    await sleep(4000);
    await shot(page, '2-main-menu');
    await tapUntilTraced(page, 'claim', '"key":"coins"');
    const coinsBefore = await savedCoins(page);
    if (coinsBefore <= 0) fail('the daily reward saved no coins');
    // PLAY puts the menu's rectangle away; the level card asks for the garage's and a full-screen ad.
    await tapUntilTraced(page, 'play', '"op":"HideMrecView"');
    await sleep(3000);
    await shot(page, '3-levels');
    await tapUntilTraced(page, 'level1', '"op":"ShowInterstitial"');
    await sleep(3000);
    await tap(page, 'closeAd', 3000);
    await shot(page, '4-robots');
    await tapUntilTraced(page, 'select', '"name":"Loading"');
    await waitForLine(state, 'scene GamePlay', 60000);
    await untilDrawn(page, 150000, 120000);
    await shot(page, '5-level-1');
    // The opening plays (slowly under the software renderer) until the objective is shown.
    await untilTraced(page, '"ev":"dialog","name":"objective"', 240000);
    await sleep(2000);
    await shot(page, '6-objective');
    await tapUntilTraced(page, 'objectiveOk', '"name":"ShowControls","args":["ObjectiveDialogue"]');
    await sleep(2000);
    await shot(page, '7-controls');
    await tapUntilTraced(page, 'fly', '"name":"OnFlyPressed"');
    await sleep(3000);
    await shot(page, '8-flying');
    const frames = await frameTimes(page, 10000);

    // Another tab in front hides the page: the level pauses at once, as its pause button does.
    const other = await browser.newPage();
    await other.bringToFront();
    await untilTraced(page, '"ev":"dialog","name":"pause"', 10000);
    await page.bringToFront();
    await other.close();
    // The pause shows a full-screen ad over its dialog: closed, then RESUME.
    await sleep(3000);
    await tap(page, 'closeAd', 2000);
    await tap(page, 'closeAd', 2000);  // the corner is the dialog's backdrop once the ad is gone
    await shot(page, '9-paused');
    await tapUntilTraced(page, 'resume', '"ev":"timescale","value":1');

    // The robbers, one homing rocket each, fired whenever the launcher is ready again.
    const end = Date.now() + 420000;
    while (!(await trace(page)).includes('"ev":"dialog","name":"complete"')) {
      if (Date.now() > end) fail('level 1 was not won within 420 s of rockets');
      await tap(page, 'rocket', 1500);
    }
    const killed = count(await trace(page), '"name":"EnemyKilled"');
    if (killed !== 3) fail(`level 1 was won with ${killed} robbers stopped, not 3`);
    // The win offers a rewarded video over the complete dialog: watched to its end, closed.
    await sleep(8000);
    await tap(page, 'closeAd', 2000);
    await shot(page, '10-won');
    // The win's coins are pushed out to the browser's storage: wait for the pushes to settle.
    let pushes = -1;
    for (let still = 0; still < 3; ) {
      const now = await page.evaluate(() => Module.savesWritten || 0);
      still = now === pushes && now > 0 ? still + 1 : 0;
      pushes = now;
      await sleep(1000);
    }
    const coinsWon = await savedCoins(page);
    if (coinsWon <= coinsBefore) fail(`winning level 1 paid no coins (${coinsBefore} before, ${coinsWon} after)`);

    // A fresh visit.
    await page.reload({ waitUntil: 'load' });
    await page.waitForSelector('#start', { visible: true, timeout: 120000 });
    await page.tap('#start');
    await page.waitForFunction(() => window.skyguard.firstFrameMs !== null, { timeout: 60000 });
    const coinsAfter = await savedCoins(page);
    if (coinsAfter !== coinsWon) fail(`coins after the reload ${coinsAfter}, saved after the win ${coinsWon}`);

    if (state.errors.length) fail('the page logged errors:\n  ' + state.errors.join('\n  '));
    console.log(`web test: passed; first frame ${firstFrame.toFixed(0)} ms after the page began; ` +
      `level 1 frames p50 ${percentile(frames, 0.5).toFixed(1)} ms, p95 ${percentile(frames, 0.95).toFixed(1)} ms ` +
      `(${frames.length} frames, software WebGL); level 1 won, coins ${coinsBefore} before it, ` +
      `${coinsWon} after it and after the reload`);
  } catch (e) {
    if (!process.exitCode) {
      console.error('web test: FAILED: ' + e.message);
      process.exitCode = 1;
    }
    console.error('last game lines:\n  ' + state.lines.slice(-15).join('\n  '));
  } finally {
    await browser.close();
    server.kill();
  }
})();

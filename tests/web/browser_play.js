// The web build played in headless Chromium on WebGL 2 (SwiftShader), as a phone's browser runs
// it: the autoplay player wins Casel's first level; after a reload the next run plays the second
// (the save data kept in IndexedDB); the canvas fills the page; and at a phone's shape, with
// touch, PLAY and the tap prompt start a level that ends. Every wait is on the game's own log
// lines, with room for a software GPU several times slower than a phone's.
// usage: node browser_play.js BASE_URL [SCREENSHOT_DIR]
const puppeteer = require('puppeteer-core');
const [base, shots] = process.argv.slice(2);
const sleep = ms => new Promise(r => setTimeout(r, ms));
const minutes = n => n * 60000;
let passes = 0, failures = 0;
const report = (ok, step, text) => {
  console.log(`${ok ? 'ok' : 'fail'} ${step}: ${text}`);
  if (ok) passes++;
  else failures++;
};

async function open(browser, query, width, height, touch) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, hasTouch: touch, isMobile: touch });
  const lines = [];
  page.on('console', m => lines.push(m.text()));
  page.on('pageerror', e => lines.push('pageerror: ' + String(e)));
  await page.goto(base + query, { waitUntil: 'load', timeout: minutes(2) });
  return { page, lines };
}

/// The first line matching `re`, or null after `ms`, or at once when the page failed.
async function lineMatching(lines, re, ms) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    const hit = lines.find(l => re.test(l));
    if (hit) return hit;
    if (lines.some(l => l.startsWith('pageerror: ') || /^run ended with status [1-9]/.test(l))) return null;
    await sleep(250);
  }
  return null;
}

const lastLines = lines => lines.slice(-4).join(' | ') || 'nothing in the console';

async function touchAt(page, x, y) {
  const cdp = await page.createCDPSession();
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
  await sleep(150);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

/// Touches the centre of the control at `path` once the page shows it; its rectangle, or null.
async function touchControl(page, path, ms) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    const r = await page.evaluate(p => window.needlejump.controlRect(p), path);
    if (r && r.width > 0 && r.height > 0) {
      await touchAt(page, r.x + r.width / 2, r.y + r.height / 2);
      return r;
    }
    await sleep(300);
  }
  return null;
}

async function screenshot(page, name) {
  if (shots) await page.screenshot({ path: `${shots}/${name}.png` });
}

(async () => {
  const args = ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox'); // Chromium refuses root otherwise
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args });
  try {
    let { page, lines } = await open(browser, '?autoplay=centre&levels=1', 1280, 720, false);
    const gl = await lineMatching(lines, /window: .*(WebGL|OpenGL ES)/, minutes(3));
    report(!!gl, 'webgl', gl || 'no window line with WebGL: ' + lastLines(lines));
    const won = gl && await lineMatching(lines, /level outcome: Casel level 0 truck \d+ won/, minutes(15));
    report(!!won, 'play', won || 'no "level outcome: Casel level 0 ... won": ' + lastLines(lines));
    const fill = await page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { w: r.width, h: r.height, vw: window.innerWidth, vh: window.innerHeight };
    });
    report(Math.abs(fill.w - fill.vw) <= 1 && Math.abs(fill.h - fill.vh) <= 1, 'canvas',
      `${fill.w} x ${fill.h} in a ${fill.vw} x ${fill.vh} page`);
    await screenshot(page, 'win-1280x720');
    // The win was written; the page hides as a reload's would, which copies the save data again.
    await page.evaluate(() => new Promise(done => { window.needlejump.persist(); setTimeout(done, 500); }));
    await page.close();

    ({ page, lines } = await open(browser, '?autoplay=centre&levels=1', 1280, 720, false));
    const next = await lineMatching(lines, /level outcome: Casel level \d+ truck \d+ \w+/, minutes(15));
    report(!!next && /Casel level 1 /.test(next), 'reload', next ? `the next run: ${next}` : 'no outcome: ' + lastLines(lines));
    await page.close();

    ({ page, lines } = await open(browser, '', 800, 360, true));
    const first = await lineMatching(lines, /scene "Casel": first frame/, minutes(5));
    if (first && await touchControl(page, 'MainMenu/MenuCanvas/DailyRewardPanel/ClaimBtn', 5000)) await sleep(6000);
    const play = first && await touchControl(page, 'MainMenu/MenuCanvas/GaragePanel/PlayBtn', minutes(2));
    const tap = play && await touchControl(page, 'MainMenu/MenuCanvas/GamePlay/TapToPlay', minutes(2));
    if (tap) await screenshot(page, 'runup-800x360');
    const end = tap && await lineMatching(lines, /level outcome: /, minutes(10));
    report(!!end, 'touch', end ? `PLAY and the tap prompt by touch: ${end}`
      : `reached ${!first ? 'no first frame' : !play ? 'the garage, no PLAY' : !tap ? 'PLAY, no tap prompt' : 'the tap prompt, no outcome'}: ${lastLines(lines)}`);
    await page.close();
  } finally {
    await browser.close();
  }
  console.log(`${passes} passed, ${failures} failed`);
  process.exit(failures ? 1 : 0);
})().catch(e => {
  console.log('fail driver: ' + e);
  process.exit(1);
});

// The web build played in headless Chromium on WebGL 2 (SwiftShader), as a phone's browser runs
// it: the autoplay player wins Casel's first level; a reload at once after the win (0 ms after its
// commit) plays the second, and so does a visit after the write-ahead log was taken out of the
// browser's storage (the save data kept in IndexedDB); the canvas fills the page; at a phone's
// 800x360 (device pixel ratio 3, touch) the daily reward is claimed, the garage's controls are a
// finger wide, and PLAY and the tap prompt start a level that ends; held upright (360x800) a page
// covers the game whole. Every wait is on the game's own log lines, with room for a software GPU
// several times slower than a phone's.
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
  await page.setViewport({ width, height, hasTouch: touch, isMobile: touch, deviceScaleFactor: touch ? 3 : 1 });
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

/// The rectangle of the control at `path` once the page shows it and it has held still from one
/// animation frame to the next (panels slide in), or null after `ms`.
async function steadyRect(page, path, ms) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    const r = await page.evaluate(p => new Promise(done => {
      const a = window.needlejump.controlRect(p);
      requestAnimationFrame(() => requestAnimationFrame(() => {
        const b = window.needlejump.controlRect(p);
        const same = a && b && ['x', 'y', 'width', 'height'].every(k => Math.abs(a[k] - b[k]) < 0.5);
        done(same && b.width > 0 && b.height > 0 ? b : null);
      }));
    }), path);
    if (r) return r;
    await sleep(300);
  }
  return null;
}

/// Touches the centre of the control at `path` once it holds still; its rectangle, or null.
async function touchControl(page, path, ms) {
  const r = await steadyRect(page, path, ms);
  if (r) await touchAt(page, r.x + r.width / 2, r.y + r.height / 2);
  return r;
}

/// Takes every "-wal" file out of the game's IndexedDB storage; what was taken, in words.
async function removeWriteAheadLog(browser) {
  const probe = await browser.newPage();
  await probe.goto(base + 'needlejump.js', { waitUntil: 'load' });
  const removed = await probe.evaluate(() => new Promise(done => {
    const rq = indexedDB.open('/data');
    rq.onerror = () => done('no IndexedDB "/data"');
    rq.onsuccess = () => {
      const store = rq.result.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
      const keys = store.getAllKeys();
      keys.onsuccess = () => {
        const wal = keys.result.filter(k => /-wal$/.test(String(k)));
        wal.forEach(k => store.delete(k));
        store.transaction.oncomplete = () => done(wal.length ? 'removed ' + wal.join(', ') : 'no -wal kept');
      };
    };
  }));
  await probe.close();
  return removed;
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
    // A reload the moment the win is logged, right after its commit: the next run plays level 2.
    lines.length = 0;
    await page.reload({ waitUntil: 'load', timeout: minutes(2) });
    const next = await lineMatching(lines, /level outcome: Casel level \d+ truck \d+ \w+/, minutes(15));
    report(!!next && /Casel level 1 /.test(next), 'reload', next ? `reloaded 0 ms after the win: ${next}` : 'no outcome: ' + lastLines(lines));
    await sleep(3000);
    await page.close();

    // Without the write-ahead log the stored file alone still holds the progress.
    const removed = await removeWriteAheadLog(browser);
    ({ page, lines } = await open(browser, '?autoplay=centre&levels=1', 1280, 720, false));
    const kept = await lineMatching(lines, /level outcome: Casel level \d+ truck \d+ \w+/, minutes(15));
    report(!!kept && !/Casel level 0 /.test(kept), 'wal', `${removed}; then: ${kept || 'no outcome: ' + lastLines(lines)}`);
    await page.close();

    // The phone starts afresh (storage of its own): a first visit, today's reward still to claim.
    const phone = await browser.createBrowserContext();
    ({ page, lines } = await open(phone, '', 800, 360, true));
    const first = await lineMatching(lines, /scene "Casel": first frame/, minutes(5));
    // The loading panel covers the garage until its trucks stand; a touch before then is its.
    const loaded = Date.now() + minutes(1);
    while (first && Date.now() < loaded && await page.evaluate(() => window.needlejump.controlRect('MainMenu/MenuCanvas/LoadingPanel'))) await sleep(500);
    const claim = first && await touchControl(page, 'MainMenu/MenuCanvas/DailyRewardPanel/Board/Card/ClaimBtn', minutes(1));
    report(!!claim, 'claim', claim ? 'the daily reward claimed by touch' : 'no claim button: ' + lastLines(lines));
    // The board closes once its coins have flown to the bar.
    const closed = Date.now() + minutes(1);
    while (claim && Date.now() < closed && await page.evaluate(() => window.needlejump.controlRect('MainMenu/MenuCanvas/DailyRewardPanel'))) await sleep(500);
    const small = [];
    for (const control of ['SettingsBtn', 'DailyRewardBtn', 'CoinBar/AddCoins', 'LevelsBtn', 'PlayBtn']) {
      const r = await steadyRect(page, 'MainMenu/MenuCanvas/GaragePanel/' + control, minutes(1));
      if (!r || Math.min(r.width, r.height) < 44) small.push(`${control} ${r ? Math.round(r.width) + 'x' + Math.round(r.height) : 'not shown'}`);
    }
    report(small.length === 0, 'targets', small.length ? 'under 44 CSS px: ' + small.join(', ') : "the garage's controls are at least 44 CSS px");
    await screenshot(page, 'garage-800x360');
    const play = first && await touchControl(page, 'MainMenu/MenuCanvas/GaragePanel/PlayBtn', minutes(2));
    const tap = play && await touchControl(page, 'MainMenu/MenuCanvas/GamePlay/TapToPlay', minutes(2));
    if (tap) await screenshot(page, 'runup-800x360');
    const end = tap && await lineMatching(lines, /level outcome: /, minutes(10));
    report(!!end, 'touch', end ? `PLAY and the tap prompt by touch: ${end}`
      : `reached ${!first ? 'no first frame' : !play ? 'the garage, no PLAY' : !tap ? 'PLAY, no tap prompt' : 'the tap prompt, no outcome'}: ${lastLines(lines)}`);
    await page.close();

    ({ page, lines } = await open(phone, '', 360, 800, true));
    await lineMatching(lines, /scene "Casel": first frame/, minutes(5));
    await sleep(2000);
    const cover = await page.evaluate(() => {
      const e = document.getElementById('rotate'), r = e.getBoundingClientRect();
      return getComputedStyle(e).display === 'none' ? 0 : (r.width * r.height) / (innerWidth * innerHeight);
    });
    report(cover >= 0.99, 'upright', `the "turn your phone" page covers ${(cover * 100).toFixed(0)} % of a 360x800 screen`);
    await screenshot(page, 'upright-360x800');
    await page.close();
    await phone.close();
  } finally {
    await browser.close();
  }
  console.log(`${passes} passed, ${failures} failed`);
  process.exit(failures ? 1 : 0);
})().catch(e => {
  console.log('fail driver: ' + e);
  process.exit(1);
});

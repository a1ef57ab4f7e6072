// How soon the page draws its first frame: the time from the start of navigation to the first
// draw list painted on the canvas, in the machine's headless Chromium, the median of a few
// fresh loads (each in a new browser context, so nothing is cached).
// Usage: node bench/web_first_frame.js [build/web/page] [loads]   (after scripts/web builds it;
// needs host/web/node_modules, which `scripts/web --test` installs)
'use strict';
const path = require('node:path');
const {chromium} = require(path.join(__dirname, '..', 'host', 'web', 'node_modules', 'playwright-core'));
const {serve} = require(path.join(__dirname, '..', 'host', 'web', 'serve.js'));

async function main() {
  const folder = process.argv[2] || path.join(__dirname, '..', 'build', 'web', 'page');
  const loads = Number(process.argv[3] || 5);
  const server = await serve(folder, {host: '127.0.0.1', port: 0});
  const browser = await chromium.launch({executablePath: '/usr/bin/chromium', args: ['--no-sandbox']});
  const times = [];
  try {
    for (let i = 0; i < loads; ++i) {
      const context = await browser.newContext({viewport: {width: 1280, height: 720}});
      const page = await context.newPage();
      await page.goto(`http://127.0.0.1:${server.address().port}/`);
      await page.waitForFunction(() => window.tarrowden && window.tarrowden.firstFrameMs !== null,
                                 null, {timeout: 30000});
      times.push(await page.evaluate(() => window.tarrowden.firstFrameMs));
      await context.close();
    }
  } finally {
    await browser.close();
    server.close();
  }
  times.sort((a, b) => a - b);
  console.log(`first frame: median ${times[Math.floor(times.length / 2)].toFixed(0)} ms ` +
              `(${times.map((t) => t.toFixed(0)).join(', ')} ms over ${loads} loads)`);
}

main().catch((error) => {
  console.error(String((error && error.stack) || error));
  process.exit(1);
});

// Not a test: draws the app's icons from web/icons/art.svg in headless Chromium: icon.svg (the emblem on a rounded
// tile), PNGs at 192 and 512, maskable ones (full-bleed, the emblem inside the middle 80 % that every
// launcher's mask keeps) and the 180 px home-screen icon. Run it after changing the art, then commit:
//   node web/tests/make-icons.mjs
import fs from 'node:fs';
import path from 'node:path';
import { launch, SOURCE_DIR } from '../tests/lib.mjs';

const dir = path.join(SOURCE_DIR, 'web', 'icons');
const art = fs.readFileSync(path.join(dir, 'art.svg'), 'utf8').replace(/^[\s\S]*?<svg[^>]*>/, '').replace(/<\/svg>\s*$/, '');

// A tile of the game's night-blue with a warm glow, the emblem scaled by `scale` about the centre.
function tile({ rounded, scale }) {
  const offset = (512 - 512 * scale) / 2;
  return `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512" width="512" height="512">
  <defs>
    <radialGradient id="sky" cx="0.5" cy="0.42" r="0.7">
      <stop offset="0" stop-color="#4a5f92"/><stop offset="0.6" stop-color="#27324f"/><stop offset="1" stop-color="#161c2b"/>
    </radialGradient>
  </defs>
  <rect width="512" height="512" ${rounded ? 'rx="112"' : ''} fill="url(#sky)"/>
  <g transform="translate(${offset} ${offset + 6}) scale(${scale})">${art}</g>
</svg>\n`;
}

const icon = tile({ rounded: true, scale: 0.92 });
const maskable = tile({ rounded: false, scale: 0.7 });
const apple = tile({ rounded: false, scale: 0.86 }); // the system rounds it
fs.writeFileSync(path.join(dir, 'icon.svg'), icon);

const browser = await launch();
try {
  const page = await browser.newPage();
  for (const [svg, size, name] of [[icon, 192, 'icon-192.png'], [icon, 512, 'icon-512.png'],
                                   [maskable, 192, 'maskable-192.png'], [maskable, 512, 'maskable-512.png'],
                                   [apple, 180, 'apple-touch-icon.png']]) {
    await page.setViewport({ width: size, height: size, deviceScaleFactor: 1 });
    await page.setContent(`<!doctype html><style>html,body{margin:0;background:transparent}svg{display:block;width:${size}px;height:${size}px}</style>${svg}`);
    await page.screenshot({ path: path.join(dir, name), omitBackground: true, clip: { x: 0, y: 0, width: size, height: size } });
    console.log('wrote', path.join('web', 'icons', name));
  }
} finally {
  await browser.close();
}

// Chromium masks GL_RENDERER as "WebKit WebGL"; the game reads the unmasked name, so under SwiftShader
// (a software rasteriser) its canvas gets no anti-aliasing unless ?msaa asks for it. Where the browser
// withholds the unmasked name the game takes GL_RENDERER and a GPU's default.
import assert from 'node:assert/strict';
import { assertQuiet, launch, openPage, runTest, serve, waitForMainScene, webDir, WINDOW } from './lib.mjs';

await runTest('Web.Multisampling', async (t) => {
  const server = await serve(webDir());
  t.cleanups.push(server.close);
  const browser = await launch();
  t.cleanups.push(() => browser.close());

  const cases = [
    { query: '?fixed-step&log', antialias: false, renderer: /SwiftShader/ },
    { query: '?fixed-step&log&msaa=4', antialias: true, renderer: /SwiftShader/ },
    { query: '?fixed-step&log&msaa=0', antialias: false, renderer: /SwiftShader/ },
    { query: '?fixed-step&log', withheld: true, antialias: true, renderer: /WebKit WebGL/ },
  ];
  for (const c of cases) {
    const what = `${c.query}${c.withheld ? ' without WEBGL_debug_renderer_info' : ''}`;
    const page = await openPage(browser, WINDOW);
    if (c.withheld)
      await page.evaluateOnNewDocument(() => {
        const get = WebGL2RenderingContext.prototype.getExtension;
        WebGL2RenderingContext.prototype.getExtension = function (name, ...rest) {
          return name === 'WEBGL_debug_renderer_info' ? null : get.call(this, name, ...rest);
        };
      });
    await page.goto(server.url + c.query);
    await waitForMainScene(page);
    // The canvas' own context: asking again returns it, with the attributes it was made with.
    const antialias = await page.evaluate(
        () => document.getElementById('canvas').getContext('webgl2').getContextAttributes().antialias);
    assert.equal(antialias, c.antialias, `${what}: the canvas' anti-aliasing`);
    const line = page.lines.find((l) => /Window: /.test(l)) || '';
    assert.match(line, c.renderer, `${what}: the renderer the game names`);
    assert.match(line, c.antialias ? /[1-9]\d*x anti-aliasing/ : / 0x anti-aliasing/, `${what}: ${line}`);
    t.log(`${what}: ${line.replace(/^.*Window: /, '')}`);
    assertQuiet(page, what);
    await page.close();
  }
});

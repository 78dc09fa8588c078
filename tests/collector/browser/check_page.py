#!/usr/bin/env python3
"""Renders the collector's ranking pages in headless Chromium and checks what a reader sees.

Driven by the DevTools protocol over a loopback WebSocket: for each window width the page is
loaded and measured with JavaScript (no horizontal page scroll, no element or attribute that
came from a nickname, text contrast of at least 4.5:1, the chart present, no box scrolling sideways
at a desktop width, every ranked row's Kw in view), and every link between the pages is
followed to the page it names. Prints one line per failed check and exits 1 on a failure, 77 when no browser or WebSocket client is available
(the test then skips), 0 otherwise. --screenshot DIR also saves ranking-WIDTH.png there.
--axe AXE_JS runs axe-core's accessibility rules at 1280 and 390 px, and any violation fails.
"""
import argparse
import base64
import json
import os
import pathlib
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import urllib.request

SKIP = 77

CHECKS = r"""
(() => {
  const out = {problems: []};
  const problem = (text) => out.problems.push(text);
  const doc = document.documentElement;
  if (doc.scrollWidth > window.innerWidth)
    problem(`page scrolls sideways: ${doc.scrollWidth} px content in a ${window.innerWidth} px window`);

  // Everything the program writes; a nickname can only add text.
  const tags = new Set(['html', 'head', 'meta', 'title', 'style', 'body', 'main', 'h1', 'p', 'b', 'a', 'div', 'nav',
    'table', 'caption', 'thead', 'tbody', 'tr', 'th', 'td', 'span', 'bdi', 'i', 'figure', 'figcaption',
    'svg', 'line', 'text', 'circle', 'rect']);
  const attributes = new Set(['lang', 'charset', 'name', 'content', 'class', 'id', 'title', 'style', 'scope',
    'colspan', 'href', 'viewBox', 'viewbox', 'width', 'height', 'role', 'aria-labelledby', 'font-family',
    'font-size', 'x', 'y', 'x1', 'x2', 'y1', 'y2', 'cx', 'cy', 'r', 'fill', 'fill-opacity', 'stroke',
    'text-anchor', 'transform', 'xmlns', 'font-weight', 'aria-label', 'aria-current', 'rel', 'tabindex']);
  for (const el of document.querySelectorAll('*')) {
    const tag = el.tagName.toLowerCase();
    if (!tags.has(tag)) problem(`unexpected element <${tag}>`);
    for (const a of el.attributes)
      if (!attributes.has(a.name)) problem(`unexpected attribute ${a.name} on <${tag}>`);
  }
  for (const bdi of document.querySelectorAll('bdi'))
    if (bdi.children.length) problem(`markup inside a nickname: ${bdi.innerHTML.slice(0, 80)}`);
  for (const a of document.querySelectorAll('a[href]'))
    if (!/^(https?:|[^:]*$)/.test(a.getAttribute('href'))) problem(`link to ${a.getAttribute('href')}`);

  // Contrast of every visible piece of text against what is painted behind it.
  const rgba = (text) => (text.match(/[\d.]+/g) || []).map(Number);
  const luminance = ([r, g, b]) => {
    const f = (c) => { c /= 255; return c <= 0.03928 ? c / 12.92 : Math.pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * f(r) + 0.7152 * f(g) + 0.0722 * f(b);
  };
  const background = (el) => {
    for (let e = el; e; e = e.parentElement) {
      const c = rgba(getComputedStyle(e).backgroundColor);
      if (c.length >= 3 && (c.length < 4 || c[3] > 0)) return c;
    }
    return [255, 255, 255];
  };
  let lowest = 21, checked = 0, labels = 0;
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const el = node.parentElement;
    if (!node.textContent.trim() || !el || el.closest('title')) continue;
    const rect = el.getBoundingClientRect();
    if (!rect.width || !rect.height || getComputedStyle(el).visibility === 'hidden') continue;
    const inSvg = el.closest('svg') !== null;
    const fg = rgba(inSvg ? getComputedStyle(el).fill : getComputedStyle(el).color);
    const bg = inSvg ? rgba(getComputedStyle(el.closest('svg')).backgroundColor) : background(el);
    const [l1, l2] = [luminance(fg), luminance(bg)].sort((a, b) => b - a);
    const ratio = (l1 + 0.05) / (l2 + 0.05);
    ++checked;
    if (el.classList.contains('pct')) ++labels;
    lowest = Math.min(lowest, ratio);
    if (ratio < 4.5) problem(`contrast ${ratio.toFixed(2)}:1 for "${node.textContent.trim().slice(0, 30)}"`);
  }
  out.lowestContrast = lowest;
  out.textsChecked = checked;
  out.barLabels = labels;

  const svg = document.querySelector('main svg');
  const here = document.querySelector('nav.pages .here');
  out.page = here ? Number(here.textContent) : 1;
  // The chart is on the first page only.
  if (!svg) { if (out.page === 1) problem('no chart'); }
  else {
    const box = svg.getBoundingClientRect();
    if (box.width < 200 || box.right > window.innerWidth) problem(`chart ${box.width} px wide, right edge ${box.right}`);
    out.chartPoints = svg.querySelectorAll('circle').length;
    out.chartReferences = svg.querySelectorAll('rect.ref').length;
    out.chartFields = svg.querySelectorAll('rect.field').length;
  }
  for (const cell of document.querySelectorAll('td.nick'))
    if (cell.getBoundingClientRect().width > 400) problem(`nickname cell ${cell.getBoundingClientRect().width} px wide`);
  for (const cell of document.querySelectorAll('td.n'))
    if (cell.textContent.trim() && cell.getBoundingClientRect().height > 3 * parseFloat(getComputedStyle(cell).fontSize))
      problem(`number wraps: "${cell.textContent.trim()}"`);
  const head = document.querySelector('thead th');
  out.stickyHeader = head && getComputedStyle(head).position === 'sticky';
  if (!out.stickyHeader) problem('table header not sticky');
  // Bars belong to the ranking table only; the table per processor model has none.
  const rankingRows = [...document.querySelectorAll('.ranking tbody tr')];
  const bars = rankingRows.filter((r) => [...r.querySelectorAll('.bar')]
    .some((b) => b.getBoundingClientRect().width > 0));
  out.rowsWithBar = bars.length;
  out.rows = rankingRows.length;
  // Every row's score in view without scrolling sideways: inside its box and the window.
  const rankingBox = document.querySelector('.ranking');
  out.pageLinks = document.querySelectorAll('nav.pages a').length;
  const boxRight = Math.min(rankingBox.getBoundingClientRect().right, window.innerWidth);
  out.kwCellsOutOfView = 0;
  for (const row of rankingRows) {
    const kw = row.querySelectorAll('td')[3];
    if (kw && kw.getBoundingClientRect().right > boxRight + 0.5) ++out.kwCellsOutOfView;
  }
  if (out.kwCellsOutOfView) problem(`${out.kwCellsOutOfView} rows with their Kw out of view`);
  if (window.innerWidth > 480)
    for (const box of document.querySelectorAll('.box'))
      if (box.scrollWidth > box.clientWidth)
        problem(`a box scrolls sideways: ${box.scrollWidth} px content in ${box.clientWidth} px`);
  out.modelCells = document.querySelectorAll('td.cpu bdi').length;
  if (out.rowsWithBar !== out.rows) problem(`${out.rows - out.rowsWithBar} rows without a visible bar`);
  return JSON.stringify(out);
})()
"""


class Browser:
    def __init__(self, program, profile):
        args = [program, '--headless=new', '--disable-gpu', '--no-first-run', '--no-default-browser-check',
                '--disable-extensions', '--disable-background-networking', '--disable-sync',
                '--remote-debugging-address=127.0.0.1', '--remote-debugging-port=0',
                f'--user-data-dir={profile}', 'about:blank']
        if os.geteuid() == 0:
            args.insert(1, '--no-sandbox')  # Chromium's sandbox refuses to run as root
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                        start_new_session=True)
        port_file = pathlib.Path(profile, 'DevToolsActivePort')
        deadline = time.monotonic() + 30
        while not port_file.exists() or not port_file.read_text().strip():
            if self.process.poll() is not None or time.monotonic() > deadline:
                raise RuntimeError('Chromium did not open its DevTools port')
            time.sleep(0.1)
        port = int(port_file.read_text().split()[0])
        deadline = time.monotonic() + 30
        while True:
            targets = json.load(urllib.request.urlopen(f'http://127.0.0.1:{port}/json/list', timeout=10))
            pages = [t for t in targets if t.get('type') == 'page']
            if pages:
                break
            if time.monotonic() > deadline:
                raise RuntimeError('Chromium shows no page')
            time.sleep(0.1)
        import websocket
        self.socket = websocket.create_connection(pages[0]['webSocketDebuggerUrl'], timeout=30,
                                                  suppress_origin=True)
        self.next_id = 0

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({'id': self.next_id, 'method': method, 'params': params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get('id') == self.next_id:
                if 'error' in message:
                    raise RuntimeError(f'{method}: {message["error"]}')
                return message.get('result', {})

    def evaluate(self, expression):
        result = self.call('Runtime.evaluate', expression=expression, returnByValue=True)
        if 'exceptionDetails' in result:
            raise RuntimeError(f'script failed: {result["exceptionDetails"]}')
        return result['result'].get('value')

    def close(self):
        try:
            self.socket.close()
        except Exception:
            pass
        # The main process alone first: it ends and reaps its helpers itself. Only a browser that
        # does not stop is killed with its whole process group.
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait()


def load(browser, url):
    browser.call('Page.enable')
    browser.call('Page.navigate', url=url)
    deadline = time.monotonic() + 30
    # A missing file ends on Chromium's error page, which the checks then find wanting.
    while browser.evaluate('document.readyState') != 'complete' or not (
            browser.evaluate('location.href') == url or browser.evaluate('location.href').startswith('chrome-error:')):
        if time.monotonic() > deadline:
            raise RuntimeError(f'{url} did not finish loading')
        time.sleep(0.05)


LINKS = r"""
JSON.stringify([...document.querySelectorAll('nav.pages a')].map(
  (a) => ({href: a.href, text: a.textContent.trim(), rel: a.getAttribute('rel')})))
"""
HERE = "(() => { const h = document.querySelector('nav.pages .here'); return h ? Number(h.textContent) : 0; })()"


AXE_RUN = r"""
axe.run(document, {resultTypes: ['violations']}).then((r) => JSON.stringify(r.violations.map((v) => ({
  id: v.id, impact: v.impact, nodes: v.nodes.slice(0, 3).map((n) => n.target.join(' '))}))))
"""


def axe_violations(browser, axe_source):
    """The rules of axe-core that the loaded page breaks, one line each."""
    browser.evaluate(axe_source + '\n;true')
    result = browser.call('Runtime.evaluate', expression=AXE_RUN, returnByValue=True, awaitPromise=True)
    if 'exceptionDetails' in result:
        raise RuntimeError(f'axe failed: {result["exceptionDetails"]}')
    return [f'axe: {v["id"]} ({v["impact"]}) at {", ".join(v["nodes"])}'
            for v in json.loads(result['result']['value'])]


def check_page(browser, page, args, screenshots):
    """Measures one page at every width and follows its links; True when something failed."""
    failed = False
    name = pathlib.Path(page).name
    url = pathlib.Path(page).resolve().as_uri()
    for width in (int(w) for w in args.widths.split(',')):
        height = 900 if width > 480 else 844
        browser.call('Emulation.setDeviceMetricsOverride', width=width, height=height, deviceScaleFactor=1,
                     mobile=width <= 480)
        load(browser, url)
        result = json.loads(browser.evaluate(CHECKS))
        problems = result.pop('problems')
        if args.axe_source and width in args.axe_widths:
            violations = axe_violations(browser, args.axe_source)
            result['axeViolations'] = len(violations)
            problems += violations
        print(f'{name} {width} px: ' + json.dumps(result, sort_keys=True))
        for p in problems:
            print(f'{name} {width} px: {p}')
        failed = failed or bool(problems)
        if args.screenshot and screenshots:
            # The whole page as laid out in this window, the scroll box at its own height.
            full = browser.evaluate('document.documentElement.scrollHeight')
            shot = browser.call('Page.captureScreenshot', format='png', captureBeyondViewport=True,
                                clip={'x': 0, 'y': 0, 'width': width, 'height': full, 'scale': 1})
            pathlib.Path(args.screenshot, f'ranking-{width}.png').write_bytes(base64.b64decode(shot['data']))
    # Every link between the pages leads to the page it names: a number to that page, back
    # and next to the neighbours.
    load(browser, url)
    current = browser.evaluate(HERE)
    links = json.loads(browser.evaluate(LINKS))
    for link in links:
        if link['text'].isdigit():
            expected = int(link['text'])
        else:
            expected = current - 1 if link['rel'] == 'prev' else current + 1
        load(browser, link['href'])
        landed = browser.evaluate(HERE)
        if landed != expected:
            print(f'{name}: link "{link["text"]}" to {link["href"]} shows page {landed}, not {expected}')
            failed = True
    print(f'{name}: {len(links)} links between pages followed')
    return failed


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('pages', nargs='+', metavar='page')
    # 540 lies between the phone layout (480) and the width where the whole table fits.
    parser.add_argument('--widths', default='1280,1600,1920,800,540,390')
    parser.add_argument('--axe', metavar='AXE_JS', help='axe-core (axe.min.js) to run at 1280 and 390 px')
    parser.add_argument('--screenshot', metavar='DIR')
    parser.add_argument('--browser', default=shutil.which('chromium') or shutil.which('chromium-browser'))
    args = parser.parse_args()
    if not args.browser:
        print('SKIP: no Chromium installed (Debian package chromium)')
        return SKIP
    try:
        import websocket  # noqa: F401
    except ImportError:
        print('SKIP: no WebSocket client for Python (Debian package python3-websocket)')
        return SKIP

    args.axe_source = None
    args.axe_widths = {1280, 390}
    if args.axe:
        try:
            args.axe_source = pathlib.Path(args.axe).read_text(encoding='utf-8')
        except OSError:
            print(f'SKIP: no axe-core at {args.axe} (scripts/install-deps.sh --tests installs it)')
            return SKIP

    failed = False
    profile = tempfile.mkdtemp(prefix='kw-chromium-')
    browser = None
    try:
        browser = Browser(args.browser, profile)
        for index, page in enumerate(args.pages):
            failed = check_page(browser, page, args, screenshots=index == 0) or failed
    finally:
        if browser:
            browser.close()
        shutil.rmtree(profile, ignore_errors=True)
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())

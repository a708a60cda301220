#!/usr/bin/python3
"""The web page's figures, measured in Debian's headless chromium.

usage: web_bench.py [PAGE_DIR]   (default build/web; `make web-bench`)

Reports the page's size (uncompressed and gzip -9), the time from navigation
start to the first frame of the picture show, the time from the Enter that
ends the show to the form's first frame, and the CPU the tab's renderer
process uses while the form waits. Targets: 1 MB / 400 KB, 300 ms, 50 ms, 1 %.
Then the picture show's rhythm: each effect and pause, beside the modelled PC's.
"""
import functools
import gzip
import http.server
import os
import statistics
import sys
import tempfile
import threading
import time

PORT = int(os.environ.get('LOVEMETER_WEB_PORT', '8731'))
LOADS = 5
IDLE_SECONDS = 10
PAGE_FILES = ['index.html', 'lovemeter.js', 'lovemeter.wasm']


class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{'.wasm': 'application/wasm', '.js': 'text/javascript'})

    def log_message(self, *args):
        pass


def children(pid):
    """Every process below pid."""
    parents = {}
    for entry in os.listdir('/proc'):
        if entry.isdigit():
            try:
                with open('/proc/%s/stat' % entry) as f:
                    fields = f.read().rsplit(')', 1)[1].split()
                parents.setdefault(int(fields[1]), []).append(int(entry))
            except OSError:
                pass
    found, todo = [], [pid]
    while todo:
        for child in parents.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def cpu_ticks(pid):
    with open('/proc/%d/stat' % pid) as f:
        fields = f.read().rsplit(')', 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def renderers(driver_pid):
    found = []
    for pid in children(driver_pid):
        try:
            with open('/proc/%d/cmdline' % pid, 'rb') as f:
                if b'--type=renderer' in f.read():
                    found.append(pid)
        except OSError:
            pass
    return found


def show_rhythm(driver):
    """The picture show's rhythm on the page: the canvas changes while an
    effect runs and stands still for the pause between pictures."""
    driver.get('http://127.0.0.1:%d/index.html' % PORT)
    times = driver.execute_async_script("""
        const done = arguments[0];
        const end = performance.now() + 24000;
        const times = [];
        let last = null;
        function step() {
          const canvas = document.getElementById('screen');
          const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
          let digest = 0;
          for (let i = 0; i < data.length; i += 4)
            digest = (digest * 31 + data[i] + 3 * data[i + 1] + 7 * data[i + 2]) | 0;
          if (digest !== last) { last = digest; times.push(performance.now() / 1000); }
          if (performance.now() < end) requestAnimationFrame(step); else done(times);
        }
        requestAnimationFrame(step);""")
    spans, start = [], times[1] if len(times) > 1 else 0  # times[0]: the empty canvas
    for before, after in zip(times[1:], times[2:]):
        if after - before >= 0.5:  # half a second without a change: a pause
            spans.append('effect %.2f, pause %.2f' % (before - start, after - before))
            start = after
    print('picture show on the page (effect and pause durations, s):\n  ' + '; '.join(spans))
    print("  (the modelled PC: intro_bench's effect times; a pause is 38 ticks, 2.03-2.09 s)")


def main():
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.keys import Keys

    page_dir = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else 'build/web')
    raw = sum(os.path.getsize(os.path.join(page_dir, f)) for f in PAGE_FILES)
    packed = 0
    for name in PAGE_FILES:
        with open(os.path.join(page_dir, name), 'rb') as f:
            packed += len(gzip.compress(f.read(), 9))
    print('page size: %d bytes (%.0f KB), gzip -9 %d bytes (%.0f KB)   [target 1 MB, 400 KB]'
          % (raw, raw / 1024, packed, packed / 1024))

    server = http.server.ThreadingHTTPServer(('127.0.0.1', PORT),
                                             functools.partial(Quiet, directory=page_dir))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    for flag in ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                 '--disable-background-networking', '--disable-component-update',
                 '--disable-sync', '--user-data-dir=' + tempfile.mkdtemp(prefix='lovemeter-bench-'),
                 '--window-size=1000,760']:
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument('--no-sandbox')
    service = Service('/usr/bin/chromedriver')
    driver = webdriver.Chrome(service=service, options=options)
    try:
        show, form, after_key = [], [], []
        for _ in range(LOADS):
            driver.get('http://127.0.0.1:%d/index.html' % PORT)
            deadline = time.time() + 10
            mark = []
            while not mark and time.time() < deadline:
                mark = driver.execute_script(
                    "return performance.getEntriesByName('lovemeter-show-frame')"
                    ".map(m => m.startTime)")
                time.sleep(0.02)
            if not mark:
                print('  (a load showed no frame within 10 s; left out)')
                continue
            show.append(mark[0])
            time.sleep(0.3)
            driver.execute_script(
                "window.addEventListener('keydown', e => { if (e.key === 'Enter') "
                "performance.mark('bench-enter'); }, {capture: true, once: true});")
            ActionChains(driver).send_keys(Keys.ENTER).perform()
            deadline = time.time() + 10
            gap = None
            while gap is None and time.time() < deadline:
                gap = driver.execute_script(
                    "const f = performance.getEntriesByName('lovemeter-form-frame');"
                    "const s = performance.getEntriesByName('lovemeter-show-end');"
                    "const e = performance.getEntriesByName('bench-enter');"
                    "return f.length && s.length && e.length ?"
                    " [f[0].startTime - s[0].startTime, f[0].startTime - e[0].startTime] : null;")
                time.sleep(0.02)
            form.append(gap[0])
            after_key.append(gap[1])
        print('first frame of the show: median %.0f ms, worst %.0f ms after navigation start'
              '   [target 300 ms]' % (statistics.median(show), max(show)))
        print('form after the show ends: median %.1f ms, worst %.1f ms   [target 50 ms]'
              % (statistics.median(form), max(form)))
        print('  (the show itself runs on to its next key check: Enter to form %.0f ms median)'
              % statistics.median(after_key))

        # The form waits (the last load's), its clock running.
        time.sleep(2)
        # The tab's renderer is the one that runs the page: the others are
        # spares and the earlier loads' processes winding down.
        pids = renderers(service.process.pid)
        hz = os.sysconf('SC_CLK_TCK')
        before = {pid: cpu_ticks(pid) for pid in pids}
        start = time.time()
        time.sleep(IDLE_SECONDS)
        elapsed = time.time() - start
        share = {pid: 100 * (cpu_ticks(pid) - before[pid]) / hz / elapsed for pid in pids}
        tab = max(share, key=share.get)
        print('renderer CPU while the form waits: %.2f %% of a core over %.0f s   [target 1 %%]'
              % (share[tab], elapsed))
        others = ', '.join('%.2f %%' % share[p] for p in pids if p != tab)
        if others:
            print('  (other renderer processes: %s)' % others)
        driver.set_script_timeout(60)
        show_rhythm(driver)
    finally:
        driver.quit()
        server.shutdown()


if __name__ == '__main__':
    main()

#!/usr/bin/python3
"""The web page's figures, measured in Debian's headless chromium.

usage: web_bench.py [PAGE_DIR]   (default build/web; `make web-bench`)

Reports the page's size (uncompressed and gzip -9), the time from navigation
start to the first frame of the picture show, the time from the Enter that
ends the show to the form's first frame, and what the waiting form costs:
the CPU of all of the browser's processes (renderer, GPU, browser, the
rest) while the form waits, less the same for a blank page in the same
browser at the same time after its navigation (and the wake-ups a second
of all of their threads); and, beside it, a page that does nothing but
blink a cursor-sized canvas at the cursor's rate, the cheapest way this
browser draws it: what the blinking alone costs. The browser is measured
only once it has finished the work it puts off after starting. Targets:
1 MB / 400 KB, 300 ms, 50 ms; the form 1 % of a core with its cursor
blinking, 0.3 % at rest.
Then the picture show's rhythm: each effect and pause, beside the modelled PC's.
Then the show on a phone's CPU (the browser's CPU four times slower, as page
audits emulate a phone): the long tasks (over 50 ms) of its first 14 s, the
longest and the blocking time (each long task's time over 50 ms, summed);
targets 150 ms and 600 ms. And how far the page's layout shifts while it
loads (the cumulative layout shift score) in a desktop audit's window.
"""
import functools
import gzip
import http.server
import os
import re
import statistics
import sys
import tempfile
import threading
import time

PORT = int(os.environ.get('LOVEMETER_WEB_PORT', '8731'))
LOADS = 5
IDLE_SECONDS = 15
BLINK_SECONDS = 6     # within the cursor's first 10 s after the last key
REST_AFTER_SECONDS = 11
SETTLE_LIMIT_SECONDS = 120
WAITING_ROUNDS = 3
QUIET_SHARE = 0.2     # % of a core, all processes: the browser has nothing of its own to do
PAGE_FILES = ['index.html', 'screen_reader.js', 'lovemeter.js', 'lovemeter.wasm',
              'manifest.webmanifest', 'service-worker.js', 'icon-32.png', 'icon-256.png']


class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{'.wasm': 'application/wasm', '.js': 'text/javascript'})

    def log_message(self, *args):
        pass


class Pages(Quiet):
    """The page's folder, and /blank.html from a folder of its own."""

    def __init__(self, page_dir, blank_dir, *args, **kwargs):
        self.blank_dir = blank_dir
        super().__init__(*args, directory=page_dir, **kwargs)

    def translate_path(self, path):
        name = path.split('?')[0].lstrip('/')
        if name in ('blank.html', 'blink.html'):
            return os.path.join(self.blank_dir, name)
        return super().translate_path(path)


BLANK_PAGE = '<!doctype html><title>blank</title>'
# A cursor's blinking and nothing else: a small desynchronized canvas of its
# own, lit and cleared by a timer at the CGA cursor's half period, the way
# the page draws its cursor (of the ways tried, the one that costs this
# browser least: a style change, a CSS or SVG animation, an animated image
# or a canvas in a worker all cost more).
BLINK_PAGE = '''<!doctype html><title>blink</title><body style="margin:0;background:#000">
<canvas id="c" width="16" height="4" style="position:absolute;left:300px;top:300px"></canvas>
<script>
const box = document.getElementById('c'), pen = box.getContext('2d', {desynchronized: true});
pen.fillStyle = '#aaa';
let lit = false;
(function blink() {
  lit = !lit;
  if (lit) pen.fillRect(0, 0, 16, 4); else pen.clearRect(0, 0, 16, 4);
  setTimeout(blink, 133.511);
})();
</script>'''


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


def thread_stats(pid):
    """Per thread of the process: nanoseconds it has run, and the times it
    has been put on a CPU (its wake-ups)."""
    stats = {}
    for tid in os.listdir('/proc/%d/task' % pid):
        try:
            with open('/proc/%d/task/%s/schedstat' % (pid, tid)) as f:
                fields = f.read().split()
            stats[tid] = (int(fields[0]), int(fields[2]))
        except (OSError, IndexError, ValueError):
            pass  # gone meanwhile
    return stats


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


# Installed before any of a page's own scripts runs: long tasks are not kept
# for an observer that comes later.
TASK_OBSERVER = '''
  window.benchLongTasks = []; window.benchShifts = [];
  new PerformanceObserver(list => list.getEntries().forEach(
      e => benchLongTasks.push([e.startTime, e.duration]))).observe({type: 'longtask'});
  new PerformanceObserver(list => list.getEntries().forEach(e => {
      if (!e.hadRecentInput) benchShifts.push(e.value); }))
      .observe({type: 'layout-shift', buffered: true});'''
THROTTLE_RATE = 4
THROTTLED_SECONDS = 14
THROTTLED_LOADS = 3


def throttled_show(driver):
    """The show's first seconds with the CPU slowed down: per load, the
    long tasks' count, the longest and the blocking time, in ms."""
    script = driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument',
                                    {'source': TASK_OBSERVER})['identifier']
    driver.execute_cdp_cmd('Emulation.setCPUThrottlingRate', {'rate': THROTTLE_RATE})
    loads = []
    try:
        for _ in range(THROTTLED_LOADS):
            # Each a first visit: nothing kept from before, compiled or cached.
            driver.execute_cdp_cmd('Network.clearBrowserCache', {})
            driver.execute_cdp_cmd('Storage.clearDataForOrigin', {
                'origin': 'http://127.0.0.1:%d' % PORT,
                'storageTypes': 'service_workers,cache_storage'})
            driver.get('http://127.0.0.1:%d/index.html' % PORT)
            time.sleep(max(0.0, THROTTLED_SECONDS -
                           driver.execute_script('return performance.now()') / 1000))
            tasks = driver.execute_script('return benchLongTasks.filter(t => t[0] < %d)'
                                          '.map(t => t[1])' % (THROTTLED_SECONDS * 1000))
            loads.append((len(tasks), max(tasks, default=0),
                          sum(max(0.0, t - 50) for t in tasks)))
    finally:
        driver.execute_cdp_cmd('Emulation.setCPUThrottlingRate', {'rate': 1})
        driver.execute_cdp_cmd('Page.removeScriptToEvaluateOnNewDocument', {'identifier': script})
    for count, longest, blocking in loads:
        print('the show on a CPU %dx slower, its first %d s (a first visit): %d long tasks, '
              'the longest %.0f ms, blocking %.0f ms   [target 150 ms, 600 ms]'
              % (THROTTLE_RATE, THROTTLED_SECONDS, count, longest, blocking))


def layout_shift(driver, width=1350, height=940):
    """The page's cumulative layout shift over its first seconds in a
    desktop audit's window."""
    script = driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument',
                                    {'source': TASK_OBSERVER})['identifier']
    driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
        'width': width, 'height': height, 'deviceScaleFactor': 1, 'mobile': False})
    try:
        driver.get('http://127.0.0.1:%d/index.html' % PORT)
        time.sleep(3)
        shifts = driver.execute_script('return benchShifts')
    finally:
        driver.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})
        driver.execute_cdp_cmd('Page.removeScriptToEvaluateOnNewDocument', {'identifier': script})
    print('layout shift while the page loads at %dx%d: %.3f   [good: at most 0.1]'
          % (width, height, sum(shifts)))


def process_kind(pid):
    try:
        with open('/proc/%d/cmdline' % pid, 'rb') as f:
            found = re.search(rb'--type=([a-z-]+)', f.read())
    except OSError:
        return None
    return found.group(1).decode() if found else 'browser'


def browser_cpu(driver_pid, seconds):
    """Per kind of process, the share of a core all of the browser's
    processes of that kind used over the next seconds, and the wake-ups a
    second of all of their threads. A thread that ends meanwhile is not
    counted (the browser keeps its threads)."""
    pids = [pid for pid in children(driver_pid) if process_kind(pid)]
    before = {}
    for pid in pids:
        try:
            before[pid] = thread_stats(pid)
        except OSError:
            pass
    start = time.time()
    time.sleep(seconds)
    elapsed = time.time() - start
    shares = {}
    woken = 0
    for pid, threads in before.items():
        try:
            now = thread_stats(pid)
        except OSError:
            continue  # gone meanwhile
        kind = process_kind(pid) or 'gone'
        ran = sum(ns - threads[tid][0] for tid, (ns, _) in now.items() if tid in threads)
        woken += sum(runs - threads[tid][1] for tid, (_, runs) in now.items() if tid in threads)
        shares[kind] = shares.get(kind, 0.0) + 100 * ran / 1e9 / elapsed
    return shares, woken / elapsed


def steadiest(driver_pid, seconds, rounds=3):
    """browser_cpu over the seconds in a few rounds, the round of the median
    total: a spike of another program on a shared machine is left out."""
    samples = sorted((browser_cpu(driver_pid, seconds / rounds) for _ in range(rounds)),
                     key=lambda sample: sum(sample[0].values()))
    return samples[len(samples) // 2]


def settle(driver, driver_pid):
    """On a blank page, waits until the browser has done what it puts off
    after starting and after each navigation (its first-run tasks, stored
    preferences and history): two quiet seconds in a row, or the limit."""
    driver.get('http://127.0.0.1:%d/blank.html' % PORT)
    start, quiet = time.time(), 0
    while quiet < 2 and time.time() - start < SETTLE_LIMIT_SECONDS:
        shares, _ = browser_cpu(driver_pid, 1)
        quiet = quiet + 1 if sum(shares.values()) < QUIET_SHARE else 0
    return time.time() - start


def waiting_costs(driver, driver_pid, path, lead, rest=True):
    """A page's costs while it waits: over BLINK_SECONDS from when lead()
    returns (given the time its navigation started; the page itself may
    first need keys), then, with rest, at rest from REST_AFTER_SECONDS on."""
    started = time.time()
    driver.get('http://127.0.0.1:%d/%s' % (PORT, path))
    begin = lead(started)
    blinking = steadiest(driver_pid, BLINK_SECONDS)
    resting = None
    if rest:
        time.sleep(max(0.0, begin + REST_AFTER_SECONDS - time.time()))
        resting = steadiest(driver_pid, IDLE_SECONDS)
    return blinking, resting, begin - started


def describe(shares):
    return ', '.join('%s %.2f %%' % (kind, share) for kind, share in sorted(shares.items()))


def waiting_form(driver, driver_pid, ActionChains, Keys):
    """The form waits, its clock running: first with the cursor blinking,
    as just after a key, then at rest, the cursor lit once nobody has typed
    for 10 s. Then a blank page and the blinking alone, each measured at
    the same times after its navigation as the form was; all in rounds."""
    settled = settle(driver, driver_pid)

    def to_form(started):
        deadline = time.time() + 10
        while time.time() < deadline and not driver.execute_script(
                "return performance.getEntriesByName('lovemeter-show-frame').length"):
            time.sleep(0.02)
        time.sleep(0.3)
        ActionChains(driver).send_keys(Keys.ENTER).perform()
        while time.time() < deadline and not driver.execute_script(
                "return performance.getEntriesByName('lovemeter-form-frame').length"):
            time.sleep(0.02)
        time.sleep(1)
        return time.time()

    def same_lead(started):
        time.sleep(max(0.0, started + lead - time.time()))
        return time.time()

    # In rounds, each of the form, the blank page and the blinking alone:
    # the browser's own work now and then (its stored state, its timers)
    # falls into one of them, and the round of the median is reported.
    rounds = {'blinking': [], 'alone': [], 'resting': []}
    for _ in range(WAITING_ROUNDS):
        form_blinking, form_resting, lead = waiting_costs(driver, driver_pid, 'index.html',
                                                          to_form)
        blank_early, blank_late, _ = waiting_costs(driver, driver_pid, 'blank.html', same_lead)
        alone, _, _ = waiting_costs(driver, driver_pid, 'blink.html', same_lead, rest=False)
        rounds['blinking'].append((form_blinking, blank_early))
        rounds['alone'].append((alone, blank_early))
        rounds['resting'].append((form_resting, blank_late))
    print('the browser settled %.0f s after the other measurements; %d rounds'
          % (settled, WAITING_ROUNDS))
    def over(pair):
        (shares, _), (blank, _) = pair
        return sum(shares.values()) - sum(blank.values())

    for key, name, target in [('blinking', 'the waiting form, its cursor blinking', '1 %'),
                              ('alone', 'a page blinking a cursor and nothing else', None),
                              ('resting', 'the waiting form at rest', '0.3 %')]:
        measured = sorted(rounds[key], key=over)
        (shares, woken), (blank, blank_woken) = measured[len(measured) // 2]
        print('%s, over a blank page, all of the browser\'s processes: %+.2f %% of a core '
              '(rounds %s), %+.1f wake-ups a second%s'
              % (name, over(measured[len(measured) // 2]),
                 ' '.join('%+.2f' % over(pair) for pair in rounds[key]), woken - blank_woken,
                 '   [target %s]' % target if target else ''))
        print('  (%s; %.1f wake-ups a second; blank: %s; %.1f wake-ups a second)'
              % (describe(shares), woken, describe(blank), blank_woken))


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

    # The blank page is served from a folder of its own beside the page's.
    blank_dir = tempfile.mkdtemp(prefix='lovemeter-blank-')
    for name, text in [('blank.html', BLANK_PAGE), ('blink.html', BLINK_PAGE)]:
        with open(os.path.join(blank_dir, name), 'w') as f:
            f.write(text)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', PORT),
                                             functools.partial(Pages, page_dir, blank_dir))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    for flag in ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                 '--disable-background-networking', '--disable-component-update',
                 '--disable-sync', '--user-data-dir=' + tempfile.mkdtemp(prefix='lovemeter-bench-'),
                 '--window-size=1366,768']:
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

        driver.set_script_timeout(60)
        show_rhythm(driver)
        throttled_show(driver)
        layout_shift(driver)
        waiting_form(driver, service.process.pid, ActionChains, Keys)
    finally:
        driver.quit()
        server.shutdown()


if __name__ == '__main__':
    main()

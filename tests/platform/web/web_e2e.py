#!/usr/bin/python3
"""End to end in a browser: the web page served on 127.0.0.1, driven through
Debian's chromium headless, checked against the native program's headless
driver at the same moments.

usage: web_e2e.py PAGE_DIR NATIVE_LOVEMETER

Exit 0 and PASS when every check holds, 1 on a failure, 77 (skipped) when
chromium cannot start here.
"""
import base64
import datetime
import functools
import http.server
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

# A free port unless one is given: other runs may be serving at the same time.
PORT = int(os.environ.get('LOVEMETER_WEB_PORT', '0'))
SKIP = 77
CLOCK = datetime.datetime(2024, 2, 14, 10, 0, 0)
CLOCK_FORMAT = '%Y-%m-%d %H:%M:%S'
MONTHS = ['Januari', 'Februari', 'Maret', 'April', 'Mei', 'Juni', 'Juli', 'Agustus',
          'September', 'Oktober', 'November', 'Desember']

# The calculation and the help dialog, as the native run reaches them.
FORM_SCRIPT = ('Enter wait:3s "ROMEO" Enter "JULIET" Enter wait:1s png:after.png dump '
               'Space F1 wait:1s png:help.png dump Esc Esc "y"')
# The first picture of the show stands complete from about 1.5 s to 3.5 s.
SHOW_SCRIPT = 'wait:2500ms png:show.png Enter wait:1s Esc "y"'
LOG_SCRIPT = 'Enter wait:3s "ROMEO" Enter "JULIET" Enter wait:1s Space Esc "y"'

failures = []


def check(condition, what):
    print(('ok    ' if condition else 'FAIL  ') + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


class Native:
    """The native program through its headless driver, in a scratch folder."""

    def __init__(self, binary, folder):
        self.binary = binary
        self.folder = folder

    def run(self, script, clock, argument=None, name='run'):
        work = os.path.join(self.folder, name)
        os.makedirs(work, exist_ok=True)
        env = dict(os.environ, LOVEMETER_DISPLAY='headless', LOVEMETER_KEYS=script,
                   LOVEMETER_SCREEN=os.path.join(work, 'screen.txt'),
                   LOVEMETER_CLOCK=clock.strftime(CLOCK_FORMAT))
        for stale in os.listdir(work):
            os.remove(os.path.join(work, stale))
        args = [self.binary] + ([argument] if argument else [])
        subprocess.run(args, cwd=work, env=env, check=True, stdout=subprocess.DEVNULL)
        return work

    @staticmethod
    def dump_clocks(work):
        """The clock row's time in each text dump, in order."""
        with open(os.path.join(work, 'screen.txt'), encoding='utf-8') as f:
            text = f.read()
        times = []
        for block in text.split('== ')[1:]:
            lines = block.split('\n')
            found = re.search(r'(\d\d):(\d\d):(\d\d)', lines[1]) if len(lines) > 1 else None
            times.append(tuple(int(g) for g in found.groups()) if found else None)
        return times


def seconds_of_day(hms):
    return hms[0] * 3600 + hms[1] * 60 + hms[2]


class Page:
    """The page in chromium, through selenium."""

    def __init__(self, driver, url):
        self.driver = driver
        self.url = url

    def open(self, query):
        """The page with the query, or at its plain address (its folder's) without."""
        self.driver.get(self.url + '?' + query if query else self.url.rsplit('/', 1)[0] + '/')
        self.wait_for("window.lovemeter && window.lovemeter.clock() > 0", 10, 'the program starts')

    def wait_for(self, expression, seconds, what):
        deadline = time.time() + seconds
        while time.time() < deadline:
            if self.driver.execute_script('return !!(' + expression + ')'):
                return True
            time.sleep(0.05)
        return check(False, what)

    def keys(self, text):
        from selenium.webdriver.common.action_chains import ActionChains
        ActionChains(self.driver).send_keys(text).perform()

    def compare(self, png_bytes):
        """The canvas against a picture: differing pixels, their box, the clock."""
        return self.driver.execute_async_script('''
            const [data, done] = arguments;
            const bytes = Uint8Array.from(atob(data), c => c.charCodeAt(0));
            createImageBitmap(new Blob([bytes], {type: 'image/png'})).then(bitmap => {
              const off = new OffscreenCanvas(640, 400).getContext('2d');
              off.drawImage(bitmap, 0, 0);
              const want = off.getImageData(0, 0, 640, 400).data;
              const clock = Module._lovemeter_web_clock_ms();
              const have = document.getElementById('screen').getContext('2d')
                               .getImageData(0, 0, 640, 400).data;
              let count = 0, x0 = 640, y0 = 400, x1 = -1, y1 = -1;
              for (let i = 0; i < want.length; i += 4) {
                if (want[i] !== have[i] || want[i + 1] !== have[i + 1] ||
                    want[i + 2] !== have[i + 2] || have[i + 3] !== 255) {
                  const p = i / 4, x = p % 640, y = (p - x) / 640;
                  count++; x0 = Math.min(x0, x); y0 = Math.min(y0, y);
                  x1 = Math.max(x1, x); y1 = Math.max(y1, y);
                }
              }
              done({count, box: [x0, y0, x1, y1], clock});
            });''', base64.b64encode(png_bytes).decode())


def read(path):
    with open(path, 'rb') as f:
        return f.read()


def start_browser(profile, downloads):
    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
    except ImportError:
        print('SKIP: python3-selenium is not installed')
        sys.exit(SKIP)
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    for flag in ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                 '--disable-background-networking', '--disable-component-update',
                 '--disable-sync', '--user-data-dir=' + profile, '--window-size=1000,760']:
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument('--no-sandbox')  # chromium's sandbox refuses to run as root
    try:
        driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
    except Exception as error:  # no chromium, no driver, no display support...
        print('SKIP: chromium cannot start here: %s' % str(error).splitlines()[0])
        sys.exit(SKIP)
    driver.execute_cdp_cmd('Browser.setDownloadBehavior',
                           {'behavior': 'allow', 'downloadPath': downloads})
    driver.set_script_timeout(20)
    return driver


def serve(folder):
    handler = functools.partial(Quiet, directory=folder)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', PORT), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{'.wasm': 'application/wasm', '.js': 'text/javascript',
                             '.webmanifest': 'application/manifest+json'})
    missing = []  # paths the page asked for and the folder does not have

    def log_request(self, code='-', size='-'):
        if str(code) == '404':
            Quiet.missing.append(self.path)

    def log_message(self, *args):
        pass


class Dropping(Quiet):
    """Serves like Quiet, and breaks the connection for the paths in dropped
    (a network that fails for a file)."""
    dropped = set()

    def log_request(self, code='-', size='-'):
        pass  # the page's own server keeps the list of missing files

    def do_GET(self):
        if self.path.split('?')[0] in self.dropped:
            self.close_connection = True
            return
        super().do_GET()


def serve_copy(folder):
    """A server of its own (an origin of its own: a service worker of its own)
    for a folder that can be changed under it."""
    handler_class = type('Dropping', (Dropping,), {'dropped': set()})
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0),
                                             functools.partial(handler_class, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, handler_class.dropped


def until_identical(page, picture_for, seconds, what):
    """Polls the canvas until it equals the picture for the clock it shows."""
    deadline = time.time() + seconds
    identical = False
    last = None
    while time.time() < deadline and not identical:
        clock_ms = page.driver.execute_script('return Module._lovemeter_web_clock_ms()')
        if clock_ms % 1000 > 900:  # the clock row is about to change: wait for it
            time.sleep(0.12)
            continue
        result = page.compare(picture_for(clock_ms))
        if int(result['clock'] // 1000) != int(clock_ms // 1000):
            continue
        last = result
        identical = result['count'] == 0
        time.sleep(0.03)
    check(identical, what + ' is pixel-identical to the native picture'
          + ('' if identical else ' (last: %s)' % last))


# Whether the cursor's canvas is lit: its middle pixel drawn.
CURSOR_LIT = '''
    function cursorLit() {
      const box = document.getElementById('cursor');
      return box.getContext('2d').getImageData(box.width >> 1, box.height >> 1, 1, 1).data[3] > 0;
    }'''


def check_cursor(page, cell, what):
    """The cursor over the view covers the cell (x0, y0, x1, y1) of the
    640x400 picture, and blinks."""
    found = page.driver.execute_async_script(CURSOR_LIT + '''
        const done = arguments[0];
        const box = document.getElementById('cursor');
        const view = document.getElementById('view').getBoundingClientRect();
        const r = box.getBoundingClientRect();
        const across = view.width / 640, down = view.height / 400;
        const place = [(r.left - view.left) / across, (r.top - view.top) / down,
                       (r.right - view.left) / across - 1, (r.bottom - view.top) / down - 1]
                          .map(v => Math.round(v));
        const seen = new Set();
        const started = performance.now();
        (function look() {
          seen.add(cursorLit());
          if (performance.now() - started < 700) return setTimeout(look, 20);
          done({hidden: box.hidden, place, seen: [...seen]});
        })();''')
    check(not found['hidden'] and found['place'] == list(cell) and
          {True, False} <= set(found['seen']),
          what + ': the cursor blinks in its cell (%s)' % found)


def check_resting_cursor(page):
    """Ten seconds without a key: the cursor stays lit; a key blinks it again."""
    page.driver.execute_script('window.lovemeterKeyAt = performance.now()')
    page.wait_for('performance.now() - window.lovemeterKeyAt > 10300', 12, 'ten quiet seconds')
    seen = page.driver.execute_async_script(CURSOR_LIT + '''
        const done = arguments[0], seen = new Set();
        const started = performance.now();
        (function look() {
          seen.add(cursorLit());
          if (performance.now() - started < 600) return setTimeout(look, 20);
          done([...seen]);
        })();''')
    check(seen == [True], 'a cursor nobody types at rests lit (%s)' % seen)
    from selenium.webdriver.common.keys import Keys
    page.keys(Keys.SHIFT)  # a key the program does not take


def main():
    page_dir, native_binary = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if not os.path.exists(os.path.join(page_dir, 'lovemeter.wasm')):
        print('FAIL: no page in %s (make web)' % page_dir)
        return 1
    scratch = tempfile.mkdtemp(prefix='lovemeter-web-')
    downloads = os.path.join(scratch, 'downloads')
    os.makedirs(downloads)
    native = Native(native_binary, scratch)
    server = serve(page_dir)
    driver = start_browser(os.path.join(scratch, 'profile'), downloads)
    page = Page(driver, 'http://127.0.0.1:%d/index.html' % server.server_address[1])
    try:
        run_checks(page, native, downloads)
        check_two_tabs(page)
        check_log_elsewhere(page, downloads)
        check_refused_store(page)
        check_deleted_storage(page)
        check_phone(page)
        check_scaling(page)
        check_layout_shift(page)
        check_refused_start(page)
        check_rebuild(page, page_dir)
        check_offline(page, server)
    finally:
        driver.quit()
        server.shutdown()
        server.server_close()
    if failures:
        print('FAILED: %d check(s)' % len(failures))
        return 1
    print('PASS')
    return 0


def check_pace(page):
    """Enter during the first effect ends the show after its pause of 38
    ticks (2.09 s), then the form: the modelled PC's pace, as natively."""
    page.open('clock=' + CLOCK.strftime(CLOCK_FORMAT).replace(' ', '%20'))
    page.wait_for("performance.getEntriesByName('lovemeter-show-frame').length", 6,
                  'the show starts')
    enter_at = page.driver.execute_async_script("""
        const done = arguments[0];
        const shown = performance.getEntriesByName('lovemeter-show-frame')[0].startTime;
        setTimeout(() => {
          const at = performance.now();
          Module.ccall('lovemeter_web_button', 'number', ['string'], ['Enter']);
          done(at);
        }, Math.max(0, shown + 600 - performance.now()));""")
    page.wait_for("performance.getEntriesByName('lovemeter-form-frame').length", 8,
                  'the form comes up after Enter')
    form_at = page.driver.execute_script(
        "return performance.getEntriesByName('lovemeter-form-frame')[0].startTime")
    seconds = (form_at - enter_at) / 1000
    print('Enter during the first effect to the form: %.3f s' % seconds)
    # Bounds for a busy machine: a stall's catch-up may take up to 0.25 s
    # off the pause (the pacing's most behind), and a loaded host may be late
    # to show the form; a pause skipped or halved (1.05 s), or doubled
    # (4.18 s), still falls outside.
    check(1.75 <= seconds <= 3.5, 'the show keeps its pace: Enter to the form in %.3f s '
          '(2.09 s on the modelled PC)' % seconds)


def run_checks(page, native, downloads):
    from selenium.webdriver.common.keys import Keys
    clock = CLOCK.strftime(CLOCK_FORMAT)
    check_pace(page)

    # The show: its first picture, complete; then the form without a log, as
    # the native program runs without an argument.
    show = read(os.path.join(native.run(SHOW_SCRIPT, CLOCK, name='show'), 'show.png'))
    page.open('arg=&clock=' + clock.replace(' ', '%20'))
    until_identical(page, lambda ms: show, 6, 'the first picture of the show')
    check(any(n.startswith('Layar grafis: pertunjukan gambar pembuka') for n in ax_names(page)),
          'a screen reader finds the picture described in its place')

    # The native run once at the fixed clock tells how far its clock has
    # gone at each moment; a web moment is then matched by starting the
    # native clock that much earlier than the time the page shows.
    calibration = native.run(FORM_SCRIPT, CLOCK, name='calibration')
    moments = Native.dump_clocks(calibration)  # after, help, the end
    offsets = [seconds_of_day(hms) - seconds_of_day(
        (CLOCK.hour, CLOCK.minute, CLOCK.second)) for hms in moments[:2]]
    cache = {}

    def native_picture(index, name):
        def picture(clock_ms):
            shown = datetime.datetime(1970, 1, 1) + datetime.timedelta(
                milliseconds=clock_ms // 1000 * 1000)
            origin = shown - datetime.timedelta(seconds=offsets[index])
            if (name, origin) not in cache:
                work = native.run(FORM_SCRIPT, origin, name='form')
                cache[(name, origin)] = read(os.path.join(work, name))
            return cache[(name, origin)]
        return picture

    page.keys(Keys.ENTER)
    page.wait_for("performance.getEntriesByName('lovemeter-form-frame').length", 5,
                  'the form comes up after Enter')
    page.keys('ROMEO' + Keys.ENTER + 'JULIET' + Keys.ENTER)
    time.sleep(1.5)
    # The result box's cursor: column 62, row 21, scan lines 6-7 of 8.
    until_identical(page, native_picture(0, 'after.png'), 8, 'the screen after the calculation')
    check_cursor(page, (61 * 8, 20 * 16 + 12, 61 * 8 + 7, 20 * 16 + 15),
                 'the screen after the calculation')
    check_saved_picture(page, native_picture(0, 'after.png'), downloads)
    check_resting_cursor(page)
    check_cursor(page, (61 * 8, 20 * 16 + 12, 61 * 8 + 7, 20 * 16 + 15), 'after a key')
    page.keys(' ' + Keys.F1)
    time.sleep(1)
    until_identical(page, native_picture(1, 'help.png'), 6, 'the help dialog')
    page.wait_for("[...document.getElementById('said').children].some(e => e.textContent"
                  ".startsWith('LOVEMETER menebak kadar cinta dua insan dari nama.'))", 2,
                  'the help dialog is announced when it opens')
    page.keys(Keys.ESCAPE + Keys.ESCAPE + 'y')
    page.wait_for('window.lovemeter.ended', 5, 'the program ends on Esc, y')
    end_text = page.driver.execute_script("return document.getElementById('notice').textContent")
    with open(os.path.join(calibration, 'screen.txt'), encoding='utf-8') as f:
        last_dump = f.read().split('== ')[-1].split('\n')[1:26]
    notice = [line.rstrip() for line in last_dump if line.strip()]
    check([line.rstrip() for line in end_text.split('\n') if line.strip()] == notice,
          'the page shows the closing notice as the console does')
    check(page.driver.execute_script(
        "return !document.getElementById('end').hidden && "
        "!!document.getElementById('again').offsetParent"), 'a button starts it again')
    shown = page.driver.execute_script(
        "const end = document.getElementById('end'), notice = document.getElementById('notice');"
        "return {dimmed: getComputedStyle(end).backgroundColor,"
        "        notice: notice.getBoundingClientRect().width};")
    on_screen = page.wait_for(
        "document.getElementById('mirror').textContent.includes('Terima kasih')", 2,
        'the screen shows the closing notice')
    check(on_screen and shown['dimmed'] == 'rgba(0, 0, 0, 0)' and shown['notice'] <= 1,
          'the closing notice stands once, on the screen, undimmed (%s)' % shown)
    check(page.driver.execute_script("return document.activeElement.id") == 'again',
          '"Mulai lagi" has the focus at the end')

    check_log(page, native, downloads)
    check_default_log(page, downloads)


def png_size(data):
    """A PNG's width and height from its header, or None."""
    if data[:8] != b'\x89PNG\r\n\x1a\n' or data[12:16] != b'IHDR':
        return None
    return int.from_bytes(data[16:20], 'big'), int.from_bytes(data[20:24], 'big')


# Waits (asynchronously) for the middle of a text-blink half period of the
# wanted phase, away from a change of the clock row: the page's text blinks
# 16 refreshes on and 16 off, counted from its cursor's origin.
AT_BLINK_PHASE = '''
    const [lit, done] = arguments;
    const poll = () => {
      const c = LovemeterView.mark, clock = Module._lovemeter_web_clock_ms();
      const into = (performance.now() - c.origin) % (4 * c.half);
      const wanted = lit ? into >= 0.5 * c.half && into < 1.2 * c.half
                         : into >= 2.5 * c.half && into < 3.2 * c.half;
      if (wanted && clock % 1000 < 700) done(); else setTimeout(poll, 5);
    };
    poll();'''

# Where a click on "Simpan gambar" fell: the page's clock and its text-blink
# phase then, or null while the click was near a change of either.
SAVE_MOMENT = '''
    window.saveMoment = null;
    document.getElementById('save').addEventListener('click', () => {
      const c = LovemeterView.mark, clock = Module._lovemeter_web_clock_ms();
      const into = (performance.now() - c.origin) % (2 * c.half);
      window.saveMoment = into < 0.3 * c.half || into > 1.9 * c.half || clock % 1000 > 850 ? null
          : {clock: clock, lit: (performance.now() - c.origin) % (4 * c.half) < 2 * c.half};
    }, {capture: true, once: true});'''


def check_saved_picture(page, picture_for, downloads):
    """"Simpan gambar" downloads the screen (no browser here shares files) as
    a 4:3 PNG named by the moment: the native picture sharply scaled to
    1280x960, as the window saves it (each pixel two wide, each row the
    screen rows it covers weighted by how much). The result's digits blink,
    and the native picture holds one phase: a click falls in the middle of a
    phase, and after a miss in the middle of the other one."""
    last, lit = None, True
    for _ in range(10):
        for stale in os.listdir(downloads):
            os.remove(os.path.join(downloads, stale))
        page.driver.execute_async_script(AT_BLINK_PHASE, lit)
        page.driver.execute_script(SAVE_MOMENT)
        page.driver.find_element('id', 'save').click()
        moment = page.driver.execute_script('return window.saveMoment')
        deadline, saved = time.time() + 5, None
        while time.time() < deadline and saved is None:
            done = [f for f in os.listdir(downloads) if not f.endswith('.crdownload')]
            if done:
                time.sleep(0.1)
                saved = done[0]
            time.sleep(0.05)
        if not check(saved is not None, '"Simpan gambar" gives a file'):
            return
        if moment is None:  # too near a change to know what it shows
            continue
        clock_ms = moment['clock']
        data = read(os.path.join(downloads, saved))
        last = {'name': saved, 'size': png_size(data)}
        if not re.fullmatch(r'lovemeter-\d{8}-\d{6}\.png', saved) or last['size'] != (1280, 960):
            break
        result = page.driver.execute_async_script('''
            const [saved, native, done] = arguments;
            const decode = (data, w, h) => createImageBitmap(new Blob(
                [Uint8Array.from(atob(data), c => c.charCodeAt(0))], {type: 'image/png'}))
                .then(bitmap => {
                  const off = new OffscreenCanvas(w, h).getContext('2d');
                  off.drawImage(bitmap, 0, 0);
                  return off.getImageData(0, 0, w, h).data;
                });
            Promise.all([decode(saved, 1280, 960), decode(native, 640, 400)]).then(([a, b]) => {
              // Each picture row the screen rows it covers, weighted by how
              // much; each screen pixel two picture pixels wide.
              let count = 0;
              for (let r = 0; r < 960; r++) {
                const top = r * 400 / 960, bottom = (r + 1) * 400 / 960;
                const parts = [];
                for (let y = Math.floor(top); y < bottom; y++) {
                  parts.push([y, (Math.min(bottom, y + 1) - Math.max(top, y)) * 960 / 400]);
                }
                for (let x = 0; x < 1280; x++) {
                  const i = (r * 1280 + x) * 4;
                  for (let k = 0; k < 3; k++) {
                    let want = 0;
                    for (const [y, w] of parts) want += w * b[(y * 640 + (x >> 1)) * 4 + k];
                    if (Math.abs(a[i + k] - want) > 1.5) { count++; break; }
                  }
                }
              }
              done(count);
            });''', base64.b64encode(data).decode(), base64.b64encode(picture_for(clock_ms)).decode())
        last['differing'], last['lit'] = result, moment['lit']
        if result == 0:
            break
        lit = not moment['lit']
    check(last is not None and re.fullmatch(r'lovemeter-\d{8}-\d{6}\.png', last['name']) and
          last['size'] == (1280, 960) and last.get('differing') == 0,
          '"Simpan gambar" gives the native picture at 4:3, sharply scaled (%s)' % last)


def log_header_time(log):
    found = re.search(rb'(\d+) (\w+) (\d{4}), (\d\d):(\d\d):(\d\d) WIB', log)
    if not found:
        return None
    day, month, year, hour, minute, second = found.groups()
    return datetime.datetime(int(year), MONTHS.index(month.decode()) + 1, int(day), int(hour),
                             int(minute), int(second))


def download_log(page, downloads, name='cinta.log'):
    for stale in os.listdir(downloads):
        os.remove(os.path.join(downloads, stale))
    page.driver.find_element('id', 'download').click()
    target = os.path.join(downloads, name)
    deadline = time.time() + 5
    while time.time() < deadline:
        if os.path.exists(target) and not os.path.exists(target + '.crdownload'):
            time.sleep(0.1)
            return read(target)
        time.sleep(0.05)
    check(False, 'the page offers the log as a download')
    return b''


def check_log(page, native, downloads):
    from selenium.webdriver.common.keys import Keys
    query = 'arg=cinta.log&clock=' + CLOCK.strftime(CLOCK_FORMAT).replace(' ', '%20')
    page.open(query)
    time.sleep(0.5)
    page.keys(Keys.ENTER)
    page.wait_for("performance.getEntriesByName('lovemeter-form-frame').length", 5,
                  'the form comes up after Enter')
    # A screen reader's user hears the form before typing.
    page.wait_for("document.getElementById('mirror').textContent.includes('Ketik nama Kamu')", 3,
                  'the screen-reader mirror holds the form')
    # The second name as a phone's keyboard gives it (text in the hidden
    # field), and Enter from the on-screen button.
    page.keys('ROMEO' + Keys.ENTER)
    page.driver.execute_script(
        "const field = document.getElementById('typing'); field.focus();"
        "field.value = ' JULIET';"
        "field.dispatchEvent(new InputEvent('input', {data: 'JULIET', inputType: 'insertText'}));")
    page.driver.find_element('css selector', '#bar button[data-key="Enter"]').click()
    time.sleep(1.5)
    check_accessibility(page)
    web_log = download_log(page, downloads)

    # The native log from the same clock: its header's time moves with the
    # clock's start by whole seconds, as the page's does.
    first = read(os.path.join(native.run(LOG_SCRIPT, CLOCK, 'cinta.log', name='log'), 'cinta.log'))
    web_time, native_time = log_header_time(web_log), log_header_time(first)
    if not check(web_time is not None and native_time is not None,
                 'the log has a dated header: %r' % web_log[:60]):
        return
    origin = CLOCK + (web_time - native_time)
    expected = read(os.path.join(native.run(LOG_SCRIPT, origin, 'cinta.log', name='log'),
                                 'cinta.log'))
    check(web_log == expected and b'ROMEO' in web_log and b'JULIET' in web_log,
          'the downloaded log holds the header and the record, byte for byte as natively '
          '(%r)' % web_log)

    # Stored in IndexedDB: it is there again after a reload.
    page.keys(' ' + Keys.ESCAPE + 'y')
    page.wait_for('window.lovemeter.ended && window.lovemeter.stored > 0 && '
                  '!window.lovemeter.storing()', 5, 'the log is stored when the program ends')
    page.open(query)
    check(download_log(page, downloads) == expected, 'a reload keeps the log')

    # A returning visitor's page runs: the show, then the form takes keys,
    # with the log and without it.
    for again in [query, 'arg=&clock=' + CLOCK.strftime(CLOCK_FORMAT).replace(' ', '%20')]:
        page.open(again)
        page.wait_for("performance.getEntriesByName('lovemeter-show-frame').length", 5,
                      'a returning visitor sees the show (%s)' % again)
        time.sleep(1)
        page.keys(Keys.ENTER)
        shown = page.wait_for("performance.getEntriesByName('lovemeter-form-frame').length",
                              5, 'a returning visitor reaches the form (%s)' % again)
        page.keys('ROMEO')
        time.sleep(0.6)
        check(shown and not page.driver.execute_script('return window.lovemeter.ended') and
              any('ROMEO' in row for row in screen_rows(page)),
              'a returning visitor\'s page takes keys and has not ended (%s)' % again)


def check_default_log(page, downloads):
    """The plain address keeps its log, the one ?arg=LOVEMETER.LOG names (a
    log stored before is found again); ?arg= with no name keeps none."""
    from selenium.webdriver.common.keys import Keys
    open_form(page, 'arg=LOVEMETER.LOG')
    run_calculation(page, 'ROMEO', 'JULIET')
    page.keys(Keys.ESCAPE + 'y')
    page.wait_for('window.lovemeter.ended && !window.lovemeter.storing()', 5,
                  'the program ends on Esc, y')
    stored = bytes(stored_log(page, 'LOVEMETER.LOG') or [])
    offered = open_form(page, '') and page.driver.execute_script(
        "return !document.getElementById('download').hidden")
    row = screen_rows(page)[0]
    if check(offered and row.strip().startswith('/lovemeter/LOVEMETER.LOG'),
             'the plain address keeps a log and offers it (%r)' % row):
        run_calculation(page, 'LAILA', 'QAIS')
        log = download_log(page, downloads, 'LOVEMETER.LOG')
        check(b'ROMEO' in stored and log.startswith(stored) and
              re.search(rb'\r\nLAILA {25}   QAIS {26}   [ \d]\d\r\n$', log) is not None,
              'at the plain address "Unduh log" gives the calculation, after the log stored '
              'before (%r)' % log[-120:])
    open_form(page, 'arg=')
    row = screen_rows(page)[0]
    check(page.driver.execute_script("return document.getElementById('download').hidden") and
          'lovemeter' not in row.lower() and row.strip(),
          '?arg= keeps no log and offers none (%r)' % row)


def screen_rows(page):
    text = page.driver.execute_script(
        'return Module.UTF8ToString(Module._lovemeter_web_screen_text())')
    rows = text.split('\n')
    return rows + [''] * (25 - len(rows))


def ax_names(page):
    tree = page.driver.execute_cdp_cmd('Accessibility.getFullAXTree', {})
    names = []
    for node in tree.get('nodes', []):
        for field in ('name', 'value'):
            value = node.get(field, {}).get('value')
            if isinstance(value, str) and value:
                names.append(value)
    return names


DRAWING = re.compile('[\u2500-\u259F]')


def check_accessibility(page):
    """After ROMEO and JULIET's calculation, as a screen reader finds it."""
    time.sleep(0.5)  # the mirror follows once the screen is still
    names = ax_names(page)
    check(any('ROMEO' in n for n in names) and any('JULIET' in n for n in names),
          'the accessibility tree holds the typed names')
    check(any('Kadar cinta kalian' in n for n in names) and
          any('sebesar 99 persen.' in n for n in names),
          'the accessibility tree holds the result with its percentage')
    drawn = [n for n in names if DRAWING.search(n)]
    check(not drawn, 'the accessibility tree holds no frame, shade or block (%r)' % drawn[:3])
    said = page.driver.execute_script(
        "return [...document.getElementById('said').children].map(e => e.textContent)")
    check('Kadar cinta kalian sebesar 99 persen.' in said and
          not any(re.search(r'\d \d', entry) for entry in said) and
          not any(DRAWING.search(entry) for entry in said) and
          any(entry.endswith('JULIET') for entry in said),
          'the typed name and the result sentence are announced on their own, without '
          'the pyramid (%r)' % said)
    check(any(n.startswith('Layar LOVEMETER') for n in names) and
          'Ketik di sini untuk LOVEMETER' in names,
          'the screen and the typing field have Indonesian names')


def run_calculation(page, first, second):
    from selenium.webdriver.common.keys import Keys
    stored = page.driver.execute_script('return window.lovemeter.stored')
    page.keys(first + Keys.ENTER + second + Keys.ENTER)
    page.wait_for('window.lovemeter.stored > %d && !window.lovemeter.storing()' % stored, 6,
                  'the record of %s and %s is stored' % (first, second))
    time.sleep(0.3)
    page.keys(' ')  # the result box goes
    time.sleep(0.3)


def open_form(page, query):
    from selenium.webdriver.common.keys import Keys
    page.open(query)
    time.sleep(0.3)
    page.keys(Keys.ENTER)
    return page.wait_for("performance.getEntriesByName('lovemeter-form-frame').length", 5,
                         'the form comes up after Enter')


def stored_log(page, name, folder='/lovemeter/'):
    return page.driver.execute_async_script('''
        const [path, done] = arguments;
        const request = indexedDB.open('/lovemeter');
        setTimeout(() => done(null), 5000);  // a storage that never opens holds no log
        request.onsuccess = () => {
          const db = request.result;
          const get = db.transaction(['FILE_DATA']).objectStore('FILE_DATA').get(path);
          get.onsuccess = () => done(get.result ?
              Array.from(new Uint8Array(get.result.contents)) : null);
          get.onerror = () => done(null);
          db.close();
        };
        request.onerror = () => done(null);''', folder + name)


def check_log_elsewhere(page, downloads):
    """A log named outside the page's folder is kept as the others are."""
    for name, path in [('/x.log', '/x.log'), ('../y.log', '/y.log'), ('/tmp/z.log', '/tmp/z.log')]:
        open_form(page, 'arg=' + name)
        run_calculation(page, 'ROMEO', 'JULIET')
        stored = bytes(stored_log(page, path, '') or [])
        page.open('arg=' + name)
        kept = download_log(page, downloads, path.split('/')[-1])
        check(re.search(rb'\r\nROMEO +JULIET +99\r\n$', stored) and kept.startswith(stored),
              'the log %s is stored as %s and there after a reload (%r, %r)'
              % (name, path, stored[-40:], kept[-40:]))


def check_two_tabs(page):
    """Two tabs on one log, writing in turn: every record stays."""
    query = 'arg=dua.log'
    driver = page.driver
    first = driver.current_window_handle
    open_form(page, query)
    driver.switch_to.new_window('tab')
    second = driver.current_window_handle
    open_form(page, query)
    turns = [(first, 'ROMEO', 'JULIET'), (second, 'ADAM', 'HAWA'), (first, 'ARJUNA', 'SRIKANDI'),
             (second, 'LAYLA', 'MAJNUN'), (first, 'RAMA', 'SINTA')]
    for handle, one, two in turns:
        driver.switch_to.window(handle)
        run_calculation(page, one, two)
    log = bytes(stored_log(page, 'dua.log') or [])
    records = re.findall(rb'^([A-Z]+) +([A-Z]+) +\d+\r$', log, re.M)
    check(sorted(records) == sorted((a.encode(), b.encode()) for _, a, b in turns) and
          log.count(b' WIB\r\n') == 2,
          'two tabs writing one log in turn keep every record and both headers (%r)' % log)
    driver.switch_to.window(second)
    driver.close()
    driver.switch_to.window(first)


def check_refused_store(page):
    """The browser's storage refusing the log: the program's own warning."""
    driver = page.driver
    # An origin of its own, never opened before: the browser checks the quota
    # afresh (an origin in use keeps the room it was last granted a while).
    fresh = Page(driver, page.url.replace('127.0.0.1', 'localhost'))
    origin = fresh.url.split('/index.html')[0]
    driver.execute_cdp_cmd('Storage.overrideQuotaForOrigin', {'origin': origin, 'quotaSize': 1})
    page = fresh
    try:
        open_form(page, 'arg=penuh.log')
        page.keys('ROMEO\nJULIET\n')
        page.wait_for('window.lovemeter.refused > 0 && !window.lovemeter.storing()', 6,
                      'the browser refuses the store')
        time.sleep(0.5)
        page.keys(' ')
        deadline = time.time() + 4
        while time.time() < deadline and 'Gagal menulis ke file' not in screen_rows(page)[0]:
            time.sleep(0.1)
        check(re.search(r'Gagal menulis ke file \S*penuh\.log', screen_rows(page)[0]),
              'a refused store shows the write-failure warning (%r)' % screen_rows(page)[0])
        from selenium.webdriver.common.keys import Keys
        page.keys(Keys.ESCAPE + 'y')
        page.wait_for('window.lovemeter.ended', 5, 'the program ends on Esc, y')
        notice = driver.execute_script("return document.getElementById('notice').textContent")
        check(re.search(r'Gagal menulis ke file \S*penuh\.log', notice),
              'the end names the log that could not be written (%r)' % notice)
    finally:
        driver.execute_cdp_cmd('Storage.overrideQuotaForOrigin', {'origin': origin})


def check_deleted_storage(page):
    """The log's database deleted from another tab: the delete goes through,
    and the page refuses what it can no longer keep with its warning."""
    driver = page.driver
    first = driver.current_window_handle
    open_form(page, 'arg=hapus.log')
    run_calculation(page, 'ROMEO', 'JULIET')
    driver.switch_to.new_window('tab')
    page.open('arg=')  # another page of the same origin, its storage open too
    deleted = driver.execute_async_script("""
        const done = arguments[0];
        const request = indexedDB.deleteDatabase('/lovemeter');
        request.onsuccess = () => done('deleted');
        request.onerror = () => done('failed');
        setTimeout(() => done('blocked'), 3000);""")
    driver.close()
    driver.switch_to.window(first)
    check(deleted == 'deleted', 'an open page lets another tab delete its storage (%s)' % deleted)
    refused = driver.execute_script('return window.lovemeter.refused')
    page.keys('ADAM\nHAWA\n')
    page.wait_for('window.lovemeter.refused > %d && !window.lovemeter.storing()' % refused, 6,
                  'the page refuses a record it cannot keep')
    time.sleep(0.5)
    page.keys(' ')
    deadline = time.time() + 4
    while time.time() < deadline and 'Gagal menulis ke file' not in screen_rows(page)[0]:
        time.sleep(0.1)
    check(re.search(r'Gagal menulis ke file \S*hapus\.log', screen_rows(page)[0]),
          'a record after the storage is deleted shows the write-failure warning (%r)'
          % screen_rows(page)[0])


def check_phone(page):
    """Every control in reach on a phone, portrait and landscape."""
    driver = page.driver
    for width, height in [(390, 844), (360, 640), (844, 390), (640, 360)]:
        driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': width, 'height': height, 'deviceScaleFactor': 3, 'mobile': True})
        page.open('arg=cinta.log')
        time.sleep(0.3)
        outside = driver.execute_script('''
            const [w, h] = [innerWidth, innerHeight];
            const items = [...document.querySelectorAll('#bar button, #view')]
                .filter(e => !e.hidden);
            return items.filter(e => {
              const r = e.getBoundingClientRect();
              return r.width <= 0 || r.left < 0 || r.top < 0 || r.right > w + 0.5 ||
                     r.bottom > h + 0.5;
            }).map(e => e.textContent || e.id);''')
        count = driver.execute_script("return document.querySelectorAll('#bar button:not([hidden])').length")
        check(not outside and count == 8,
              'every button and the screen inside a %dx%d viewport (outside: %s)'
              % (width, height, outside))
    driver.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})


def check_scaling(page):
    """Whole-pixel blocks where they fill the stage; between them the
    picture enlarged by whole pixels and smoothed down, 4:3, filling it."""
    driver = page.driver
    for width, height, ratio, whole in [(1280, 1024, 1, True), (1366, 768, 1, False),
                                        (1000, 760, 2, False)]:
        driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': width, 'height': height, 'deviceScaleFactor': ratio, 'mobile': False})
        page.open('clock=' + CLOCK.strftime(CLOCK_FORMAT).replace(' ', '%20'))
        time.sleep(0.3)
        v = driver.execute_script('''
            const v = document.getElementById('view'), stage = v.parentElement;
            return {bw: v.width, bh: v.height, cw: v.getBoundingClientRect().width,
                    ch: v.getBoundingClientRect().height, sw: stage.clientWidth,
                    sh: stage.clientHeight, rendering: v.style.imageRendering};''')
        fills = abs(min(v['sw'], v['sh'] * 4 / 3) - v['cw']) < 2
        shape = abs(v['cw'] * 3 / 4 - v['ch']) < 1.5
        if whole:
            good = (v['bw'], v['bh']) == (v['cw'] * ratio, v['ch'] * ratio) and \
                v['bw'] % 640 == 0 and v['bh'] * 4 == v['bw'] * 3 and v['rendering'] == 'pixelated'
        else:
            good = fills and v['bw'] % 640 == 0 and v['bh'] % 400 == 0 and \
                v['bw'] >= v['cw'] * ratio and v['bh'] >= v['ch'] * ratio and v['rendering'] == 'auto'
        check(good and shape, 'at %dx%d (x%d) the screen is %s, 4:3 (%s)' % (
            width, height, ratio, 'whole-pixel blocks' if whole else 'sharply scaled to fill', v))
    driver.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})


def check_layout_shift(page):
    """Nothing on the page moves while it loads (a desktop audit's window):
    the screen's box is there before its first frame."""
    driver = page.driver
    script = driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': """
        window.lovemeterShifts = [];
        new PerformanceObserver(list => list.getEntries().forEach(
            e => lovemeterShifts.push(e.value))).observe({type: 'layout-shift', buffered: true});
        """})['identifier']
    driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
        'width': 1350, 'height': 940, 'deviceScaleFactor': 1, 'mobile': False})
    try:
        page.open('arg=')
        page.wait_for("performance.getEntriesByName('lovemeter-show-frame').length", 6,
                      'the show starts')
        time.sleep(0.5)
        shifts = driver.execute_script('return lovemeterShifts')
    finally:
        driver.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})
        driver.execute_cdp_cmd('Page.removeScriptToEvaluateOnNewDocument', {'identifier': script})
    check(sum(shifts) < 0.01, 'nothing moves while the page loads (layout shifts: %s)' % shifts)


def check_refused_start(page):
    """A setting the program cannot use: the page ends with its reason."""
    page.driver.get(page.url + '?speed=fast')
    page.wait_for('window.lovemeter && window.lovemeter.ended', 5, 'a refused start ends the page')
    notice = page.driver.execute_script("return document.getElementById('notice').textContent")
    check(page.driver.execute_script('return window.lovemeter.exitCode') == 2 and
          'LOVEMETER_SPEED=fast' in notice,
          'a refused start shows why, with status 2 (%r)' % notice)


def rebuild(folder):
    """Another build of the page in folder, as make web leaves it: the program
    changed (its script marks which build runs), named anew."""
    with open(os.path.join(folder, 'lovemeter.js'), 'a') as f:
        f.write('\nwindow.lovemeterTestBuild = "rebuilt";\n')
    with open(os.path.join(folder, 'lovemeter.wasm'), 'ab') as f:
        f.write(bytes([0, 8, 7]) + b'rebuilt')  # a custom section: still the same program
    source = os.path.abspath(__file__)
    while not os.path.exists(os.path.join(source, 'cmake', 'web_build_stamp.cmake')):
        if source == os.path.dirname(source):
            raise FileNotFoundError('cmake/web_build_stamp.cmake above ' + __file__)
        source = os.path.dirname(source)  # up to the source tree's top
    subprocess.run(['cmake', '-DPAGE=' + folder, '-DSOURCE=' + os.path.join(source, 'platform/web'),
                    '-P', os.path.join(source, 'cmake/web_build_stamp.cmake')], check=True)


def running_build(page):
    return page.driver.execute_script(
        'return [window.lovemeter && window.lovemeter.build, !!window.lovemeterTestBuild, '
        'window.lovemeter && window.lovemeter.ready && !window.lovemeter.ended]')


def cache_names(page):
    return page.driver.execute_async_script(
        'const done = arguments[0]; caches.keys().then(done, () => done(null));')


def visited(page, url):
    """The page at url, until its service worker has taken it over; the
    build it runs."""
    page.driver.get(url)
    page.wait_for('window.lovemeter && window.lovemeter.ready', 10, 'the page starts')
    page.wait_for('navigator.serviceWorker.controller', 10, 'the service worker takes the page')
    return running_build(page)[0]


def check_rebuild(page, page_dir):
    """After a rebuild the page runs the new build whole, or fails to start:
    never with files of two builds, never an old build the browser kept."""
    driver = page.driver
    for case, seconds_old, dropping in [('a failed .wasm fetch', 10, True),
                                        ('files 30 days old', 30 * 86400, False)]:
        folder = tempfile.mkdtemp(prefix='lovemeter-build-')
        site = os.path.join(folder, 'web')
        shutil.copytree(page_dir, site)
        # The server's dates count whole seconds: the build before is older,
        # or a rebuild within its second would look unchanged.
        when = time.time() - seconds_old
        for name in os.listdir(site):
            os.utime(os.path.join(site, name), (when, when))
        server, dropped = serve_copy(site)
        url = 'http://127.0.0.1:%d/?arg=' % server.server_address[1]
        try:
            first = visited(page, url)
            check(cache_names(page) == ['lovemeter-' + str(first)],
                  '%s: one cache, named by the build (%s)' % (case, cache_names(page)))
            rebuild(site)
            if dropping:
                dropped.add('/lovemeter.wasm')
                driver.get(url)
                time.sleep(3)
                build, rebuilt, running = running_build(page)
                check(not running or (build != first and rebuilt),
                      '%s: the page runs no mix of two builds (%s)' % (case, [build, rebuilt, running]))
                dropped.clear()
            driver.get(url)
            page.wait_for('window.lovemeter && window.lovemeter.ready', 10, 'the page starts')
            build, rebuilt, running = running_build(page)
            check(running and build != first and rebuilt,
                  '%s: a reload runs the new build (%s)' % (case, [build, rebuilt, running]))
            deadline = time.time() + 10
            while time.time() < deadline and cache_names(page) != ['lovemeter-%s' % build]:
                time.sleep(0.2)
            check(cache_names(page) == ['lovemeter-%s' % build],
                  '%s: the new build\'s cache replaces the old (%s)' % (case, cache_names(page)))
        finally:
            server.shutdown()
            server.server_close()
            shutil.rmtree(folder, ignore_errors=True)


def check_offline(page, server):
    """Once visited, the page starts with its server gone."""
    driver = page.driver
    page.open('clock=' + CLOCK.strftime(CLOCK_FORMAT).replace(' ', '%20'))
    kept = driver.execute_async_script('''
        const done = arguments[0];
        navigator.serviceWorker.ready.then(() => caches.open('lovemeter-' + lovemeter.build))
            .then(cache => cache.match('lovemeter.wasm?v=' + lovemeter.build))
            .then(r => done(!!r), () => done(false));''')
    check(kept, 'the service worker keeps the page')
    check(not Quiet.missing, 'every file the page asks for is there (missing: %s)' % Quiet.missing)
    manifest = driver.execute_async_script('''
        const done = arguments[0];
        fetch(document.querySelector('link[rel=manifest]').href).then(r => r.json())
            .then(m => done(m), () => done(null));''')
    check(manifest is not None and {'256x256'} <= {i['sizes'] for i in manifest['icons']}
          and manifest.get('display') == 'standalone',
          'the manifest installs the page with its icons')
    server.shutdown()
    server.server_close()
    page.open('clock=' + CLOCK.strftime(CLOCK_FORMAT).replace(' ', '%20'))
    check(page.wait_for("performance.getEntriesByName('lovemeter-show-frame').length", 5,
                        'the show starts offline') and
          not driver.execute_script('return window.lovemeter.ended'),
          'the page reloads with its server stopped')


if __name__ == '__main__':
    sys.exit(main())

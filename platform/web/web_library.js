// The page's side of the web display: suspending the program until a key or
// a timeout, drawing into the canvas, the log's folder, and the end (the
// storage itself is web_storage.js). Linked into lovemeter.js with --js-library.
mergeInto(LibraryManager.library, {
  $LovemeterPage: {
    wake: null,
    channel: null,
    mount: '/lovemeter',
    freeBytes: 0,
    canvas: null,     // the picture as the display draws it; the visitor sees the view
    context: null,
    rgba: 0,          // the picture in the program's memory, without the cursor

    shown: [],        // boxes put into the picture and not yet in the view

    // The boxes of a frame go into the picture one after the other and into
    // the view together, once the program has given the browser its turn: a
    // copy out of the picture between two puts makes the next put copy the
    // whole canvas first (most of a phone's time in the show went there).
    putPicture: function(x, y, width, height) {
      var page = LovemeterPage;
      var pixels = new Uint8ClampedArray(HEAPU8.buffer, page.rgba, 640 * 400 * 4);
      page.context.putImageData(new ImageData(pixels, 640, 400), 0, 0, x, y, width, height);
      if (!page.shown.length) Promise.resolve().then(page.showPicture);
      page.shown.push([x, y, width, height]);
    },

    showPicture: function() {
      var page = LovemeterPage;
      var boxes = page.shown;
      page.shown = [];
      boxes.forEach(function(b) {
        LovemeterView.show(b[0], b[1], b[2], b[3]);
        if (Module['onLovemeterFrame']) {
          Module['onLovemeterFrame'](b[0], b[1], b[2], b[3], LovemeterView.mark);
        }
      });
    },

    // Runs before main: the log's folder comes back from the browser's
    // storage, and the storage quota is asked once, so the first frame
    // waits for neither more than it must.
    start: function() {
      var page = LovemeterPage;
      // The view takes its size now, before the program's first frame.
      page.canvas = document.getElementById('screen');
      page.context = page.canvas.getContext('2d', {alpha: false});
      LovemeterView.attach(page.canvas);
      FS.mkdir(page.mount);
      FS.chdir(page.mount);
      var settings = Module['lovemeterEnvironment'] || {};
      for (var name in settings) ENV[name] = settings[name];
      addRunDependency('lovemeter-storage');
      LovemeterStore.load().catch(function(error) {
        console.warn('lovemeter: the log cannot be kept in this browser', error);
      }).then(page.estimate).then(function() { removeRunDependency('lovemeter-storage'); });
      // A file cut short (the runtime's end-of-file mark) is stored whole.
      var ftruncate = FS.ftruncate;
      FS.ftruncate = function(fd) {
        ftruncate.apply(null, arguments);
        var stream = FS.getStream(fd);
        if (LovemeterStore.keeps(stream)) {
          LovemeterStore.replace(stream.path, stream.node.mode, FS.readFile(stream.path));
        }
      };
    },

    estimate: function() {
      if (!navigator.storage || !navigator.storage.estimate) return Promise.resolve();
      return navigator.storage.estimate().then(function(e) {
        LovemeterPage.freeBytes = Math.max(0, (e.quota || 0) - (e.usage || 0));
      }, function() {});
    },

    // A turn for the browser with no timer clamping: a message to ourselves.
    soon: function(callback) {
      var page = LovemeterPage;
      if (!page.channel) {
        page.channel = new MessageChannel();
        page.channel.port1.onmessage = function() {
          var queued = page.soonQueue;
          page.soonQueue = [];
          queued.forEach(function(f) { f(); });
        };
        page.soonQueue = [];
      }
      page.soonQueue.push(callback);
      page.channel.port2.postMessage(0);
    },
  },
  $LovemeterPage__deps: ['$FS', '$ENV', '$LovemeterStore', '$LovemeterView'],
  $LovemeterPage__postset: 'addOnPreRun(LovemeterPage.start);',

  lovemeter_wait__deps: ['$LovemeterPage', '$callUserCallback'],
  lovemeter_wait: function(milliseconds) {
    return Asyncify.handleSleep(function(wakeUp) {
      var page = LovemeterPage;
      var timer = 0;
      var done = false;
      var finish = function() {
        if (done) return;
        done = true;
        if (timer) clearTimeout(timer);
        page.wake = null;
        callUserCallback(wakeUp);
      };
      page.wake = finish;
      if (milliseconds <= 0) {
        page.soon(finish);
      } else {
        timer = setTimeout(finish, milliseconds);
      }
    });
  },

  lovemeter_wake__deps: ['$LovemeterPage'],
  lovemeter_wake: function() {
    // Called from inside an event handler's call into the program: the
    // program resumes once that call has returned.
    var wake = LovemeterPage.wake;
    if (wake) Promise.resolve().then(wake);
  },

  lovemeter_present__deps: ['$LovemeterPage', '$LovemeterView'],
  lovemeter_present: function(rgba, x, y, width, height) {
    var page = LovemeterPage;
    page.rgba = rgba;
    page.putPicture(x, y, width, height);
  },

  lovemeter_cursor__deps: ['$LovemeterView'],
  lovemeter_cursor: function(x, y, width, height, red, green, blue, origin, half) {
    // The CGA's hardware cursor, 8 refreshes on and 8 off in the phase the
    // program's text blink counts from, is the view's: the program sleeps
    // through its blinking.
    LovemeterView.cursor(width > 0 && height > 0 ? {
      x: x, y: y, width: width, height: height, origin: origin, half: half,
      color: 'rgb(' + red + ',' + green + ',' + blue + ')',
    } : null);
    if (Module['onLovemeterCursor']) Module['onLovemeterCursor'](LovemeterView.mark);
  },

  lovemeter_mark: function(name) {
    if (performance.mark) performance.mark(UTF8ToString(name));
  },

  lovemeter_end: function(notice, exitCode) {
    var text = UTF8ToString(notice);
    if (Module['onLovemeterEnd']) Module['onLovemeterEnd'](text, exitCode);
  },

  // DOS function 36h asks the filesystem through statvfs: in the page, the
  // free space is what the browser's storage quota leaves.
  __syscall_statfs64__deps: ['$LovemeterPage', '$FS', '$SYSCALLS'],
  __syscall_statfs64: function(path, size, buf) {
    try {
      FS.lookupPath(SYSCALLS.getStr(path), {follow: true});
    } catch (e) {
      return -{{{ cDefine('ENOENT') }}};
    }
    var free = Math.floor(LovemeterPage.freeBytes);
    // Exact while it fits the count; 4 KiB blocks above that.
    var block = free > 0x7fffffff ? 4096 : 1;
    var blocks = Math.min(Math.floor(free / block), 0x7fffffff);
    {{{ makeSetValue('buf', C_STRUCTS.statfs.f_bsize, 'block', 'i32') }}};
    {{{ makeSetValue('buf', C_STRUCTS.statfs.f_frsize, 'block', 'i32') }}};
    {{{ makeSetValue('buf', C_STRUCTS.statfs.f_blocks, 'blocks', 'i32') }}};
    {{{ makeSetValue('buf', C_STRUCTS.statfs.f_bfree, 'blocks', 'i32') }}};
    {{{ makeSetValue('buf', C_STRUCTS.statfs.f_bavail, 'blocks', 'i32') }}};
    {{{ makeSetValue('buf', C_STRUCTS.statfs.f_files, 'FS.nextInode', 'i32') }}};
    {{{ makeSetValue('buf', C_STRUCTS.statfs.f_ffree, '1000000', 'i32') }}};
    {{{ makeSetValue('buf', C_STRUCTS.statfs.f_fsid, '42', 'i32') }}};
    {{{ makeSetValue('buf', C_STRUCTS.statfs.f_flags, '2', 'i32') }}};
    {{{ makeSetValue('buf', C_STRUCTS.statfs.f_namelen, '255', 'i32') }}};
    return 0;
  },
});

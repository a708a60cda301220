// What the visitor sees: the 640x400 picture (the #screen canvas, which the
// display draws into) enlarged into the #view canvas, 4:3 like a monitor and
// as large as the stage allows. Where whole multiples of 640x480 device
// pixels fill the stage, each screen pixel becomes a block of whole pixels
// (rows 6:5 taller); between them the picture is enlarged by whole pixels
// past the size and the browser smooths it down to the size, so dithers
// keep their pattern instead of the uneven stripes of a nearest scaling.
// Only the part of the picture that changed is copied. The text cursor is
// a canvas of its own over the view, the size of the cursor, lit and
// cleared by a timer of the page's own, so its blinking takes neither the
// program nor a redraw of the picture. Both canvases are desynchronized:
// their frames go to the browser's compositor directly, with no layout,
// paint or commit of the page, which is most of what an element changing
// style costs a frame. As in a desktop's text fields, the cursor stops
// blinking and stays lit once nobody has typed or tapped for a while:
// every blink still costs the browser a frame, and an unattended page
// should cost next to nothing.
// The picture to keep or share is the screen as the window saves it at
// twice its smallest whole size: 1280x960, sharply scaled.
// Linked into lovemeter.js with --js-library.
mergeInto(LibraryManager.library, {
  $LovemeterView__postset: "Module['lovemeterPicture'] = function() { return LovemeterView.picture(); };",
  $LovemeterView: {
    canvas: null,
    context: null,
    source: null,
    columns: 1,     // device pixels a screen pixel is wide in the view's canvas
    rows: 1.2,      // and high: whole, or 6:5 of the columns in whole blocks
    whole: false,
    mark: null,     // the cursor: {x, y, width, height, color, origin, half} in screen pixels
    box: null,      // the cursor's canvas
    pen: null,      // and its context
    lit: false,
    blinkTimer: 0,
    restAfterMs: 10000,
    lastInput: 0,

    attach: function(source) {
      var view = LovemeterView;
      view.source = source;
      view.canvas = document.getElementById('view');
      if (!view.canvas) return;
      // Low latency: the view's updates skip the page's compositing where the
      // browser can, so a blinking cursor costs a fraction of a full frame.
      view.context = view.canvas.getContext('2d', {desynchronized: true, alpha: false});
      var stage = view.canvas.parentElement;
      if (typeof ResizeObserver !== 'undefined') {
        new ResizeObserver(function() { view.fit(); }).observe(stage);
      }
      window.addEventListener('resize', function() { view.fit(); });
      view.lastInput = performance.now();
      ['keydown', 'pointerdown', 'input'].forEach(function(type) {
        window.addEventListener(type, view.wake, {capture: true, passive: true});
      });
      view.fit();
    },

    fit: function() {
      var view = LovemeterView;
      var stage = view.canvas.parentElement;
      var ratio = window.devicePixelRatio || 1;
      var width = Math.min(stage.clientWidth, stage.clientHeight * 4 / 3);
      if (!(width > 0)) return;
      var deviceWidth = Math.round(width * ratio), deviceHeight = Math.round(width * 3 / 4 * ratio);
      var blocks = Math.floor(Math.min(deviceWidth / 640, deviceHeight / 480));
      // Whole blocks where they all but fill the stage (a few per cent short).
      view.whole = blocks >= 1 && blocks * 640 >= deviceWidth * 0.97;
      var backingWidth, backingHeight;
      if (view.whole) {
        view.columns = blocks;
        view.rows = blocks * 1.2;
        backingWidth = blocks * 640;
        backingHeight = blocks * 480;
      } else {
        view.columns = Math.max(1, Math.ceil(deviceWidth / 640));
        view.rows = Math.max(1, Math.ceil(deviceHeight / 400));
        backingWidth = view.columns * 640;
        backingHeight = view.rows * 400;
      }
      var cssWidth = view.whole ? backingWidth / ratio : width;
      var cssHeight = view.whole ? backingHeight / ratio : width * 3 / 4;
      view.canvas.style.width = cssWidth + 'px';
      view.canvas.style.height = cssHeight + 'px';
      view.canvas.style.imageRendering = view.whole ? 'pixelated' : 'auto';
      if (view.canvas.width !== backingWidth || view.canvas.height !== backingHeight) {
        view.canvas.width = backingWidth;
        view.canvas.height = backingHeight;
        view.context.imageSmoothingEnabled = false;
      }
      view.show(0, 0, 640, 400);
      view.placeCursor();
    },

    cursor: function(mark) {
      LovemeterView.mark = mark;
      LovemeterView.placeCursor();
    },

    placeCursor: function() {
      var view = LovemeterView, c = view.mark;
      var box = view.box || (view.box = document.getElementById('cursor'));
      if (!box) return;
      if (!c || !view.canvas) {
        box.hidden = true;
        view.blink();
        return;
      }
      var across = view.canvas.clientWidth / 640, down = view.canvas.clientHeight / 400;
      var ratio = window.devicePixelRatio || 1;
      box.style.left = view.canvas.offsetLeft + c.x * across + 'px';
      box.style.top = view.canvas.offsetTop + c.y * down + 'px';
      box.style.width = c.width * across + 'px';
      box.style.height = c.height * down + 'px';
      var width = Math.max(1, Math.round(c.width * across * ratio));
      var height = Math.max(1, Math.round(c.height * down * ratio));
      if (!view.pen) view.pen = box.getContext('2d', {desynchronized: true});
      if (box.width !== width || box.height !== height) {
        box.width = width;
        box.height = height;
      }
      view.pen.fillStyle = c.color;
      view.lit = false;
      view.pen.clearRect(0, 0, width, height);
      box.hidden = false;
      view.blink();
    },

    light: function(on) {
      var view = LovemeterView, box = view.box;
      if (on === view.lit) return;
      view.lit = on;
      if (on) view.pen.fillRect(0, 0, box.width, box.height);
      else view.pen.clearRect(0, 0, box.width, box.height);
    },

    // On for the first half of each period, counted from the blink's origin.
    blink: function() {
      var view = LovemeterView, c = view.mark;
      if (view.blinkTimer) clearTimeout(view.blinkTimer);
      view.blinkTimer = 0;
      if (!c || view.box.hidden) return;
      var now = performance.now();
      if (now - view.lastInput >= view.restAfterMs) {
        view.light(true);  // resting: lit until the next key or tap
        return;
      }
      var elapsed = now - c.origin;
      view.light(Math.floor(elapsed / c.half) % 2 === 0);
      view.blinkTimer = setTimeout(view.blink, c.half - elapsed % c.half + 1);
    },

    wake: function() {
      var view = LovemeterView;
      view.lastInput = performance.now();
      if (!view.blinkTimer && view.box) view.blink();
    },

    // The screen as a PNG Blob, scaled as the window's saved pictures are:
    // each picture pixel takes the screen pixels it covers, each weighted by
    // how much of it it covers (in 256ths, the window's rounding), so only
    // the one row across each edge of a screen row is a blend. Made at once,
    // so the click that asks for it can still share or download it (a
    // browser lets a page do either only while it answers a click).
    picture: function() {
      var view = LovemeterView;
      if (!view.source) return null;
      var kScale = 2, width = 640 * kScale, height = 480 * kScale;
      var screen = view.source.getContext('2d').getImageData(0, 0, 640, 400).data;
      var out = document.createElement('canvas');
      out.width = width;
      out.height = height;
      var pen = out.getContext('2d');
      var image = pen.createImageData(width, height);
      var pixels = image.data;
      var columns = view.shares(640, width), rows = view.shares(400, height);
      var sums = new Uint32Array(640 * 3);
      for (var r = 0; r < height; r++) {
        sums.fill(0);
        rows[r].forEach(function(share) {
          for (var x = 0, at = share.at * 640 * 4; x < 640; x++, at += 4) {
            sums[x * 3] += share.weight * screen[at];
            sums[x * 3 + 1] += share.weight * screen[at + 1];
            sums[x * 3 + 2] += share.weight * screen[at + 2];
          }
        });
        for (var c = 0; c < width; c++) {
          var red = 0, green = 0, blue = 0;
          columns[c].forEach(function(share) {
            red += share.weight * sums[share.at * 3];
            green += share.weight * sums[share.at * 3 + 1];
            blue += share.weight * sums[share.at * 3 + 2];
          });
          var to = (r * width + c) * 4;
          pixels[to] = (red + 32768) >>> 16;
          pixels[to + 1] = (green + 32768) >>> 16;
          pixels[to + 2] = (blue + 32768) >>> 16;
          pixels[to + 3] = 255;
        }
      }
      pen.putImageData(image, 0, 0);
      var text = atob(out.toDataURL('image/png').split(',')[1]);
      var bytes = new Uint8Array(text.length);
      for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
      return new Blob([bytes], {type: 'image/png'});
    },

    // Along one axis, for each of `target` picture pixels the `source`
    // screen pixels it covers and their weights ({at, weight}, adding up to
    // 256): a picture pixel spans [i * source, (i + 1) * source) where screen
    // pixel j spans [j * target, (j + 1) * target); each weight is the
    // rounded distance to the end of its screen pixel less that to its start.
    shares: function(source, target) {
      var axis = [];
      var rounded = function(distance) {
        return Math.floor((distance * 256 + Math.floor(source / 2)) / source);
      };
      for (var i = 0; i < target; i++) {
        var begin = i * source, end = begin + source, given = 0, shares = [];
        var last = Math.min(Math.floor((end - 1) / target), source - 1);
        for (var j = Math.floor(begin / target); j <= last; j++) {
          var reached = rounded(Math.min(end, (j + 1) * target) - begin);
          if (reached > given) shares.push({at: j, weight: reached - given});
          given = reached;
        }
        axis.push(shares);
      }
      return axis;
    },

    show: function(x, y, width, height) {
      var view = LovemeterView;
      if (!view.context || !view.source) return;
      if (view.whole) {
        // Five screen rows make six rows of blocks: copy whole groups of five.
        var top = Math.floor(y / 5) * 5, bottom = Math.min(400, Math.ceil((y + height) / 5) * 5);
        y = top;
        height = bottom - top;
      }
      view.context.imageSmoothingEnabled = false;
      view.context.drawImage(view.source, x, y, width, height, x * view.columns, y * view.rows,
                             width * view.columns, height * view.rows);
    },
  },
});

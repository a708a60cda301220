// The page for screen readers: the 80x25 text screen mirrored as text, one
// line a row, its frames, shades and blocks left out (a screen reader would
// name each one), and what matters said politely: the characters typed into
// a field, a box when it opens (a dialog, the result), each paragraph of it
// on its own. The rest of what changes (the pyramid's digits, the key bar,
// the free space) stays in the mirror, unsaid. A graphics screen is
// described in place of its picture. Row 1's clock ticking is not news, nor
// is the cursor's blink; a change is said once the screen has been still
// for a moment, so a field typed fast is said as one word. The mirror's
// clock follows once a minute when nothing else changes: a text rewritten
// every second would keep the page (and the screen reader) busy.
(function() {
  'use strict';
  var kRows = 25;
  var kStillMs = 300;
  var kLongestWaitMs = 1000;
  var kClockEveryMs = 60000;  // a screen that keeps blinking is read all the same
  var kKeptSayings = 6;
  var kCellHeight = 16;       // pixels of the 640x400 picture a text row takes
  var kPictureText = 'Layar grafis: pertunjukan gambar pembuka LOVEMETER. ' +
                     'Tekan Enter untuk ke formulir.';
  var mirror = document.getElementById('mirror');
  var said = document.getElementById('said');
  var lines = [];
  for (var i = 0; i < kRows; i++) {
    var line = document.createElement('div');
    mirror.appendChild(line);
    lines.push(line);
  }
  var shown = null;      // the rows the mirror holds, or null for a picture
  var timer = 0;
  var waitingSince = 0;  // the first frame not yet read
  var clockWritten = 0;  // when the mirror's row 1 was last brought up to date
  var clockCells = null; // [first, end) columns of row 1's clock as last read
  var onlyClock = true;  // every box drawn since the last reading lay in the clock
  var cursorRows = {};   // row: [first, last] columns the cursor stood in while those were drawn
  var covered = {};      // boxes another box now covers: their return is no news

  function say(text) {
    var entry = document.createElement('div');
    entry.textContent = text;
    said.appendChild(entry);
    while (said.childNodes.length > kKeptSayings) said.removeChild(said.firstChild);
  }

  // Box and block drawing, shades and the like say nothing.
  var drawing = /[\u2500-\u259F\u25A0\u25AC\u25B2\u25BA\u25BC\u25C4]/g;
  function spoken(text) {
    return text.replace(drawing, ' ').replace(/\s+/g, ' ').trim();
  }

  var wordCharacter = /[^\s\u2500-\u259F]/;

  // The parts of a row that differ from what they were ({text, first,
  // last}: the columns it spans), each widened to whole words (a name typed over another is said whole; a letter rubbed
  // out says the word it leaves); parts apart by a few unchanged cells are
  // said apart.
  function changedParts(before, after) {
    var a = Array.from(before), b = Array.from(after);
    var length = Math.max(a.length, b.length);
    var parts = [];
    var first = -1, last = -1;
    function close() {
      if (first < 0) return;
      if (!wordCharacter.test(b.slice(first, last + 1).join(''))) {
        // Only cleared: the word the clearing now ends, if it ends one.
        if (first === 0 || !wordCharacter.test(b[first - 1])) {
          first = last = -1;
          return;
        }
        first = last = first - 1;
      }
      if (wordCharacter.test(b[first])) {
        while (first > 0 && wordCharacter.test(b[first - 1])) first--;
      }
      if (wordCharacter.test(b[last] || ' ')) {
        while (last + 1 < b.length && wordCharacter.test(b[last + 1])) last++;
      }
      parts.push({text: b.slice(first, last + 1).join(''), first: first, last: last});
      first = last = -1;
    }
    for (var i = 0; i < length; i++) {
      if ((a[i] || ' ') === (b[i] || ' ')) {
        if (first >= 0 && i - last > 3) close();
        continue;
      }
      if (first < 0) first = i;
      last = i;
    }
    close();
    return parts;
  }

  // The framed boxes on a screen, by their corners: for each kind of frame
  // its top-left corner, top line, top-right, bottom-left, bottom line and
  // bottom-right; block frames (a dialog's) are full blocks with half blocks
  // between.
  var kFrames = {
    '\u250C': '\u2500\u2510\u2514\u2500\u2518',  // single
    '\u2554': '\u2550\u2557\u255A\u2550\u255D',  // double
    '\u2552': '\u2550\u2555\u2558\u2550\u255B',  // double across, single down
    '\u2553': '\u2500\u2556\u2559\u2500\u255C',  // single across, double down
    '\u2588': '\u2580\u2588\u2588\u2584\u2588',  // blocks
  };

  function cell(rows, row, column) { return rows[row][column] || ' '; }

  function findBoxes(rows) {
    var boxes = [];
    rows.forEach(function(text, top) {
      for (var left = 0; left + 2 < text.length; left++) {
        var frame = kFrames[text[left]];
        if (!frame || text[left + 1] !== frame[0]) continue;
        var right = left + 1;
        while (text[right] === frame[0]) right++;
        if (text[right] !== frame[1]) continue;
        for (var bottom = top + 2; bottom < rows.length; bottom++) {
          var closed = cell(rows, bottom, left) === frame[2] &&
                       cell(rows, bottom, right) === frame[4];
          for (var x = left + 1; closed && x < right; x++) {
            closed = cell(rows, bottom, x) === frame[3];
          }
          if (closed) {
            boxes.push({top: top, left: left, bottom: bottom, right: right,
                        key: [top, left, bottom, right].join(',')});
            break;
          }
        }
      }
    });
    // Only the innermost: the screen's own frame around the form is no dialog.
    return boxes.filter(function(box) {
      return !boxes.some(function(other) {
        return other !== box && other.top >= box.top && other.bottom <= box.bottom &&
               other.left >= box.left && other.right <= box.right;
      });
    });
  }

  function overlap(a, b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
  }

  function inside(box, row, column) {
    return row >= box.top && row <= box.bottom && column >= box.left && column <= box.right;
  }

  // A box's text: its paragraphs (lines between blank lines) each said on its own.
  function paragraphs(rows, box) {
    var found = [], current = [];
    for (var row = box.top + 1; row < box.bottom; row++) {
      var text = spoken(Array.from(rows[row]).slice(box.left + 1, box.right).join(''));
      if (text) current.push(text);
      if ((!text || row === box.bottom - 1) && current.length) {
        found.push(current.join(' '));
        current = [];
      }
    }
    return found;
  }

  var clock = /\d\d:\d\d:\d\d/g;

  function findClock(row) {
    var found = /\d\d:\d\d:\d\d/.exec(row);
    if (!found) return null;
    var first = Array.from(row.slice(0, found.index)).length;
    return [first, first + found[0].length];
  }

  function readPicture() {
    if (shown !== null || lines[0].textContent !== kPictureText) {
      lines.forEach(function(line, i) { line.textContent = i === 0 ? kPictureText : ''; });
      say(kPictureText);
      shown = null;
    }
    covered = {};
  }

  function refresh() {
    timer = 0;
    waitingSince = 0;
    var typedRows = cursorRows;
    cursorRows = {};
    onlyClock = true;
    var text = Module.UTF8ToString(Module._lovemeter_web_screen_text());
    if (!text) return readPicture();
    var rows = text.split('\n').slice(0, kRows);
    while (rows.length < kRows) rows.push('');
    var now = performance.now();
    clockCells = findClock(rows[0]);
    if (shown !== null && rows[0] !== shown[0] && now - clockWritten < kClockEveryMs &&
        rows[0].replace(clock, '') === shown[0].replace(clock, '') &&
        rows.every(function(row, i) { return i === 0 || row === shown[i]; })) {
      return;  // only the clock moved
    }
    clockWritten = now;
    rows.forEach(function(row, i) {
      var line = spoken(row);
      if (lines[i].textContent !== line) lines[i].textContent = line;
    });
    var boxes = findBoxes(rows);
    var news = [];
    if (shown === null) {
      covered = {};
      boxes.forEach(function(box) { news = news.concat(paragraphs(rows, box)); });
      shown = rows;
      news.forEach(say);
      return;
    }
    // A box that was there before and is no more is covered when a box
    // opened over it; it is back, not new, when what covered it goes.
    var before = {};
    findBoxes(shown).forEach(function(box) { before[box.key] = box; });
    var opened = boxes.filter(function(box) {
      if (before[box.key]) return false;
      if (covered[box.key]) {
        delete covered[box.key];
        return false;
      }
      return true;
    });
    var present = {};
    boxes.forEach(function(box) { present[box.key] = true; });
    var closed = [];
    Object.keys(before).forEach(function(key) {
      if (present[key]) return;
      if (opened.some(function(box) { return overlap(box, before[key]); })) {
        covered[key] = true;
      } else {
        closed.push(before[key]);  // what it covered is back: no news
      }
    });
    var moved = opened.concat(closed);
    // What was typed: the changes where the cursor stood (in its row, from
    // a cell before it to a cell after), outside the boxes that opened or
    // closed; row 1's changes but for its clock.
    rows.forEach(function(row, i) {
      var parts = [];
      var typed = typedRows[i];
      if (i === 0) {
        if (shown[0].replace(clock, '') !== row.replace(clock, '')) parts = [row.replace(clock, '')];
      } else if (typed) {
        var outside = function(text) {
          return Array.from(text).map(function(c, column) {
            return moved.some(function(box) { return inside(box, i, column); }) ? ' ' : c;
          }).join('');
        };
        parts = changedParts(outside(shown[i]), outside(row)).filter(function(part) {
          return part.first <= typed[1] + 1 && part.last >= typed[0] - 1;
        }).map(function(part) { return part.text; });
      }
      parts.map(spoken).forEach(function(part) { if (part) news.push(part); });
    });
    if (news.length) say(news.join(' '));
    opened.forEach(function(box) { paragraphs(rows, box).forEach(say); });
    shown = rows;
  }

  // Whether a box of the picture lies within row 1's clock as last read
  // (cells `width` pixels wide).
  function inClock(x, y, width, height, cellWidth) {
    return clockCells !== null && y >= 0 && y + height <= kCellHeight &&
           x >= clockCells[0] * cellWidth && x + width <= clockCells[1] * cellWidth;
  }

  var ended = false;

  window.lovemeterReader = {
    // Where the cursor stands ({x, y, width, height} in pixels, or null):
    // where the next changes are what is typed.
    cursor: function(cursor) {
      if (!cursor || ended) return;
      var row = Math.floor(cursor.y / kCellHeight), column = Math.floor(cursor.x / cursor.width);
      var span = cursorRows[row] || (cursorRows[row] = [column, column]);
      span[0] = Math.min(span[0], column);
      span[1] = Math.max(span[1], column);
    },

    // The program's end: its last screen is read while it can still be;
    // the end's dialog says the rest.
    end: function() {
      if (timer) clearTimeout(timer);
      ended = true;
      try {
        refresh();
      } catch (error) {  // an aborted program has no screen to read
        console.warn('lovemeter: the last screen is not read', error);
      }
    },

    // Each box of the picture the program draws: the mirror follows once
    // the screen is still. A box within the clock alone waits for the
    // minute's reading, when nothing else changed.
    // cursor: the cursor as it stood ({x, y, width, height} in pixels), or null.
    frame: function(x, y, width, height, cursor) {
      if (ended) return;
      var now = performance.now();
      lovemeterReader.cursor(cursor);
      onlyClock = onlyClock && cursor !== null &&
                  inClock(x, y, width, height, cursor.width);
      if (onlyClock && now - clockWritten < kClockEveryMs && !timer) return;
      if (!waitingSince) waitingSince = now;
      if (timer) {
        if (now - waitingSince >= kLongestWaitMs) return;
        clearTimeout(timer);
      }
      timer = setTimeout(refresh, kStillMs);
    },
  };
})();

// The page for screen readers: the 80x25 text screen mirrored as text, one
// line a row, and what changes on it said politely: the characters typed
// into a field, the result sentence, a dialog when it opens. A graphics
// screen is described in place of its picture. Row 1's clock ticking is
// not news, nor is the cursor's blink; a change is said once the screen has
// been still for a moment, so a field typed fast is said as one word. The
// mirror's clock follows once a minute when nothing else changes: a text
// rewritten every second would keep the page (and the screen reader) busy.
(function() {
  'use strict';
  var kRows = 25;
  var kStillMs = 300;
  var kLongestWaitMs = 1000;
  var kClockEveryMs = 60000;  // a screen that keeps blinking is read all the same
  var kKeptSayings = 6;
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

  function say(text) {
    var entry = document.createElement('div');
    entry.textContent = text;
    said.appendChild(entry);
    while (said.childNodes.length > kKeptSayings) said.removeChild(said.firstChild);
  }

  // Box and block drawing, shades and the like say nothing.
  function spoken(text) {
    return text.replace(/[\u2500-\u259F\u25A0\u25AC\u25B2\u25BA\u25BC\u25C4]/g, ' ')
               .replace(/\s+/g, ' ').trim();
  }

  var wordCharacter = /[^\s\u2500-\u259F]/;

  // The parts of a row that differ from what they were, each widened to
  // whole words (a name typed over another is said whole); parts apart by
  // a few unchanged cells are said apart.
  function changedParts(before, after) {
    var a = Array.from(before), b = Array.from(after);
    var length = Math.max(a.length, b.length);
    var parts = [];
    var first = -1, last = -1;
    function close() {
      if (first < 0) return;
      if (wordCharacter.test(b[first] || ' ')) {
        while (first > 0 && wordCharacter.test(b[first - 1])) first--;
      }
      if (wordCharacter.test(b[last] || ' ')) {
        while (last + 1 < b.length && wordCharacter.test(b[last + 1])) last++;
      }
      parts.push(b.slice(first, last + 1).join(''));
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

  var clock = /\d\d:\d\d:\d\d/g;

  function refresh() {
    timer = 0;
    waitingSince = 0;
    var text = Module.UTF8ToString(Module._lovemeter_web_screen_text());
    if (!text) {
      if (shown !== null || lines[0].textContent !== kPictureText) {
        lines.forEach(function(line, i) { line.textContent = i === 0 ? kPictureText : ''; });
        say(kPictureText);
        shown = null;
      }
      return;
    }
    var rows = text.split('\n').slice(0, kRows);
    while (rows.length < kRows) rows.push('');
    var now = performance.now();
    if (shown !== null && rows[0] !== shown[0] && now - clockWritten < kClockEveryMs &&
        rows[0].replace(clock, '') === shown[0].replace(clock, '') &&
        rows.every(function(row, i) { return i === 0 || row === shown[i]; })) {
      return;  // only the clock moved
    }
    clockWritten = now;
    var news = [];
    rows.forEach(function(row, i) {
      if (lines[i].textContent !== row) lines[i].textContent = row;
      if (shown === null) return;
      // Row 1's clock ticks every second: only its other changes are news.
      var parts = i > 0 ? changedParts(shown[i], row) :
          shown[0].replace(clock, '') === row.replace(clock, '') ? [] : [row.replace(clock, '')];
      parts.map(spoken).forEach(function(part) { if (part) news.push(part); });
    });
    if (shown === null) {
      news = rows.map(spoken).filter(function(row) { return row; });
    }
    shown = rows;
    if (news.length) say(news.join(' '));
  }

  window.lovemeterReader = {
    // Each frame the program draws: the mirror follows once the screen is still.
    frame: function() {
      var now = performance.now();
      if (!waitingSince) waitingSince = now;
      if (timer) {
        if (now - waitingSince >= kLongestWaitMs) return;
        clearTimeout(timer);
      }
      timer = setTimeout(refresh, kStillMs);
    },
  };
})();

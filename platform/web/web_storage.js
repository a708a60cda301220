// The program's files in the browser's storage (IndexedDB): the log, in the
// page's folder or wherever its name puts it. They are loaded before the
// program starts; after that every write the program makes to a file is
// added to the stored copy before the write returns, so a record
// the program believes written is stored, and a store the browser refuses
// (its quota) is the program's failed write. Other tabs may write the same
// log: each write adds only its own bytes to what is stored at that moment,
// inside one IndexedDB transaction and under a Web Lock, so no tab's record
// replaces another's. The records are kept in the layout Emscripten's IDBFS
// used for the page's folder (one entry per absolute path), so a log stored
// by earlier pages is found again.
// Linked into lovemeter.js with --js-library.
mergeInto(LibraryManager.library, {
  $LovemeterStore: {
    mount: '/lovemeter',
    database: null,
    pending: 0,   // stores begun and not yet answered

    openDatabase: function() {
      return new Promise(function(resolve, reject) {
        var request = indexedDB.open(LovemeterStore.mount, 21);
        request.onupgradeneeded = function() {
          var db = request.result;
          if (!db.objectStoreNames.contains('FILE_DATA')) {
            db.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp',
                                                          {unique: false});
          }
        };
        request.onsuccess = function() {
          var db = request.result;
          // Another tab deletes the folder or opens it in a newer layout:
          // this tab lets go at once (holding on would block the delete until
          // the tab closes, then lose every record it acknowledged
          // meanwhile) and refuses its later writes, as a full disk would.
          db.onversionchange = function() {
            db.close();
            if (LovemeterStore.database === db) LovemeterStore.database = null;
            console.warn('lovemeter: the log\'s storage was taken away by another page');
          };
          resolve(db);
        };
        request.onerror = function() { reject(request.error); };
      });
    },

    // Every stored file under the folder, back into the program's file system.
    load: function() {
      var store = LovemeterStore;
      if (typeof indexedDB === 'undefined') return Promise.reject(new Error('no IndexedDB'));
      return store.openDatabase().then(function(db) {
        store.database = db;
        return new Promise(function(resolve, reject) {
          var request = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA')
                            .openCursor();
          request.onsuccess = function() {
            var cursor = request.result;
            if (!cursor) return resolve();
            store.restore(cursor.key, cursor.value);
            cursor.continue();
          };
          request.onerror = function() { reject(request.error); };
        });
      });
    },

    restore: function(path, entry) {
      if (typeof path !== 'string' || path.charAt(0) !== '/' || !entry) return;
      try {
        // A device or a folder there now is left alone.
        var there = FS.analyzePath(path);
        if (there.exists && !FS.isFile(there.object.mode) && !FS.isDir(entry.mode)) return;
        if (FS.isDir(entry.mode)) {
          FS.mkdirTree(path);
        } else if (FS.isFile(entry.mode) && entry.contents) {
          FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
          FS.writeFile(path, new Uint8Array(entry.contents));
        }
      } catch (e) {
        console.warn('lovemeter: a stored file could not be read back: ' + path, e);
      }
    },

    // Whether a stream's writes go to the browser's storage: those to any
    // file (a device keeps nothing), so a record is never shown as written
    // and then lost with the page.
    keeps: function(stream) {
      return !!(stream && stream.path && stream.node && FS.isFile(stream.node.mode));
    },

    // Replaces the stored copy of path by edit(stored copy), atomically for
    // every tab. Resolves to the new contents, or null when the browser
    // refused.
    change: function(path, mode, edit) {
      var store = LovemeterStore;
      var run = function() {
        return new Promise(function(resolve) {
          var result = null;
          var transaction;
          try {
            transaction = store.database.transaction(['FILE_DATA'], 'readwrite');
          } catch (e) {
            return resolve(null);
          }
          var files = transaction.objectStore('FILE_DATA');
          var read = files.get(path);
          read.onsuccess = function() {
            var old = read.result && read.result.contents ? new Uint8Array(read.result.contents)
                                                          : new Uint8Array(0);
            result = edit(old);
            try {
              files.put({timestamp: new Date(), mode: mode, contents: result}, path);
            } catch (e) {
              result = null;
              transaction.abort();
            }
          };
          transaction.oncomplete = function() { resolve(result); };
          transaction.onabort = transaction.onerror = function() { resolve(null); };
        });
      };
      store.pending++;
      var answered = function(result) {
        store.pending--;
        if (!result) console.warn('lovemeter: the browser refused to store ' + path);
        if (Module['onLovemeterStored']) Module['onLovemeterStored'](!!result);
        return result;
      };
      if (!store.database) return Promise.resolve(null).then(answered);
      var locked = navigator.locks ?
          navigator.locks.request('lovemeter-store ' + path, run) : run();
      return locked.then(answered, function() { return answered(null); });
    },

    append: function(path, mode, bytes) {
      return LovemeterStore.change(path, mode, function(old) {
        var joined = new Uint8Array(old.length + bytes.length);
        joined.set(old);
        joined.set(bytes, old.length);
        return joined;
      });
    },

    replace: function(path, mode, bytes) {
      return LovemeterStore.change(path, mode, function() { return bytes; });
    },

    // A write to a kept file: into the file system, then into the browser's
    // storage. With the program running, it waits (Asyncify) for the
    // browser's answer and reports a refused store as a write of nothing,
    // as a full disk does, with the file as it was. From the page's own
    // calls (the program asleep), the store goes on in the background.
    writeKept: function(stream, iov, iovcnt, pnum) {
      var store = LovemeterStore;
      if (Asyncify.state !== Asyncify.State.Normal) return Asyncify.handleSleep(function() {});
      var node = stream.node;
      var appending = (stream.flags & {{{ cDefine('O_APPEND') }}}) !== 0;
      var before = appending ? node.usedBytes : stream.position;
      var num = SYSCALLS.doWritev(stream, iov, iovcnt);
      var path = stream.path, mode = node.mode;
      var stored = appending ?
          store.append(path, mode, node.contents.slice(before, before + num)) :
          store.replace(path, mode, FS.readFile(path));
      if (Asyncify.currData) {
        {{{ makeSetValue('pnum', 0, 'num', 'i32') }}};
        return 0;
      }
      return Asyncify.handleSleep(function(wakeUp) {
        stored.then(function(contents) {
          if (!contents) {
            if (appending && node.usedBytes === before + num) {
              node.usedBytes = before;
              stream.position = before;
            }
            num = 0;
          } else if (appending && stream.position === node.usedBytes) {
            // What other tabs added comes in too: this tab's file is the stored log.
            node.contents = new Uint8Array(contents);
            node.usedBytes = contents.length;
            stream.position = contents.length;
          }
          {{{ makeSetValue('pnum', 0, 'num', 'i32') }}};
          callUserCallback(function() { wakeUp(0); });
        });
      });
    },
  },
  $LovemeterStore__deps: ['$FS', '$SYSCALLS', '$callUserCallback'],
  $LovemeterStore__postset: 'Module["lovemeterStoragePending"] = function() {' +
      '  return LovemeterStore.pending > 0; };',

  fd_write__deps: ['$LovemeterStore', '$SYSCALLS', '$FS'],
  fd_write__sig: 'iiiii',
  fd_write: function(fd, iov, iovcnt, pnum) {
    try {
      var stream = SYSCALLS.getStreamFromFD(fd);
      if (LovemeterStore.keeps(stream)) return LovemeterStore.writeKept(stream, iov, iovcnt, pnum);
      var num = SYSCALLS.doWritev(stream, iov, iovcnt);
      {{{ makeSetValue('pnum', 0, 'num', 'i32') }}};
      return 0;
    } catch (e) {
      if (typeof FS === 'undefined' || !(e instanceof FS.ErrnoError)) throw e;
      return e.errno;
    }
  },
});

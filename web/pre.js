// Runs inside the game's module before main: the saves' folder on IndexedDB, read back before
// the game starts, pushed out after each save, and the page's visibility handed to the game.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/saves');
  FS.mount(IDBFS, {}, '/saves');
  addRunDependency('skyguard-saves');
  FS.syncfs(true, function (err) {
    if (err) console.warn('saves: the saved progress could not be read (' + err + ')');
    removeRunDependency('skyguard-saves');
  });
});

// One push at a time; a save made meanwhile is pushed right after, so the last one always lands.
var skyguardPush = { busy: false, again: false };
Module.skyguardSaveFiles = function () {
  if (skyguardPush.busy) {
    skyguardPush.again = true;
    return;
  }
  skyguardPush.busy = true;
  FS.syncfs(false, function (err) {
    skyguardPush.busy = false;
    if (err) console.warn('saves: could not write to the browser storage (' + err + ')');
    if (skyguardPush.again) {
      skyguardPush.again = false;
      Module.skyguardSaveFiles();
    } else {
      Module.savesWritten = (Module.savesWritten || 0) + 1;
    }
  });
};

function skyguardVisibility(visible) {
  // Before the game runs (pageshow comes with the first load) there is nothing to pause.
  if (Module.gameStarted) Module._skyguard_page_visible(visible ? 1 : 0);
}
document.addEventListener('visibilitychange', function () {
  skyguardVisibility(document.visibilityState === 'visible');
});
window.addEventListener('pagehide', function () { skyguardVisibility(false); });
window.addEventListener('pageshow', function () {
  if (document.visibilityState === 'visible') skyguardVisibility(true);
});

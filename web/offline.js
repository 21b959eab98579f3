// Offline use: the service worker (sw.js) keeps every file of the page once it has been visited,
// so on a roof with no network the page starts and runs from what it kept. Each build's worker
// has the build's own version; the first visit after a new build fetches and keeps the new files
// while the page runs, and then the new build takes over.
const offline = (() => {
    // The worker is registered once the page's own files are in (`afterPageFiles`, after the
    // load), so that it finds them in the browser's cache and fetches only the rest.
    // `mayRestart()` says whether the page may load a new build at once (nothing has been typed
    // yet); otherwise `onNewBuild()` is told, and the new build comes with the next visit.
    // `onReady()` is told once a worker holds the whole page.
    function start({afterPageFiles, mayRestart, onNewBuild, onReady}) {
        if (!('serviceWorker' in navigator)) return;
        let controlled = Boolean(navigator.serviceWorker.controller);
        navigator.serviceWorker.addEventListener('controllerchange', () => {
            // On the first visit the worker takes over the files this page already runs.
            if (!controlled) {
                controlled = true;
                return;
            }
            if (mayRestart()) location.reload();
            else onNewBuild();
        });
        const loaded = document.readyState === 'complete'
            ? Promise.resolve()
            : new Promise((resolve) => window.addEventListener('load', resolve, {once: true}));
        Promise.all([loaded, afterPageFiles]).then(() => navigator.serviceWorker.register('sw.js'))
            .catch(() => {
                // No worker where the page is not served from a secure origin: it runs online only.
            });
        navigator.serviceWorker.ready.then(onReady);
    }

    return {start};
})();

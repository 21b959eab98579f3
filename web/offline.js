// Offline use: the service worker (sw.js) keeps every file of the page once it has been visited,
// so on a roof with no network the page starts and runs from what it kept. Each build's worker
// has the build's own version; the first visit after a new build fetches and keeps the new files
// while the page runs, and then the new build takes over.
const offline = (() => {
    // `mayRestart()` says whether the page may load the new build at once (nothing has been typed
    // yet); otherwise `onNewBuild()` is told, and the new build comes with the next visit.
    function start({mayRestart, onNewBuild}) {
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
        const register = () => {
            navigator.serviceWorker.register('sw.js').catch(() => {
                // No worker where the page is not served from a secure origin: it runs online only.
            });
        };
        // After the page's own files, so keeping them does not slow down the first picture.
        if (document.readyState === 'complete') register();
        else window.addEventListener('load', register, {once: true});
    }

    return {start};
})();

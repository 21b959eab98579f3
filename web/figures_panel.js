// Today's figures beside the results screen: the compass heading, the LNB skew and the rest for
// the station and satellite the results screen shows, from the pointing module (figures.js,
// loaded the first time the results screen is up), and a field that takes a ZIP code or a place
// and gives the same figures for that station instead. The program never sees any of it.
Module.figuresPanel = (() => {
    const panel = document.getElementById('figures');
    let figuresModule = null;  // the pointing module, once loaded
    let loading = null;
    let figures = 0;           // its state
    let onResults = false;
    let shownFor = null;       // the program's station and satellite the panel shows

    function loadModule() {
        if (!loading) {
            loading = new Promise((resolve, reject) => {
                const script = document.createElement('script');
                script.src = 'figures.js';
                script.onload = () => resolve();
                script.onerror = () => reject(new Error('figures.js did not load'));
                document.head.appendChild(script);
            }).then(() => createFiguresModule()).then((module) => {
                figuresModule = module;
                figures = module._figuresCreate();
            });
        }
        return loading;
    }

    function withString(text, use) {
        const bytes = figuresModule.lengthBytesUTF8(text) + 1;
        const pointer = figuresModule._malloc(bytes);
        figuresModule.stringToUTF8(text, pointer, bytes);
        try {
            return use(pointer);
        } finally {
            figuresModule._free(pointer);
        }
    }

    // The station tables, each fetched the first time a query needs it: the ZIP codes for a ZIP
    // code, the world's places for a name. The module searches the text where it lies.
    const kTables = [{file: 'us_zip_places.txt', what: 'the ZIP code table'},
                     {file: 'world_places.txt', what: 'the place table'}];
    const tablesLoading = [null, null];

    function loadTable(kind) {
        if (figuresModule._figuresHasTable(figures, kind)) return Promise.resolve();
        if (!tablesLoading[kind]) {
            const {file, what} = kTables[kind];
            tablesLoading[kind] = fetch(file).then((response) => {
                if (!response.ok) throw new Error(`${what}: ${response.status}`);
                return response.arrayBuffer();
            }).then((buffer) => {
                const bytes = new Uint8Array(buffer);
                // The room first: making it may grow the module's memory, and with it HEAPU8.
                const room = figuresModule._figuresTableRoom(figures, kind, bytes.length);
                figuresModule.HEAPU8.set(bytes, room);
                figuresModule._figuresLoadTable(figures, kind);
            });
            tablesLoading[kind].catch(() => { tablesLoading[kind] = null; });
        }
        return tablesLoading[kind];
    }

    const degrees = (value) => `${value.toFixed(1)}°`;
    function latitudeText(value) {
        return `${Math.abs(value).toFixed(4)}° ${value < 0 ? 'S' : 'N'}`;
    }
    function longitudeText(value) {
        return `${Math.abs(value).toFixed(4)}° ${value < 0 ? 'W' : 'E'}`;
    }
    // The shown decimal, never "-0.0"; an azimuth rounded first and then kept within one turn.
    const shown = (value, decimals = 1) => (Number(value.toFixed(decimals)) + 0).toFixed(decimals);
    const azimuthText = (value) => `${shown(Number(shown(value)) % 360)}°`;

    function today() {
        const now = new Date();
        return [now.getUTCFullYear(), now.getUTCMonth() + 1, now.getUTCDate()];
    }

    // An instant (Unix seconds) to the nearest minute: "12:42" in the page's zone, and in UTC.
    const twoDigits = (n) => String(n).padStart(2, '0');
    function clockTexts(unixSeconds) {
        const minute = new Date(Math.floor((unixSeconds + 30) / 60) * 60000);
        return {local: `${twoDigits(minute.getHours())}:${twoDigits(minute.getMinutes())}`,
                utc: `${twoDigits(minute.getUTCHours())}:${twoDigits(minute.getUTCMinutes())}`,
                day: minute.toLocaleDateString([], {month: 'short', day: 'numeric'})};
    }

    // The dish as a form gives it (`value(name)` the text of its field): offset, diameter and
    // frequency (0 when not known), circular.
    function dishOf(value) {
        const offset = Number.parseFloat(value('offset'));
        const centimetres = Number.parseFloat(value('diameter'));
        const band = value('band');
        return {offset: offset >= 0 && offset <= 45 ? offset : 0,
                diameterM: centimetres > 0 ? centimetres / 100 : 0,
                frequencyGHz: band === '' ? 0 : figuresModule._figuresBandFrequency(Number(band)),
                circular: value('polarisation') === 'circular' ? 1 : 0};
    }

    function dishSetting() {
        return dishOf((name) => {
            const input = panel.querySelector(`#figures-dish [name="${name}"]`);
            return input ? input.value : '';
        });
    }

    // Every figure for a station (degrees north and east), the program's satellite and a dish
    // (see `dishOf`), from the figures module: today's day (UTC) for the declination, the page's
    // local day for the sun.
    function compute(latitude, longitude, satellite, dish) {
        const [year, month, day] = today();
        const now = new Date();
        const from = new Date(now.getFullYear(), now.getMonth(), now.getDate()).getTime() / 1000;
        const until =
            new Date(now.getFullYear(), now.getMonth(), now.getDate() + 1).getTime() / 1000;
        const report = withString(satellite.side, (side) => figuresModule.UTF8ToString(
            figuresModule._figuresInstallation(figures, latitude, longitude, satellite.longitude,
                                               side, year, month, day, from, until, dish.offset,
                                               dish.diameterM, dish.frequencyGHz, dish.circular)));
        return Object.assign(JSON.parse(report),
                             {dish, date: `${year}-${twoDigits(month)}-${twoDigits(day)}`});
    }

    function row(name, value, note, keepNote = false, figure = name) {
        return `<tr><th scope="row">${name}</th><td data-figure="${figure}">${value}</td>` +
               `<td class="note${keepNote ? ' keep' : ''}">${note || ''}</td></tr>`;
    }

    function sunRows(f) {
        const times = f.sun_alignment.map((a) => {
            const clock = clockTexts(a.utc_unix);
            return {text: clock.local,
                    note: `${clock.utc} UTC, the sun ${shown(a.sun_elevation_deg, 0)}° up`,
                    up: a.sun_elevation_deg > 0};
        });
        const up = times.filter((t) => t.up);
        let rows = up.length === 0 ? '' :
            row('Sun at its azimuth', up.map((t) => t.text).join(', '),
                `${up.map((t) => t.note).join('; ')}: a plumb stick’s shadow points away from ` +
                `the satellite`);
        // Each season in a few words: its first and last days, and its longest outage.
        const seasons = [];
        for (const outage of f.sun_outages) {
            const last = seasons[seasons.length - 1];
            if (last && outage.start_unix - last[last.length - 1].end_unix < 30 * 86400) {
                last.push(outage);
            } else {
                seasons.push([outage]);
            }
        }
        seasons.forEach((season, index) => {
            const lasting = (outage) => outage.end_unix - outage.start_unix;
            const longest = season.reduce((a, b) => (lasting(b) > lasting(a) ? b : a));
            const [first, last] = [clockTexts(season[0].start_unix),
                                   clockTexts(season[season.length - 1].start_unix)];
            const [start, end] = [clockTexts(longest.start_unix), clockTexts(longest.end_unix)];
            rows += row(index === 0 ? 'Sun outages' : 'and', `${first.day}–${last.day}`,
                        `longest ${start.day} ${start.local}–${end.local}` +
                        (index === 0
                             ? `, the sun within ${shown(f.sun_outage_limit_deg)}° of the satellite`
                             : ''),
                        true, `Sun outages ${index + 1}`);
        });
        return rows;
    }

    // The LNB's turn as the figures show it: its size, and which way it turns, seen from behind
    // the dish, or that a circular LNB needs none. The way is that of the shown figure, so a skew
    // that shows as 0.0° is upright.
    function skewTexts(f) {
        if (!f.skew_applies) return {value: 'none', note: 'a circular LNB turns to no skew'};
        const skew = Number(shown(f.lnb_skew_deg));
        const way = skew > 0 ? 'clockwise' : skew < 0 ? 'anticlockwise' : 'upright';
        return {value: `${shown(Math.abs(skew))}°`, note: `${way}, seen from behind the dish`};
    }

    function render(station, satellite) {
        const f = compute(station.latitude, station.longitude, satellite, dishSetting());
        const east = f.satellite_longitude_deg;
        const side = east < 0 ? 'W' : 'E';
        const declination = f.magnetic_declination_deg;
        let rows =
            row('Compass heading', f.compass_usable ? azimuthText(f.magnetic_azimuth_deg) : 'none',
                f.compass_usable ? 'magnetic, for a compass' : 'a compass is unreliable here') +
            row('True azimuth', azimuthText(f.true_azimuth_deg), 'clockwise from true north') +
            row('Elevation', degrees(f.apparent_elevation_deg),
                `${shown(f.elevation_deg)}° without refraction`);
        if (f.dish.offset > 0) {
            const face = f.dish_face_elevation_deg;
            const tilt = Number(shown(face)) > 0   ? 'leaning back'
                         : Number(shown(face)) < 0 ? 'tipped forward'
                                                   : 'upright';
            rows += row('Dish face', `${shown(Math.abs(face))}°`,
                        `${tilt} from upright, for an offset of ${shown(f.dish.offset)}°`, true);
        }
        if (f.beamwidth_deg !== null) {
            rows += row('Beam width', degrees(f.beamwidth_deg),
                        `aim within ±${shown(f.tolerance_deg)}°`, true);
        }
        const skew = skewTexts(f);
        rows += row('LNB skew', skew.value, skew.note, true) +
            row('Declination',
                `${shown(Math.abs(declination))}° ${Number(shown(declination)) < 0 ? 'W' : 'E'}`,
                'magnetic north from true north') +
            row('Slant range', `${Math.round(f.slant_range_km)} km`,
                `${shown(f.one_way_delay_ms)} ms one way`) +
            sunRows(f);
        panel.querySelector('#figures-table').innerHTML =
            `<caption>Today’s figures for ${station.name} and the satellite at ` +
            `${Math.abs(east)}° ${side}, ${f.date}</caption>` + rows;
        const warningList = panel.querySelector('#figures-warnings');
        warningList.innerHTML =
            f.warnings.map((text) => `<li>${text[0].toUpperCase()}${text.slice(1)}.</li>`).join('');
        warningList.hidden = f.warnings.length === 0;
        panel.dataset.station = `${station.latitude},${station.longitude}`;
        shownFor.station = station;
    }

    function build() {
        panel.innerHTML =
            '<table id="figures-table"></table>' +
            '<ul id="figures-warnings" hidden></ul>' +
            '<details id="figures-dish"><summary>Your dish</summary>' +
            '<label>Offset <input name="offset" inputmode="decimal" size="4" placeholder="0">' +
            '°</label> ' +
            '<label>Diameter <input name="diameter" inputmode="decimal" size="4" ' +
            'placeholder="60"> cm</label> ' +
            '<label>Band <select name="band"><option value="">?</option>' +
            '<option value="0">C</option><option value="1">Ku</option>' +
            '<option value="2">Ka</option></select></label> ' +
            '<label>LNB <select name="polarisation"><option value="linear">linear</option>' +
            '<option value="circular">circular</option></select></label></details>' +
            '<form id="figures-place" autocomplete="off">' +
            '<label for="figures-query">Another station: ZIP code or place</label> ' +
            '<input id="figures-query" name="query" inputmode="text" ' +
            'placeholder="20001 or Lisbon, PT" size="18"> ' +
            '<button type="submit">Show</button>' +
            '<span id="figures-found" role="status"></span></form>';
        panel.querySelector('#figures-dish').addEventListener('change', () => {
            if (shownFor && shownFor.station) render(shownFor.station, shownFor.satellite);
        });
        panel.querySelector('#figures-place').addEventListener('submit', (event) => {
            event.preventDefault();
            lookUp(panel.querySelector('#figures-query').value.trim());
        });
    }

    // The station of a ZIP code or a place: {latitude, longitude (east), name}, or {error}.
    // `say(text)` is told what the lookup is doing while a table loads.
    async function find(query, say) {
        let kind = 0;
        try {
            await loadModule();
            kind = withString(query, (text) => figuresModule._figuresTableFor(text));
            if (!figuresModule._figuresHasTable(figures, kind)) {
                say(`Loading ${kTables[kind].what} (once; it is kept for offline use)…`);
            }
            await loadTable(kind);
        } catch (error) {
            return {error: `The table could not be loaded (${error.message}).`};
        }
        const hit = withString(query, (text) => figuresModule._figuresFind(figures, text));
        const name = figuresModule.UTF8ToString(figuresModule._figuresFoundName(figures));
        if (!hit) {
            return {error: kind === 0
                ? `No ZIP code or place “${query}” in the table (a ZIP code of five digits, or a ` +
                  `place such as “Denver, CO”).`
                : name};
        }
        const station = {latitude: figuresModule._figuresFoundLatitude(figures),
                         longitude: figuresModule._figuresFoundLongitude(figures), name};
        station.name =
            `${station.name} (${latitudeText(station.latitude)} ` +
            `${longitudeText(station.longitude)})`;
        return station;
    }

    async function lookUp(query) {
        const found = panel.querySelector('#figures-found');
        if (!query || !shownFor) return;
        found.textContent = 'looking…';
        const station = await find(query, (text) => { found.textContent = text; });
        if (station.error) {
            found.textContent = station.error;
            return;
        }
        found.textContent = '';
        render(station, shownFor.satellite);
        panel.dataset.for = 'place';
    }

    // After every pump, with what the program waits for: the panel stands while the results
    // screen asks its question.
    async function follow(awaited, program) {
        const results = awaited === 'question';
        if (!results) {
            onResults = false;
            panel.hidden = true;
            return;
        }
        if (onResults) return;
        onResults = true;
        const satellite = {longitude: program.value(2), side: program.satelliteSide()};
        const latitude = program.value(0), longitudeWest = program.value(1);
        shownFor = {satellite};
        try {
            await loadModule();
        } catch (error) {
            return;
        }
        if (!onResults) return;
        if (!panel.querySelector('#figures-table')) build();
        render({latitude, longitude: -longitudeWest,
                name: `the station at ${latitude.toFixed(4)}° N ${longitudeWest.toFixed(4)}° W`},
               satellite);
        panel.dataset.for = 'station';
        panel.hidden = false;
        window.dispatchEvent(new Event('resize'));
    }

    // For the aiming view: a place looked up, and the figures for a station (degrees north and
    // east), a satellite ({longitude, side} as the program takes them) and a dish (the texts of
    // its fields by name, as in the panel's form).
    async function figuresFor(latitude, longitude, satellite, dishFields) {
        await loadModule();
        return compute(latitude, longitude, satellite, dishOf((name) => dishFields[name] ?? ''));
    }

    // What the 1986 program shows for a station (degrees north and west) and a satellite:
    // {azimuth, elevation}, or {error} where its computation stops.
    async function model1986For(latitude, longitudeWest, satellite) {
        await loadModule();
        const kMessageBytes = 64;
        const anglesPtr = figuresModule._malloc(8);
        const messagePtr = figuresModule._malloc(kMessageBytes);
        const shown = withString(satellite.side, (side) => figuresModule._figuresModel1986(
            latitude, longitudeWest, satellite.longitude, side, anglesPtr, messagePtr,
            kMessageBytes));
        const angles = new Float32Array(figuresModule.HEAPU8.buffer, anglesPtr, 2);
        const result = shown ? {azimuth: angles[0], elevation: angles[1]}
                             : {error: figuresModule.UTF8ToString(messagePtr)};
        figuresModule._free(anglesPtr);
        figuresModule._free(messagePtr);
        return result;
    }

    // The texts of figures as the panel writes them, for the aiming view to write the same.
    const texts = {shown, azimuthText, latitudeText, longitudeText, skewTexts};

    return {follow, find, figuresFor, model1986For, texts};
})();

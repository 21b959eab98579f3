// Today's figures beside the results screen: the compass heading, the LNB skew and the rest for
// the station and satellite the results screen shows, from the pointing module (figures.js,
// loaded the first time the results screen is up), and a field that takes a ZIP code or a place
// and gives the same figures for that station instead. The program never sees any of it.
Module.figuresPanel = (() => {
    const panel = document.getElementById('figures');
    let figuresModule = null;  // the pointing module, once loaded
    let loading = null;
    let figures = 0;           // its state
    let placesLoaded = null;   // a promise, once the table is asked for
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

    function loadPlaces() {
        if (!placesLoaded) {
            placesLoaded = fetch('us_zip_places.txt').then((response) => {
                if (!response.ok) throw new Error(`the place table: ${response.status}`);
                return response.arrayBuffer();
            }).then((buffer) => {
                const bytes = new Uint8Array(buffer);
                const pointer = figuresModule._malloc(bytes.length);
                figuresModule.HEAPU8.set(bytes, pointer);
                const read = figuresModule._figuresLoadPlaces(figures, pointer, bytes.length);
                figuresModule._free(pointer);
                if (!read) throw new Error('the place table does not read');
            });
            placesLoaded.catch(() => { placesLoaded = null; });
        }
        return placesLoaded;
    }

    const degrees = (value) => `${value.toFixed(1)}°`;
    function latitudeText(value) { return `${Math.abs(value).toFixed(4)}° ${value < 0 ? 'S' : 'N'}`; }
    function longitudeText(value) { return `${Math.abs(value).toFixed(4)}° ${value < 0 ? 'W' : 'E'}`; }

    function today() {
        const now = new Date();
        return [now.getUTCFullYear(), now.getUTCMonth() + 1, now.getUTCDate()];
    }

    // The figures for a station (degrees north and east) and the program's satellite.
    function compute(latitude, longitude, satellite) {
        const [year, month, day] = today();
        const pointer = withString(satellite.side, (side) => figuresModule._figuresFor(
            figures, latitude, longitude, satellite.longitude, side, year, month, day));
        const values = new Float64Array(figuresModule.HEAPU8.buffer, pointer, 10);
        const east = withString(satellite.side,
                                (side) => figuresModule._figuresSatelliteEast(satellite.longitude, side));
        return {trueAzimuth: values[0], elevation: values[1], apparentElevation: values[2],
                declination: values[3], compass: values[4], skew: values[5], rangeKm: values[6],
                delayMs: values[7], visible: values[8] !== 0, dateOutsideModel: values[9] !== 0,
                satelliteEast: east, date: `${year}-${String(month).padStart(2, '0')}-${String(day).padStart(2, '0')}`};
    }

    function row(name, value, note, keepNote = false) {
        return `<tr><th scope="row">${name}</th><td data-figure="${name}">${value}</td>` +
               `<td class="note${keepNote ? ' keep' : ''}">${note || ''}</td></tr>`;
    }

    function render(station, satellite) {
        const f = compute(station.latitude, station.longitude, satellite);
        const side = f.satelliteEast < 0 ? 'W' : 'E';
        const warnings = [];
        if (!f.visible) warnings.push('The satellite is below the horizon: it cannot be seen from here.');
        if (f.dateOutsideModel) warnings.push('Today is outside the magnetic model’s years (2025 to 2030): the declination is extrapolated.');
        const skewWay = f.skew >= 0 ? 'clockwise' : 'anticlockwise';
        panel.querySelector('#figures-table').innerHTML =
            `<caption>Today’s figures for ${station.name} and the satellite at ` +
            `${Math.abs(f.satelliteEast)}° ${side}, ${f.date}</caption>` +
            row('Compass heading', degrees(f.compass), 'magnetic, for a compass') +
            row('True azimuth', degrees(f.trueAzimuth), 'clockwise from true north') +
            row('Elevation', degrees(f.apparentElevation), `${degrees(f.elevation)} without refraction`) +
            row('LNB skew', `${f.skew >= 0 ? '+' : ''}${f.skew.toFixed(1)}°`,
                `${skewWay}, seen from behind the dish`, true) +
            row('Declination', `${Math.abs(f.declination).toFixed(1)}° ${f.declination < 0 ? 'W' : 'E'}`,
                'magnetic north from true north') +
            row('Slant range', `${Math.round(f.rangeKm)} km`, `${f.delayMs.toFixed(1)} ms one way`);
        const warningList = panel.querySelector('#figures-warnings');
        warningList.innerHTML = warnings.map((text) => `<li>${text}</li>`).join('');
        warningList.hidden = warnings.length === 0;
        panel.dataset.station = `${station.latitude},${station.longitude}`;
    }

    function build() {
        panel.innerHTML =
            '<table id="figures-table"></table>' +
            '<ul id="figures-warnings" hidden></ul>' +
            '<form id="figures-place" autocomplete="off">' +
            '<label for="figures-query">Another station: ZIP code or place</label> ' +
            '<input id="figures-query" name="query" inputmode="text" placeholder="20001 or Denver, CO" size="18"> ' +
            '<button type="submit">Show</button>' +
            '<span id="figures-found" role="status"></span></form>';
        panel.querySelector('#figures-place').addEventListener('submit', (event) => {
            event.preventDefault();
            lookUp(panel.querySelector('#figures-query').value.trim());
        });
    }

    // The station of a ZIP code or a place: {latitude, longitude (east), name}, or {error}.
    async function find(query) {
        try {
            await loadModule();
            await loadPlaces();
        } catch (error) {
            return {error: `The place table could not be loaded (${error.message}).`};
        }
        const hit = withString(query, (text) => figuresModule._figuresFind(figures, text));
        if (!hit) {
            return {error: `No ZIP code or place “${query}” in the table (a ZIP code of five digits, or a place such as “Denver, CO”).`};
        }
        const station = {latitude: figuresModule._figuresFoundLatitude(figures),
                         longitude: figuresModule._figuresFoundLongitude(figures),
                         name: figuresModule.UTF8ToString(figuresModule._figuresFoundName(figures))};
        station.name = `${station.name} (${latitudeText(station.latitude)} ${longitudeText(station.longitude)})`;
        return station;
    }

    async function lookUp(query) {
        const found = panel.querySelector('#figures-found');
        if (!query || !shownFor) return;
        found.textContent = 'looking…';
        const station = await find(query);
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
    // east) and a satellite ({longitude, side} as the program takes them).
    async function figuresFor(latitude, longitude, satellite) {
        await loadModule();
        return compute(latitude, longitude, satellite);
    }

    // What the 1986 program shows for a station (degrees north and west) and a satellite:
    // {azimuth, elevation}, or {error} where its computation stops.
    async function model1986For(latitude, longitudeWest, satellite) {
        await loadModule();
        const kMessageBytes = 64;
        const anglesPtr = figuresModule._malloc(8), messagePtr = figuresModule._malloc(kMessageBytes);
        const shown = withString(satellite.side, (side) => figuresModule._figuresModel1986(
            latitude, longitudeWest, satellite.longitude, side, anglesPtr, messagePtr, kMessageBytes));
        const angles = new Float32Array(figuresModule.HEAPU8.buffer, anglesPtr, 2);
        const result = shown ? {azimuth: angles[0], elevation: angles[1]}
                             : {error: figuresModule.UTF8ToString(messagePtr)};
        figuresModule._free(anglesPtr);
        figuresModule._free(messagePtr);
        return result;
    }

    return {follow, find, figuresFor, model1986For};
})();

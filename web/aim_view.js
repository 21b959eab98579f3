// The aiming view: today's figures for a station and a satellite, and the phone as the
// installer's instrument, beside the program (which runs on, untouched, in its own tab).
//
// The station comes from the phone's position (the Geolocation API; the program's cursor is then
// moved there by the program's own keys, as a tap does), from a ZIP code or a place, or from the
// program's map; the satellite by its longitude. Then a compass (the absolute orientation the
// phone gives, corrected for the declination, since the sensor's north is the magnetic one) says
// which way to turn, and a tilt gauge reads the elevation to set with the phone laid on the dish;
// a tone and a vibration (each off by a switch) say when the phone is within the tolerance. A
// permission is asked for only when its button is pressed, and a refusal says in words what works
// without it. Nothing here needs a network.
const aimView = (() => {
    const element = (id) => document.getElementById(id);
    const kToleranceDeg = 2;          // on target this near, for a dish of no given size and band
    const kNoSensorAfterMs = 3000;    // a sensor that has said nothing by then is not there

    let program = null;     // what the page lets this view ask of the program
    let station = null;     // {latitude (north), longitude (east), name}
    let satellite = null;   // {longitude, side} as the program takes them
    let figures = null;     // today's figures for the station and the satellite
    let opened = false;
    const compass = {on: false, heading: null, accuracyDeg: null, heard: false, within: false};
    const tilt = {on: false, angles: null, heard: false, within: false};
    let toneContext = null;

    // Figures as today's figures beside the program write them.
    const texts = () => Module.figuresPanel.texts;
    const degrees = (value, digits = 1) => `${texts().shown(value, digits)}°`;

    // ---- The station ---------------------------------------------------------------------------
    function setStation(found, how) {
        station = found;
        element('aim-station').textContent = `${how}: ${found.name}`;
        update();
    }

    function onMapOfTheProgram(place) {
        return program.onMap(place.latitude, -place.longitude);
    }

    // Moves the program's cursor toward the station by the program's own keys, where it waits for
    // them on its map or in its blow-up view; says what happened.
    function placeProgramCursor(place) {
        if (!onMapOfTheProgram(place)) return 'The place is outside the program\'s map.';
        if (!program.placing()) {
            return 'The program is not on its map now; a tap on its map, or this button there, ' +
                   'places its cursor.';
        }
        program.moveCursorToward(place.latitude, -place.longitude);
        return 'The program\'s cursor was moved there by its own keys.';
    }

    function locate() {
        const note = element('aim-station');
        if (!('geolocation' in navigator)) {
            note.textContent =
                'This browser gives no position. Type a ZIP code or a place instead, or take the ' +
                'station from the program\'s map.';
            return;
        }
        note.textContent = 'Asking the phone where it is…';
        navigator.geolocation.getCurrentPosition((position) => {
            const {latitude, longitude, accuracy} = position.coords;
            const found = {latitude, longitude,
                           name: `${texts().latitudeText(latitude)} ` +
                                 `${texts().longitudeText(longitude)}, ` +
                                 `within ${Math.round(accuracy)} m`};
            setStation(found, 'Your position');
            element('aim-station').textContent += `. ${placeProgramCursor(found)}`;
        }, (error) => {
            const why = error.code === error.PERMISSION_DENIED
                ? 'The page was not allowed to know where the phone is.'
                : error.code === error.TIMEOUT ? 'The phone did not find its position in time.'
                    : 'The phone could not find its position.';
            note.textContent =
                `${why} A ZIP code or a place typed above gives the station instead, and so does ` +
                'the program\'s map; the compass and the tilt gauge work without the position.';
        }, {enableHighAccuracy: true, timeout: 20000, maximumAge: 60000});
    }

    function fromProgramMap() {
        const readouts = program.readouts();
        if (!readouts) {
            element('aim-station').textContent =
                'The program has no station yet: place its cursor on its map first.';
            return;
        }
        setStation({latitude: readouts.latitude, longitude: -readouts.longitude,
                    name: `${readouts.latitude.toFixed(2)}° N ` +
                          `${readouts.longitude.toFixed(2)}° W, ` +
                          'as the program\'s readouts show it'}, 'From the program\'s map');
    }

    async function findPlace(query) {
        if (!query) return;
        element('aim-station').textContent = 'Looking…';
        const found = await Module.figuresPanel.find(query, (text) => {
            element('aim-station').textContent = text;
        });
        if (found.error) {
            element('aim-station').textContent = found.error;
            return;
        }
        setStation(found, 'The place');
    }

    // ---- The satellite -------------------------------------------------------------------------
    function setSatellite() {
        const longitude = Number(element('aim-longitude').value.trim().replace(',', '.'));
        if (!Number.isFinite(longitude) || longitude < 0 || longitude > 180) {
            satellite = null;
            element('aim-figures').innerHTML =
                '<p class="note">The satellite\'s longitude is a number of degrees from 0 to ' +
                '180, east or west.</p>';
            return;
        }
        satellite = {longitude, side: element('aim-side').value};
        update();
    }

    // ---- The figures ---------------------------------------------------------------------------
    function figureItem(name, value, note = '') {
        return `<div><dt>${name}</dt><dd data-figure="${name}">${value}</dd>` +
               (note ? `<dt class="figure-note">${note}</dt>` : '') + '</div>';
    }

    // The dish as its fields give it, by name, as the figures take it.
    function dishFields() {
        const fields = {};
        for (const input of element('aim-dish').querySelectorAll('[name]')) {
            fields[input.name] = input.value;
        }
        return fields;
    }

    // The tolerance to aim within: the dish's own where its size and band are given.
    function toleranceDeg() {
        return figures && figures.tolerance_deg !== null ? figures.tolerance_deg : kToleranceDeg;
    }

    async function update() {
        if (!station || !satellite) return;
        const forStation = station, forSatellite = satellite;
        const found = await Module.figuresPanel.figuresFor(
            forStation.latitude, forStation.longitude, forSatellite, dishFields());
        const model = await Module.figuresPanel.model1986For(
            forStation.latitude, -forStation.longitude, forSatellite);
        if (station !== forStation || satellite !== forSatellite) return;
        figures = found;
        const declination = figures.magnetic_declination_deg;
        const declinationText = `${degrees(Math.abs(declination))} ${declination < 0 ? 'W' : 'E'}`;
        const skew = texts().skewTexts(figures);
        const program1986 = model.error
            ? `its computation stops (${model.error})`
            : `azimuth ${degrees(model.azimuth)}, elevation ${degrees(model.elevation)}`;
        const warnings =
            [...figures.warnings.map((text) => `${text[0].toUpperCase()}${text.slice(1)}.`)];
        if (!onMapOfTheProgram(forStation)) {
            warnings.push('The station is outside the 1986 program\'s map.');
        }
        element('aim-figures').innerHTML =
            '<dl>' +
            figureItem('Compass heading',
                       figures.compass_usable ? texts().azimuthText(figures.magnetic_azimuth_deg)
                                              : 'none',
                       figures.compass_usable ? `magnetic; declination ${declinationText}`
                                              : 'a compass is unreliable here') +
            figureItem('True azimuth', texts().azimuthText(figures.true_azimuth_deg)) +
            figureItem('Elevation', degrees(figures.elevation_deg),
                       `${degrees(figures.apparent_elevation_deg)} with refraction`) +
            (figures.offset_deg > 0
                ? figureItem('Dish face', degrees(figures.dish_face_elevation_deg),
                             `its axis above the horizon, for an offset of ` +
                             `${degrees(figures.offset_deg)}`)
                : '') +
            figureItem('LNB skew', skew.value, skew.note) +
            figureItem('Aim within', `±${degrees(toleranceDeg())}`,
                       figures.tolerance_deg !== null
                           ? 'for this dish'
                           : 'give the dish\'s size and band for its own') +
            '</dl>' +
            `<p class="note" data-figure="1986 program">The 1986 program, for this station: ` +
            `${program1986}.</p>` +
            warnings.map((text) => `<p class="warning">${text}</p>`).join('');
        showCompass();
        showTilt();
    }

    // ---- The sensors ---------------------------------------------------------------------------
    // The orientation events: the absolute one where the browser has it (its north is the
    // magnetic one), else the plain one with the compass heading some browsers add to it.
    function listenToOrientation(onAngles) {
        const absolute = 'ondeviceorientationabsolute' in window;
        const handle = (event) => {
            if (event.alpha === null && event.webkitCompassHeading === undefined) return;
            onAngles(event);
        };
        window.addEventListener(absolute ? 'deviceorientationabsolute' : 'deviceorientation',
                                handle);
        if (absolute) window.addEventListener('deviceorientation', handle);
    }

    // Asks for the orientation sensors where the browser wants a permission for them (on a press
    // of a button, as it requires; the compass needs the magnetometer as well); false when refused.
    async function orientationAllowed(absolute) {
        const ask = window.DeviceOrientationEvent && DeviceOrientationEvent.requestPermission;
        if (typeof ask !== 'function') return true;
        try {
            return (await DeviceOrientationEvent.requestPermission(absolute)) === 'granted';
        } catch (error) {
            return false;
        }
    }

    let listening = false;
    function onOrientation(event) {
        if (event.type === 'deviceorientationabsolute' || event.absolute) {
            compass.heard = true;
            compass.heading = devicePose.heading(event.alpha, event.beta, event.gamma);
            compass.accuracyDeg = null;
        } else if (typeof event.webkitCompassHeading === 'number') {
            compass.heard = true;
            compass.heading = event.webkitCompassHeading;
            compass.accuracyDeg = event.webkitCompassAccuracy;
        }
        if (event.beta !== null && event.gamma !== null) {
            tilt.heard = true;
            tilt.angles = devicePose.tilts(event.alpha ?? 0, event.beta, event.gamma);
        }
        if (compass.on) showCompass();
        if (tilt.on) showTilt();
    }

    async function startSensor(gauge, name) {
        const reading = element(`aim-${name}-reading`);
        const note = element(`aim-${name}-note`);
        reading.hidden = false;
        if (!(await orientationAllowed(name === 'compass'))) {
            note.textContent =
                'The page was not allowed to read the phone\'s motion sensors. The figures above ' +
                'still say where to aim: the compass heading for a hand compass, the elevation ' +
                'for the dish\'s own scale.';
            return;
        }
        gauge.on = true;
        element(`aim-${name}-start`).hidden = true;
        if (!listening) {
            listening = true;
            listenToOrientation(onOrientation);
        }
        setTimeout(() => {
            if (!(name === 'compass' ? compass.heard : tilt.heard)) {
                note.textContent = name === 'compass'
                    ? 'The phone gives no compass heading. Aim by the numbers: the compass ' +
                      'heading above on a hand compass.'
                    : 'The phone gives no tilt. Aim by the numbers: the elevation above on the ' +
                      'dish\'s scale.';
            }
        }, kNoSensorAfterMs);
        if (name === 'compass') showCompass();
        else showTilt();
    }

    // ---- The compass and the tilt gauge ---------------------------------------------------------
    function showCompass() {
        if (!compass.on || compass.heading === null) return;
        const magnetic = compass.heading;
        element('aim-heading').textContent = `${Math.round(magnetic)}°`;
        const note = [`The phone points ${degrees(magnetic, 0)} magnetic`];
        if (figures) {
            const trueHeading = (magnetic + figures.magnetic_declination_deg + 360) % 360;
            note[0] += ` (${degrees(trueHeading, 0)} true)`;
        }
        note.push(compass.accuracyDeg
                      ? `the sensor's accuracy: ±${Math.round(compass.accuracyDeg)}°`
                      : 'the sensor gives no accuracy; a figure-of-eight wave calibrates it');
        element('aim-compass-note').textContent = `${note.join('; ')}.`;
        const turnLine = element('aim-turn');
        if (!figures || !figures.compass_usable) {
            turnLine.textContent = figures
                ? 'A compass is unreliable here: aim by the true azimuth.'
                : 'Give the station and the satellite for the way to turn.';
            return;
        }
        // The sensor's north is the magnetic one: the heading to face is the compass heading.
        const turn = devicePose.turn(magnetic, figures.magnetic_azimuth_deg);
        const within = Math.abs(turn) <= toleranceDeg();
        turnLine.dataset.within = within ? 'yes' : 'no';
        turnLine.textContent = within ? 'On the satellite\'s heading'
                                      : `Turn ${Math.round(Math.abs(turn))}° ` +
                                        `${turn > 0 ? 'right' : 'left'}`;
        cueIfEntered(compass, within);
    }

    // The phone laid on the dish's face reads the face's axis (its screen faces where the face
    // does); laid along the feed arm, its top toward the feed, it reads the same on most dishes.
    // The face stands below the beam by the dish's offset.
    function showTilt() {
        if (!tilt.on || !tilt.angles) return;
        const onFace = element('aim-placement').value === 'face';
        const reads = onFace ? tilt.angles.face : tilt.angles.arm;
        element('aim-tilt-value').textContent = degrees(reads);
        const turnLine = element('aim-tilt-turn');
        if (!figures) {
            turnLine.textContent = 'Give the station and the satellite for the tilt to set.';
            return;
        }
        const wanted = figures.dish_face_elevation_deg;
        const change = wanted - reads;
        const within = Math.abs(change) <= toleranceDeg();
        turnLine.dataset.within = within ? 'yes' : 'no';
        const way = change > 0 ? 'Lean the dish back' : 'Tip the dish forward';
        turnLine.textContent =
            within ? 'At the tilt to set' : `${way} ${degrees(Math.abs(change))}`;
        element('aim-tilt-note').textContent =
            `The phone reads ${degrees(reads)} above the horizon; to set: ${degrees(wanted)}` +
            (figures.offset_deg > 0
                ? ` (the elevation ${degrees(figures.elevation_deg)} less the dish's offset ` +
                  `${degrees(figures.offset_deg)})`
                : '') + '.';
        cueIfEntered(tilt, within);
    }

    // ---- The cue -------------------------------------------------------------------------------
    function cueIfEntered(gauge, within) {
        const entered = within && !gauge.within;
        gauge.within = within;
        if (!entered) return;
        if (element('aim-vibrate').checked && navigator.vibrate) navigator.vibrate(120);
        if (element('aim-tone').checked) {
            try {
                if (!toneContext) toneContext = new AudioContext();
                const oscillator = toneContext.createOscillator();
                const gain = toneContext.createGain();
                oscillator.frequency.value = 880;
                gain.gain.value = 0.2;
                oscillator.connect(gain).connect(toneContext.destination);
                oscillator.start();
                oscillator.stop(toneContext.currentTime + 0.15);
            } catch (error) {
                // No sound here; the words say it.
            }
        }
    }

    // ---- Opening -------------------------------------------------------------------------------
    function init() {
        element('aim-locate').addEventListener('click', locate);
        element('aim-from-map').addEventListener('click', fromProgramMap);
        element('aim-place').addEventListener('submit', (event) => {
            event.preventDefault();
            findPlace(element('aim-place-query').value.trim());
        });
        element('aim-satellite').addEventListener('submit', (event) => {
            event.preventDefault();
            setSatellite();
        });
        element('aim-side').addEventListener('change', setSatellite);
        element('aim-compass-start').addEventListener('click',
                                                      () => startSensor(compass, 'compass'));
        element('aim-tilt-start').addEventListener('click', () => startSensor(tilt, 'tilt'));
        element('aim-placement').addEventListener('change', showTilt);
        element('aim-dish').addEventListener('change', update);
    }

    // Shown: `programAccess` is what the page lets this view ask of the program. The program's
    // satellite is taken up when none is given here yet.
    function open(programAccess) {
        program = programAccess;
        if (!opened) {
            opened = true;
            init();
        }
        const known = program.satellite();
        if (!satellite && known) {
            element('aim-longitude').value = String(known.longitude);
            element('aim-side').value = known.side.toUpperCase() === 'W' ? 'W' : 'E';
            satellite = {longitude: known.longitude, side: element('aim-side').value};
            update();
        }
    }

    return {open};
})();

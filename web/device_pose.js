// The phone's pose from its orientation sensor, as a compass and a tilt gauge read it.
//
// A DeviceOrientationEvent gives three angles in degrees: alpha about the earth's vertical, then
// beta about the phone's own left-right axis, then gamma about its own bottom-top axis. With the
// phone's axes (x to its right, y to its top edge, z out of its screen) the angles turn the
// phone's frame into the earth's (x east, y north, z up; north as the sensor knows it).
const devicePose = (() => {
    const kRadiansPerDegree = Math.PI / 180;

    // The phone's top edge, the way its screen faces and the way its back faces, each as
    // [east, north, up] in the earth's frame.
    function axes(alpha, beta, gamma) {
        const [a, b, g] = [alpha, beta, gamma].map((angle) => angle * kRadiansPerDegree);
        const [sa, ca, sb, cb, sg, cg] = [Math.sin(a), Math.cos(a), Math.sin(b), Math.cos(b),
                                          Math.sin(g), Math.cos(g)];
        const top = [-sa * cb, ca * cb, sb];
        const screen = [ca * sg + sa * sb * cg, sa * sg - ca * sb * cg, cb * cg];
        return {top, screen, back: screen.map((v) => -v)};
    }

    // Degrees clockwise from north of a direction's horizontal part, 0 to 360.
    function headingOf([east, north]) {
        const degrees = Math.atan2(east, north) / kRadiansPerDegree;
        return (degrees + 360) % 360;
    }

    // Degrees above the horizon of a direction.
    function elevationOf([, , up]) {
        return Math.asin(Math.max(-1, Math.min(1, up))) / kRadiansPerDegree;
    }

    // Where the phone points: its top edge while it lies flatter than 45 degrees, the way its back
    // faces once it is held up (looking through it, as through a camera).
    function pointing(alpha, beta, gamma) {
        const {top, back, screen} = axes(alpha, beta, gamma);
        return Math.abs(screen[2]) >= Math.SQRT1_2 ? top : back;
    }

    // The heading the phone points to, clockwise from the sensor's north.
    function heading(alpha, beta, gamma) {
        return headingOf(pointing(alpha, beta, gamma));
    }

    // The turn from `fromDeg` to `toDeg`, in (-180, 180]: positive to the right (clockwise).
    function turn(fromDeg, toDeg) {
        const degrees = ((toDeg - fromDeg) % 360 + 360) % 360;
        return degrees > 180 ? degrees - 360 : degrees;
    }

    // The elevation of the screen's normal (the phone laid on its back on the dish's face) and of
    // its top edge (the phone laid along the feed arm, its top toward the feed).
    function tilts(alpha, beta, gamma) {
        const {top, screen} = axes(alpha, beta, gamma);
        return {face: elevationOf(screen), arm: elevationOf(top)};
    }

    return {heading, turn, tilts};
})();

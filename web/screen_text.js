// The program's own text for a screen reader: the words on the program's screen (its text
// screens, and the character cells of its graphics screen: the readouts, the prompts, the
// pictures' texts), a line each in a live region beside the canvas. Only the lines that change are
// replaced, so a screen reader reads the readouts as the cursor moves and the results when they
// appear; it is brought up to date once the screen has stood still for a moment, so a held key
// does not flood it.
const screenText = (() => {
    const region = document.getElementById('screen-text');
    const kSettleMs = 200;
    let timer = 0;

    function render(front) {
        const pointer = Module._dishaimSpokenText(front);
        const lines = UTF8ToString(pointer).split('\n').filter((line) => line !== '');
        Module._free(pointer);
        lines.forEach((line, index) => {
            const node = region.children[index];
            if (!node) {
                const added = document.createElement('p');
                added.textContent = line;
                region.append(added);
            } else if (node.textContent !== line) {
                node.textContent = line;
            }
        });
        while (region.children.length > lines.length) region.lastElementChild.remove();
    }

    // After every pump that leaves the program waiting or ended.
    function follow(front) {
        clearTimeout(timer);
        timer = setTimeout(() => render(front), kSettleMs);
    }

    return {follow};
})();

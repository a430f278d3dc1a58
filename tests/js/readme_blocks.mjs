// readme_blocks.mjs -- the README's fenced code blocks after a marker line, as
// the recipe tests read them, so that what they run is what the README says.

// The fenced blocks after the first line holding marker, up to the first
// line outside a block that is not blank: each { language, text }, the
// language as the opening fence names it ("" for none). lines is the
// README split into lines.
export function fencedBlocksAfter(lines, marker) {
    const start = lines.findIndex((line) => line.includes(marker));
    if (start < 0) throw new Error('no "' + marker + '" in the README');
    const blocks = [];
    let block = null;
    for (const line of lines.slice(start + 1)) {
        if (block) {
            if (line.startsWith('```')) {
                blocks.push(block);
                block = null;
            } else block.text.push(line);
        } else if (line.startsWith('```')) block = { language: line.slice(3).trim(), text: [] };
        else if (line.trim() !== '') break;
    }
    return blocks.map(({ language, text }) => ({ language, text: text.join('\n') }));
}

// The texts of those blocks in one language; a block of any other language
// ends them, as a paragraph does.
export function blocksAfter(lines, marker, language) {
    const blocks = fencedBlocksAfter(lines, marker);
    const end = blocks.findIndex((block) => block.language !== language);
    return blocks.slice(0, end < 0 ? blocks.length : end).map((block) => block.text);
}

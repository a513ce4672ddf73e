// The lesson's exports: "Tabelle als CSV" (the latest 100 waves, made by the core for German
// spreadsheet programs) and "Bild speichern" (the strip, the lane and the mains view at twice
// their size, one under the other, as PNG).
const SCALE = 2;

function download(blob, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  link.hidden = true;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

// `pictures()` gives the canvases to stack, at their own pixels.
export function setupExport(core, pictures) {
  document.getElementById('LessonCsv').addEventListener('click', () => {
    download(new Blob([core.wavesCsv()], { type: 'text/csv;charset=utf-8' }), core.facts().words.csvFile);
  });
  document.getElementById('LessonPng').addEventListener('click', () => {
    const sources = pictures();
    const out = document.createElement('canvas');
    out.width = Math.max(...sources.map((s) => s.width)) * SCALE;
    out.height = sources.reduce((sum, s) => sum + s.height, 0) * SCALE;
    const context = out.getContext('2d');
    context.imageSmoothingEnabled = false;
    context.fillStyle = '#ffffff';
    context.fillRect(0, 0, out.width, out.height);
    let y = 0;
    for (const source of sources) {
      context.drawImage(source, 0, y, source.width * SCALE, source.height * SCALE);
      y += source.height * SCALE;
    }
    const name = core.facts().words.pngFile;
    out.toBlob((blob) => download(blob, name), 'image/png');
  });
}

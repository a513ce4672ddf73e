// "Großansicht", for projectors and phones: the latest waves (web/LargeView.h) of the strip, the
// lane and the mains view, drawn by the core (the lane and the mains view in the colours of more
// contrast, their labels kept inside), one under the other, all three with the largest whole
// number of screen pixels per picture pixel that fits the width and, together, the screen's
// height (at least 1); and the section's texts at 24 CSS px or more (page.css). It is the
// default below 600 CSS px of width. Its names for screen readers are the core's (teach.js).
import { Picture } from './pictures.js';
import { PICTURE } from './core.js';

// CSS pixels that the section keeps free around and between the pictures.
const ROOM = 40;

export function setupLarge(core) {
  const button = document.getElementById('LessonLarge');
  const section = document.getElementById('Large');
  const views = [['LargeStrip', PICTURE.largeStrip], ['LargeLane', PICTURE.largeLane], ['LargeMains', PICTURE.largeMains]]
    .map(([id, which]) => ({ view: document.getElementById(id), which }));
  let pictures = null;

  // The three pictures, drawn anew whenever the page draws its own.
  function draw() {
    if (section.hidden) return;
    if (pictures === null) {
      pictures = views.map(({ view, which }) => {
        const { width, height } = core.pictureSize(which);
        return Object.assign(Picture.ofCanvas(view, width, height), { which });
      });
    }
    const count = pictures[0].width;
    // One factor for all three, so that their waves stay one above the other.
    const width = (section.clientWidth - 16) * devicePixelRatio;
    const height = (innerHeight - ROOM) * devicePixelRatio;
    const total = pictures.reduce((sum, p) => sum + p.height, 0);
    const factor = Math.max(1, Math.floor(Math.min(width / count, height / total)));
    for (const picture of pictures) {
      picture.view.style.width = `${(count * factor) / devicePixelRatio}px`;
      picture.view.style.height = `${(picture.height * factor) / devicePixelRatio}px`;
      picture.view.width = count * factor;
      picture.view.height = picture.height * factor;
    }
    const chosen = document.getElementById('TeachLane').framedWave();
    for (const picture of pictures) {
      core.drawPicture(picture.which, picture.source, { chosen, contrast: true });
      picture.ready = true;
      picture.draw();
    }
  }

  function show(on) {
    section.hidden = !on;
    document.body.classList.toggle('large-view', on);
    button.setAttribute('aria-pressed', String(on));
    draw();
  }
  button.addEventListener('click', () => show(section.hidden));
  addEventListener('resize', draw);
  show(matchMedia('(max-width: 599.98px)').matches);
  return draw;
}


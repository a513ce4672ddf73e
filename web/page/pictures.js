// The strip and the legend on the screen's own pixels. Each picture is drawn into a canvas whose
// pixels are the screen's (its device-pixel content box), with as many whole screen pixels per
// picture pixel as fit, so that every mark of the scale has the same width at any zoom and
// device pixel ratio. As on the desktop, the picture is centred across its control, the strip
// sitting on the legend; only where not even one screen pixel per picture pixel fits is the
// picture shrunk, and then smoothed, so that no mark is dropped.

// The factor for a picture of `width` x `height` pixels in a box of `boxWidth` x `boxHeight`
// screen pixels: whole screen pixels per picture pixel (at least 1), or, where that does not
// fit, the fraction that fills the box.
export function pixelFactor(width, height, boxWidth, boxHeight) {
  const fit = Math.min(boxWidth / width, boxHeight / height);
  return fit >= 1 ? Math.floor(fit) : fit;
}

export class Picture {
  // `view` is the canvas on the page; `source` a canvas or image of `width` x `height` pixels.
  // `bottom`: the picture sits at the bottom of its box rather than the top.
  constructor(view, source, width, height, { bottom = false } = {}) {
    Object.assign(this, { view, source, width, height, bottom });
    this.context = view.getContext('2d');
    this.ready = false; // the source has its pixels
  }

  // A picture that the page draws itself, into a canvas of its own (`source`).
  static ofCanvas(view, width, height, options) {
    const source = document.createElement('canvas');
    source.width = width;
    source.height = height;
    return new Picture(view, source, width, height, options);
  }

  // The screen pixels of the canvas's box, as the browser reports them.
  resize(boxWidth, boxHeight) {
    if (this.view.width !== boxWidth) this.view.width = boxWidth;
    if (this.view.height !== boxHeight) this.view.height = boxHeight;
    this.draw();
  }

  draw() {
    const { view, context, width, height } = this;
    context.clearRect(0, 0, view.width, view.height);
    if (!this.ready) return;
    const factor = pixelFactor(width, height, view.width, view.height);
    context.imageSmoothingEnabled = factor < 1;
    context.imageSmoothingQuality = 'high';
    const w = Math.round(width * factor);
    const h = Math.round(height * factor);
    const x = Math.floor((view.width - w) / 2);
    const y = this.bottom ? view.height - h : 0;
    context.drawImage(this.source, 0, 0, width, height, x, y, w, h);
  }
}

// Keeps each picture's canvas at its box's size in screen pixels. In the narrow layout the
// boxes take the width of the window and get the height that the factor leaves for them.
export function keepOnScreenPixels(pictures, narrow) {
  const observer = new ResizeObserver((entries) => {
    for (const entry of entries) {
      const picture = pictures.find((p) => p.view === entry.target);
      const device = entry.devicePixelContentBoxSize?.[0];
      const box = entry.contentBoxSize[0];
      // A browser without the device-pixel box, or one that emulates a pixel ratio and reports
      // the box unscaled, gets the box's edges rounded to the screen's pixels instead.
      const agrees = device && Math.abs(device.inlineSize - box.inlineSize * devicePixelRatio) <= 1;
      if (agrees) {
        picture.resize(device.inlineSize, device.blockSize);
      } else {
        // The content box: the border box less any padding (a finger's room around a picture).
        const r = entry.target.getBoundingClientRect();
        const pad = getComputedStyle(entry.target);
        const at = (v) => Math.round(v * devicePixelRatio);
        picture.resize(at(r.right - parseFloat(pad.paddingRight)) - at(r.left + parseFloat(pad.paddingLeft)),
          at(r.bottom - parseFloat(pad.paddingBottom)) - at(r.top + parseFloat(pad.paddingTop)));
      }
    }
  });
  const layout = () => {
    for (const picture of pictures) {
      if (!narrow.matches) {
        picture.view.style.height = '';
        continue;
      }
      const boxWidth = picture.view.getBoundingClientRect().width * devicePixelRatio;
      const factor = pixelFactor(picture.width, picture.height, boxWidth, Infinity);
      // Half a screen pixel more, so that rounding to the screen's pixels never takes one away.
      picture.view.style.height = `${(Math.round(picture.height * factor) + 0.5) / devicePixelRatio}px`;
    }
  };
  for (const picture of pictures) {
    try {
      observer.observe(picture.view, { box: 'device-pixel-content-box' });
    } catch {
      observer.observe(picture.view); // a browser without that box
    }
  }
  addEventListener('resize', layout);
  narrow.addEventListener('change', layout);
  layout();
}

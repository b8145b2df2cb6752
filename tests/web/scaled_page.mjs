// The page as the window shows it, read back in device pixels from a screenshot, against
// the page's own pixels: at a whole scale every page pixel one block of its colour
// exactly; sharp-scaled, every device pixel that lies inside one page pixel of that
// pixel's colour exactly, and every one across a seam a mix of the page pixels it covers
// (each channel between theirs); the rest black.

// rect: the page's rectangle in device pixels; skip(x, y): device pixels not to judge
// (the page's buttons, the pointer's arrow). Returns '' or what is wrong.
export function checkScaledPage(shot, page, rect, skip = () => false) {
  const { left, top, width, height } = rect;
  let wrong = 0;
  let first = '';
  let seams = 0;
  const note = (x, y, got, want) => {
    wrong += 1;
    if (!first) first = `(${x}, ${y}) is ${[...got]}, ${want}`;
  };
  // The page pixels a device pixel's span covers, first and last.
  const span = (at, start, size, pageSize) => {
    const offset = at - start;
    return [Math.floor((offset * pageSize) / size), Math.floor(((offset + 1) * pageSize - 1) / size)];
  };
  const pagePixel = (px, py) => page.rgb.subarray((py * 640 + px) * 3, (py * 640 + px) * 3 + 3);
  for (let y = 0; y < shot.height; ++y) {
    for (let x = 0; x < shot.width; ++x) {
      if (skip(x, y)) continue;
      const got = shot.rgb.subarray((y * shot.width + x) * 3, (y * shot.width + x) * 3 + 3);
      const onPage = x >= left && x < left + width && y >= top && y < top + height;
      if (!onPage) {
        if (got[0] !== 0 || got[1] !== 0 || got[2] !== 0) note(x, y, got, 'not black');
        continue;
      }
      const [x0, x1] = span(x, left, width, 640);
      const [y0, y1] = span(y, top, height, 480);
      if (x1 - x0 > 1 || y1 - y0 > 1) {
        note(x, y, got, 'over more than two page pixels a way');
        continue;
      }
      if (x0 === x1 && y0 === y1) {
        const want = pagePixel(x0, y0);
        if (!got.equals(want)) note(x, y, got, `not ${[...want]}`);
        continue;
      }
      seams += 1;
      const covered = [pagePixel(x0, y0), pagePixel(x1, y0), pagePixel(x0, y1), pagePixel(x1, y1)];
      for (let channel = 0; channel < 3; ++channel) {
        const values = covered.map((rgb) => rgb[channel]);
        if (got[channel] < Math.min(...values) || got[channel] > Math.max(...values)) {
          note(x, y, got, `no mix of ${covered.map((rgb) => `(${[...rgb]})`).join(' ')}`);
          break;
        }
      }
    }
  }
  return wrong === 0 ? '' : `${wrong} device pixels wrong (${seams} on seams), first ${first}`;
}

// The largest rectangle of the page's 4:3 that fits the window.
export function largestFourByThree(width, height) {
  const unit = Math.min(Math.floor(width / 4), Math.floor(height / 3));
  return { width: unit * 4, height: unit * 3 };
}

// The header over the result columns: a row of sections whose widths the
// user drags at their right-hand dividers. While a divider is dragged the
// header raises OnSectionTrack at the start, at every tracking step and at
// the end, and, with FullDrag on, also at every pointer move with the width
// last reported plus the pointer's travel since then (negative when dragged
// far left), as the window program's header does. Which divider the
// pointer is on and the widths a drag gives come from the module, the rule
// the window's header follows.
import { UniqueId } from './accessible.js';

export const tsTrackBegin = 0;
export const tsTrackMove = 1;
export const tsTrackEnd = 2;

export class HeaderSection {
  constructor(header, index, text, width) {
    this.header = header;
    this.index = index;
    this.MinWidth = 0;
    this.MaxWidth = 10000;
    this.element = document.createElement('div');
    this.element.className = 'header-section';
    this.element.setAttribute('role', 'columnheader');
    this.element.id = UniqueId('header-section');
    this.element.textContent = text;
    this.width = width;
    this.element.style.width = `${width}px`;
  }

  Width() {
    return this.width;
  }

  // Kept within MinWidth..MaxWidth; the header redraws when it changes.
  SetWidth(width) {
    const kept = this.header.core.KeptWidth(width, this.MinWidth, this.MaxWidth);
    if (kept === this.width) return;
    this.width = kept;
    this.element.style.width = `${kept}px`;
  }

  // The sum of the widths of the sections before this one.
  Left() {
    let left = 0;
    for (let k = 0; k < this.index; ++k) left += this.header.Sections[k].Width();
    return left;
  }

  Text() {
    return this.element.textContent;
  }
}

export class HeaderControl {
  constructor(sections, core) {
    this.core = core;
    this.element = document.createElement('div');
    this.element.className = 'header-control';
    // To assistive technology, the headings of the columns under it: a
    // table of one row of column headers.
    this.element.setAttribute('role', 'table');
    const row = document.createElement('div');
    row.className = 'header-row';
    row.setAttribute('role', 'row');
    this.element.append(row);
    this.Sections = sections.map((s, index) => new HeaderSection(this, index, s.text, s.width));
    for (const section of this.Sections) row.append(section.element);
    this.FullDrag = true;
    this.OnSectionTrack = null;
    this.tracked = null;
    this.element.addEventListener('pointerdown', event => this.PointerDown(event));
    this.element.addEventListener('pointermove', event => this.PointerMove(event));
    this.element.addEventListener('pointerup', event => this.PointerUp(event));
    this.element.addEventListener('lostpointercapture', () => this.StopTracking());
  }

  // The section whose divider lies under x, or null.
  DividerAt(x) {
    const index = this.core.DividerAt(
      this.Sections.map(section => section.Width()),
      x,
    );
    return index < 0 ? null : this.Sections[index];
  }

  X(event) {
    return Math.floor(event.clientX - this.element.getBoundingClientRect().left);
  }

  Raise(section, width, state) {
    if (this.OnSectionTrack) this.OnSectionTrack(this, section, width, state);
  }

  ReportTracking(x, state) {
    const section = this.tracked;
    section.SetWidth(this.core.TrackedWidth(this.trackStartX, this.trackStartWidth, x));
    this.reportedX = x;
    this.reportedWidth = section.Width();
    this.Raise(section, this.reportedWidth, state);
  }

  StopTracking() {
    this.tracked = null;
    this.element.classList.remove('tracking');
  }

  PointerDown(event) {
    if (event.button !== 0 || this.tracked) return;
    const x = this.X(event);
    const section = this.DividerAt(x);
    if (!section) return;
    event.preventDefault();
    this.element.setPointerCapture(event.pointerId);
    this.element.classList.add('tracking');
    this.tracked = section;
    this.trackStartX = this.reportedX = x;
    this.trackStartWidth = this.reportedWidth = section.Width();
    this.Raise(section, this.reportedWidth, tsTrackBegin);
  }

  PointerMove(event) {
    const x = this.X(event);
    if (this.tracked && (event.buttons & 1) === 0) this.StopTracking();
    if (!this.tracked) {
      this.element.classList.toggle('over-divider', this.DividerAt(x) !== null);
      return;
    }
    if (this.FullDrag)
      this.Raise(this.tracked, this.core.ProposedWidth(this.reportedX, this.reportedWidth, x), tsTrackMove);
    if (this.tracked) this.ReportTracking(x, tsTrackMove);
  }

  PointerUp(event) {
    if (event.button !== 0 || !this.tracked) return;
    this.ReportTracking(this.X(event), tsTrackEnd);
    this.StopTracking();
  }
}

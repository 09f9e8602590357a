// The chart's points as a table for assistive technology, never shown: a
// row for each position with its label and the value of each series there,
// so that the chart can be read without seeing its lines or its colours.
import { UniqueId } from './accessible.js';

export class PointTable {
  // headings: the label column's heading, then each series' title.
  constructor(caption, headings, valueText) {
    this.valueText = valueText;
    // The table in a holder that is not laid out: a table itself cannot
    // be left out of layout.
    this.element = document.createElement('div');
    this.element.className = 'visually-hidden long';
    this.table = document.createElement('table');
    this.table.id = UniqueId('chart-points');
    this.element.append(this.table);
    const title = this.table.createCaption();
    title.textContent = caption;
    const head = this.table.createTHead().insertRow();
    for (const heading of headings) {
      const cell = document.createElement('th');
      cell.scope = 'col';
      cell.textContent = heading;
      head.append(cell);
    }
    this.body = this.table.createTBody();
    this.complete = 0;
  }

  // Brings the rows up to the chart's points: the rows of new positions
  // are added, and a row that lacked a series' point is written again.
  Follow(chart) {
    const complete = Math.min(...chart.series.map(series => series.Count()));
    while (this.body.rows.length > this.complete) this.body.deleteRow(-1);
    const rows = document.createDocumentFragment();
    for (let position = this.complete; position < chart.positions; ++position) {
      const row = document.createElement('tr');
      const label = document.createElement('th');
      label.scope = 'row';
      label.textContent = chart.LabelAt(position);
      row.append(label);
      for (const series of chart.series) {
        const cell = document.createElement('td');
        if (position < series.Count()) cell.textContent = this.valueText(series.values[position]);
        row.append(cell);
      }
      rows.append(row);
    }
    this.body.append(rows);
    this.complete = complete;
  }
}

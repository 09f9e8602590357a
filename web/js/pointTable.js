// The chart's points as a table for assistive technology, never shown: a
// row for each position with its label and the value of each series there,
// so that the chart can be read without seeing its lines or its colours.
// The rows are kept in bodies of kRowsPerBody, each laid out on its own
// (see .point-rows in the style), so that adding a run's rows lays out
// those rows and not the whole table: the table is laid out, as a screen
// reader reads only what is.
import { UniqueId } from './accessible.js';

const kRowsPerBody = 64;

export class PointTable {
  // headings: the label column's heading, then each series' title.
  constructor(caption, headings, valueText) {
    this.valueText = valueText;
    // The table in a holder that nothing else's layout depends on.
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
    this.bodies = [];
    this.rowCount = 0;
    this.complete = 0;
  }

  // Brings the rows up to the chart's points: the rows of new positions
  // are added, and a row that lacked a series' point is written again.
  Follow(chart) {
    const complete = Math.min(...chart.series.map(series => series.Count()));
    while (this.rowCount > this.complete) this.RemoveLastRow();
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
      this.AppendRow(row);
    }
    this.complete = complete;
  }

  AppendRow(row) {
    let body = this.bodies.at(-1);
    if (!body || body.rows.length === kRowsPerBody) {
      body = this.table.createTBody();
      body.className = 'point-rows';
      this.bodies.push(body);
    }
    body.append(row);
    ++this.rowCount;
  }

  RemoveLastRow() {
    const body = this.bodies.at(-1);
    body.deleteRow(-1);
    if (body.rows.length === 0) this.bodies.pop().remove();
    --this.rowCount;
  }
}

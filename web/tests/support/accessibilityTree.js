// What a screen reader reads: Chromium's accessibility tree, as the
// DevTools protocol gives it, not the DOM it is made from.

// The whole tree, its ignored nodes left out (their children take their
// place): each node as { role, name, value, children }.
export async function AccessibilityTree(page) {
  const session = await page.createCDPSession();
  try {
    const { nodes } = await session.send('Accessibility.getFullAXTree');
    const byId = new Map(nodes.map(node => [node.nodeId, node]));
    const Shown = node =>
      (node.childIds ?? []).flatMap(id => {
        const child = byId.get(id);
        if (!child) return [];
        return child.ignored ? Shown(child) : [Made(child)];
      });
    const Made = node => ({
      role: node.role?.value ?? '',
      name: node.name?.value ?? '',
      value: node.value?.value,
      children: Shown(node),
    });
    return Made(nodes[0]);
  } finally {
    await session.detach();
  }
}

// Every node below `root` (itself included) that `test` takes, in order.
export function FindAll(root, test) {
  const found = [];
  const walk = node => {
    if (test(node)) found.push(node);
    node.children.forEach(walk);
  };
  walk(root);
  return found;
}

// A table's rows as the names of their cells.
export function TableRows(table) {
  const kCells = ['cell', 'gridcell', 'rowheader', 'columnheader'];
  return FindAll(table, node => node.role === 'row').map(row =>
    FindAll(row, node => kCells.includes(node.role)).map(cell => cell.name),
  );
}
